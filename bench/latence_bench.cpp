// Latency from JouerNote(n, mlAsynchrone) to the mix that hands the note's first frame to the
// device, with an empty and a crowded current folder, and through a real sound server. The
// mixer's post-mix hook sees each buffer just before SDL passes it on.

#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "dossier_notes.h"
#include "serveur_pulse.h"
#include "sound/jouer_note.h"
#include "sound/sortie_audio.h"

namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;

namespace {
// A real device may be measured by setting SDL_AUDIODRIVER; SDL's dummy driver keeps the same
// real-time pace with no sound card. Read before any benchmark sets the variable for its own use.
const char* const PiloteChoisi = std::getenv("SDL_AUDIODRIVER");

std::atomic<bool> guetter{false};
std::atomic<Horloge::rep> instantPremierFrame{0};
std::atomic<int> framesParMixage{0};

void ApresMixage(void*, Uint8* flux, int octets) {
  const auto* echantillons = reinterpret_cast<const Sint16*>(flux);
  const int frames = octets / static_cast<int>(sizeof(Sint16));
  framesParMixage = frames;
  if (!guetter) return;
  for (int i = 0; i < frames; ++i) {
    if (echantillons[i] != 0) {
      // A note starts at the head of a mix; a later frame would add its offset in the buffer.
      const auto decalage = std::chrono::duration_cast<Horloge::duration>(
          std::chrono::duration<double>(static_cast<double>(i) / FrequenceSortie));
      instantPremierFrame = (Horloge::now() + decalage).time_since_epoch().count();
      guetter = false;
      return;
    }
  }
}

double Centile(std::vector<double> valeurs, double part) {
  std::sort(valeurs.begin(), valeurs.end());
  return valeurs[static_cast<std::size_t>(part * static_cast<double>(valeurs.size() - 1))];
}

// Plays note 1 from the current folder through the device already chosen and records, in
// `etat`'s counters, the latency from the call to the mix holding its first frame.
bool MesurerLatences(benchmark::State& etat) {
  JouerNote(1, mlSynchrone);  // opens the device and decodes the note
  Mix_SetPostMix(&ApresMixage, nullptr);

  constexpr int Mesures = 300;
  std::vector<double> latences;
  unsigned alea = 1;
  for (auto _ : etat) {
    for (int m = 0; m < Mesures; ++m) {
      JouerNote(1, mlSynchrone);  // the output is silent again afterwards
      // Calls fall anywhere within a device period, as clicks do.
      alea = alea * 1103515245u + 12345u;
      std::this_thread::sleep_for(std::chrono::microseconds(2000 + (alea >> 16) % 6000));
      instantPremierFrame = 0;
      guetter = true;
      const auto appel = Horloge::now();
      JouerNote(1, mlAsynchrone);
      // A note that never reaches the mix (no device, no file) ends the measurement.
      const auto limite = appel + std::chrono::seconds(1);
      while (guetter && Horloge::now() < limite)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      if (guetter) {
        Mix_SetPostMix(nullptr, nullptr);
        etat.SkipWithError("the note never reached the mix");
        return false;
      }
      const Horloge::duration ecart(instantPremierFrame.load() - appel.time_since_epoch().count());
      latences.push_back(std::chrono::duration<double, std::milli>(ecart).count());
    }
  }
  Mix_SetPostMix(nullptr, nullptr);

  const double periode = 1000.0 * framesParMixage / FrequenceSortie;
  etat.counters["period_ms"] = periode;
  etat.counters["median_ms"] = Centile(latences, 0.5);
  etat.counters["p99_ms"] = Centile(latences, 0.99);
  etat.counters["median_periods"] = Centile(latences, 0.5) / periode;
  etat.counters["p99_periods"] = Centile(latences, 0.99) / periode;
  return true;
}
}  // namespace

// Arguments: how many other files share the current folder with the notes, and whether the
// note's file is spelt as the catalogue spells it (1) or in lower case (0).
static void LatenceAsynchrone(benchmark::State& etat) {
  const TDossierNotes notes(220);  // 5 ms
  for (std::int64_t i = 0; i < etat.range(0); ++i) {
    std::ofstream(notes.Chemin() / ("autre_" + std::to_string(i) + ".txt"));
  }
  if (etat.range(1) == 0) fs::rename(notes.Chemin() / "01_MI1.WAV", notes.Chemin() / "01_mi1.wav");
  ChoisirPilote(PiloteChoisi != nullptr ? PiloteChoisi : "dummy");
  MesurerLatences(etat);
}
BENCHMARK(LatenceAsynchrone)
    ->ArgNames({"other_files", "exact_name"})
    ->Args({0, 1})
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The same through SDL's "pulseaudio" driver to a private PulseAudio daemon, with what the
// server reports for the player's stream: the time its frames wait in the stream's buffer, then
// in the sink. Added to the mix latency, they give the time from a click to the sink's output.
static void LatencePulseAudio(benchmark::State& etat) {
  const TDossierNotes notes(220);
  TServeurPulse serveur;
  if (!serveur.Demarrer()) {
    etat.SkipWithError(("no private PulseAudio daemon: " + serveur.Erreur()).c_str());
    return;
  }
  ChoisirPilote("pulseaudio");
  if (!MesurerLatences(etat)) return;
  std::vector<double> tampon, sortie;
  for (int i = 0; i < 20; ++i) {
    JouerNote(1, mlAsynchrone);
    if (const auto latences = serveur.LatencesFlux()) {
      tampon.push_back(latences->Tampon / 1000.0);
      sortie.push_back(latences->Sortie / 1000.0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (tampon.empty()) {
    etat.SkipWithError("the server listed no stream for the player");
    return;
  }
  etat.counters["server_buffer_ms"] = Centile(tampon, 0.5);
  etat.counters["server_sink_ms"] = Centile(sortie, 0.5);
  etat.counters["click_to_sink_median_ms"] =
      etat.counters["median_ms"] + Centile(tampon, 0.5) + Centile(sortie, 0.5);
}
BENCHMARK(LatencePulseAudio)->Iterations(1)->Unit(benchmark::kMillisecond);
