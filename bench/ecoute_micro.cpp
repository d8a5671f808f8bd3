// Pluck to verdict through a real sound server: a private PulseAudio daemon plays guitar notes
// into its null sink, the program's capture hears the sink's monitor, and the detector is fed as
// the window feeds it, every 10 ms. Prints the latency from the moment a note reaches the sink
// to its answer (capture included), the notes right, and the CPU the process took while
// listening. build/<dir>/bench/ecoute_micro [plucks]

#include <pulse/simple.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "ecoute/detecteur_notes.h"
#include "enregistrements_guitare.h"
#include "serveur_pulse.h"
#include "sound/source_pulse.h"

using Horloge = std::chrono::steady_clock;

namespace {
constexpr int Frequence = 44100;
constexpr auto PeriodeFenetre = std::chrono::milliseconds(10);
constexpr double Ecart = 0.8;  // s between plucks
constexpr std::size_t Morceau = Frequence / 100;

struct TPince {
  TNumeroNote Note;
  Horloge::time_point Entendu;  // when its first sample reaches the sink
};

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1,
                    static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5))];
}

double TempsProcessus() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Plays one pluck every Ecart seconds, written 10 ms at a time so that each write is timed; the
// stream's own latency says when the pluck's first sample is played.
void Jouer(const TAtelierGuitare& atelier, int plucks, std::vector<TPince>& joues,
           std::mutex& mutex, std::atomic<bool>& fini) {
  const pa_sample_spec format{PA_SAMPLE_FLOAT32LE, Frequence, 1};
  pa_buffer_attr attributs{static_cast<std::uint32_t>(-1), 4 * Morceau * sizeof(float),
                           static_cast<std::uint32_t>(-1), static_cast<std::uint32_t>(-1),
                           static_cast<std::uint32_t>(-1)};
  int erreur = 0;
  pa_simple* flux = pa_simple_new(nullptr, "banc", PA_STREAM_PLAYBACK, nullptr, "guitare", &format,
                                  nullptr, &attributs, &erreur);
  if (flux == nullptr) {
    std::fprintf(stderr, "cannot play: %d\n", erreur);
    fini = true;
    return;
  }
  const auto pas = static_cast<std::size_t>(Ecart * Frequence);
  std::vector<float> piste;
  for (int k = 0; k < plucks; ++k) {
    const TNumeroNote note = 1 + (k * 7) % 37;
    Ajouter(piste, atelier.Note(note), static_cast<std::size_t>(k) * pas);
  }
  piste.resize(static_cast<std::size_t>(plucks + 1) * pas, 0.0f);
  for (std::size_t i = 0; i < piste.size(); i += Morceau) {
    if (i % pas == 0 && i / pas < static_cast<std::size_t>(plucks)) {
      const pa_usec_t latence = pa_simple_get_latency(flux, &erreur);
      const std::lock_guard verrou(mutex);
      joues.push_back({static_cast<TNumeroNote>(1 + (static_cast<int>(i / pas) * 7) % 37),
                       Horloge::now() + std::chrono::microseconds(latence)});
    }
    pa_simple_write(flux, piste.data() + i, Morceau * sizeof(float), &erreur);
  }
  pa_simple_drain(flux, &erreur);
  pa_simple_free(flux);
  fini = true;
}
}  // namespace

int main(int argc, char** argv) {
  const int plucks = argc > 1 ? std::atoi(argv[1]) : 100;
  const TAtelierGuitare atelier(VELMORA_DOSSIER_SONS);
  if (!atelier.Complet()) {
    std::fprintf(stderr, "no generated notes in %s\n", VELMORA_DOSSIER_SONS);
    return 1;
  }
  TServeurPulse serveur;
  if (!serveur.Demarrer()) {
    std::fprintf(stderr, "no private sound server: %s\n", serveur.Erreur().c_str());
    return 1;
  }
  const auto source = CreerSourcePulse();
  if (!source->Ouvrir()) {
    std::fprintf(stderr, "no capture: %s\n", source->Raison().c_str());
    return 1;
  }
  const auto detecteur = CreerDetecteurNotes(source->Frequence());

  std::vector<TPince> joues;
  std::mutex mutex;
  std::atomic<bool> fini{false};
  std::vector<std::pair<TNumeroNote, Horloge::time_point>> reponses;
  std::vector<float> capture;
  const double processeurAvant = TempsProcessus();
  const auto debut = Horloge::now();
  std::thread joueur(Jouer, std::cref(atelier), plucks, std::ref(joues), std::ref(mutex),
                     std::ref(fini));
  auto prochain = Horloge::now();
  while (!fini) {
    prochain += PeriodeFenetre;
    std::this_thread::sleep_until(prochain);
    capture.clear();
    if (!source->Lire(capture)) {
      std::fprintf(stderr, "capture lost: %s\n", source->Raison().c_str());
      break;
    }
    for (const TNoteEntendue& n : detecteur->Analyser(capture))
      reponses.emplace_back(n.Note, Horloge::now());
  }
  joueur.join();
  const double duree = std::chrono::duration<double>(Horloge::now() - debut).count();
  const double processeur = TempsProcessus() - processeurAvant;
  source->Fermer();

  // Each answer against the last pluck heard before it.
  std::vector<double> latences;
  int justes = 0, enTrop = 0;
  std::vector<bool> repondu(joues.size(), false);
  for (const auto& [note, instant] : reponses) {
    std::size_t k = joues.size();
    for (std::size_t i = 0; i < joues.size(); ++i)
      if (joues[i].Entendu <= instant) k = i;
    if (k == joues.size() || repondu[k]) {
      ++enTrop;
      std::printf("extra: note %d, %.0f ms after the start\n", note,
                  std::chrono::duration<double, std::milli>(instant - debut).count());
      continue;
    }
    repondu[k] = true;
    if (note == joues[k].Note) ++justes;
    latences.push_back(
        std::chrono::duration<double, std::milli>(instant - joues[k].Entendu).count());
  }
  std::printf("plucks %zu, answered right %d, extra %d\n", joues.size(), justes, enTrop);
  std::printf("pluck -> answer, capture included: median %.1f ms, p99 %.1f ms, max %.1f ms\n",
              Quantile(latences, 0.5), Quantile(latences, 0.99), Quantile(latences, 1.0));
  std::printf(
      "CPU of the whole process (capture, detector and the player beside them): %.1f %% of one "
      "core\n",
      100.0 * processeur / duree);
  return 0;
}
