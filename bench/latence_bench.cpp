// Latency from JouerNote(n, mlAsynchrone) to the mix that hands the note's first frame to the
// device, with an empty and a crowded current folder (the mixer's post-mix hook sees each buffer
// just before SDL passes it on), and through a real sound server to its sink.

#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "charge_cpu.h"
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

// Through a private PulseAudio daemon, from the call to the note's first frame at the null sink:
// a recorder on the sink's monitor stamps each frame with the time the sink rendered it (the
// time it was read, less the latency the server reports for the recording). The player writes
// through PulseAudio's protocol here, so the server's latency is included, and the sink's own
// latency is added. Argument: CPU-bound processes beside the player.
static void LatencePulseAudio(benchmark::State& etat) {
  const TDossierNotes notes(220);
  TServeurPulse serveur;
  if (!serveur.Demarrer()) {
    etat.SkipWithError(("no private PulseAudio daemon: " + serveur.Erreur()).c_str());
    return;
  }
  ChoisirPilote("pulseaudio");
  const pa_sample_spec format{PA_SAMPLE_S16NE, FrequenceSortie, 1};
  pa_buffer_attr attributs{};
  attributs.maxlength = static_cast<std::uint32_t>(-1);
  attributs.fragsize = 64 * sizeof(std::int16_t);  // 1.5 ms
  const std::string moniteur = std::string(TServeurPulse::NomSortie) + ".monitor";
  int erreur = 0;
  pa_simple* enregistreur =
      pa_simple_new(nullptr, "velmora-bench", PA_STREAM_RECORD, moniteur.c_str(), "monitor",
                    &format, nullptr, &attributs, &erreur);
  if (enregistreur == nullptr) {
    etat.SkipWithError(pa_strerror(erreur));
    return;
  }
  std::atomic<bool> fin{false};
  std::thread lecteur([&] {
    std::int16_t tampon[64];
    while (!fin && pa_simple_read(enregistreur, tampon, sizeof(tampon), nullptr) == 0) {
      const auto lu = Horloge::now();
      const pa_usec_t latence = pa_simple_get_latency(enregistreur, nullptr);
      if (!guetter) continue;
      for (int i = 0; i < 64; ++i) {
        if (tampon[i] == 0) continue;
        const auto avant = std::chrono::microseconds(latence) +
                           std::chrono::microseconds((64 - i) * 1'000'000 / FrequenceSortie);
        instantPremierFrame = (lu - avant).time_since_epoch().count();
        guetter = false;
        break;
      }
    }
  });
  const TChargeCpu charge(static_cast<int>(etat.range(0)));
  JouerNote(1, mlSynchrone);  // opens the output and decodes the note
  std::vector<double> latences;
  unsigned alea = 1;
  for (auto _ : etat) {
    for (int m = 0; m < 200; ++m) {
      alea = alea * 1103515245u + 12345u;
      std::this_thread::sleep_for(std::chrono::microseconds(20000 + (alea >> 16) % 10000));
      guetter = true;
      const auto appel = Horloge::now();
      JouerNote(1, mlAsynchrone);
      const auto limite = appel + std::chrono::seconds(2);
      while (guetter && Horloge::now() < limite)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      if (guetter) break;
      const Horloge::duration ecart(instantPremierFrame.load() - appel.time_since_epoch().count());
      latences.push_back(std::chrono::duration<double, std::milli>(ecart).count());
    }
  }
  // What a sound card would add after the sink has taken the frames: the latency the server
  // reports for the sink, measured while a note plays.
  JouerNote(1, mlAsynchrone);
  const auto serveurLatences = serveur.LatencesFlux();
  fin = true;
  lecteur.join();
  pa_simple_free(enregistreur);
  if (latences.size() < 200 || !serveurLatences) {
    etat.SkipWithError("a note never reached the sink");
    return;
  }
  const double sortie = serveurLatences->Sortie / 1000.0;
  etat.counters["sink_ms"] = sortie;
  etat.counters["click_to_sink_median_ms"] = Centile(latences, 0.5) + sortie;
  etat.counters["click_to_sink_p99_ms"] = Centile(latences, 0.99) + sortie;
}
BENCHMARK(LatencePulseAudio)
    ->ArgName("busy")
    ->Arg(0)
    ->Arg(8)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
