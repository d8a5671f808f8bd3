// The note detector heard through a real sound server: a private PulseAudio daemon plays each
// recording into its null sink, the program's capture hears the sink's monitor, and the detector
// is fed as the window feeds it, every 10 ms. Prints, per recording, the notes right, octave
// errors, missed and extra answers; then the latency from the moment a pluck reaches the sink to
// its answer (capture included) and the CPU the process took while listening.
// build/<dir>/bench/ecoute_micro [court|reserve|frequences]   ("court": the generated notes only;
// "reserve": held-out guitars in rooms; "frequences": the generated notes, alone and with white
// noise 20 dB down, through inputs at 8 to 96 kHz)

#include <pulse/error.h>
#include <pulse/simple.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "banc_ecoute.h"
#include "ecoute/detecteur_notes.h"
#include "enregistrements_guitare.h"
#include "guitare_fluidsynth.h"
#include "mesures_ecoute.h"
#include "serveur_pulse.h"
#include "sound/source_pulse.h"

using Horloge = std::chrono::steady_clock;

namespace {
constexpr int Frequence = 44100;
constexpr auto PeriodeFenetre = std::chrono::milliseconds(10);
constexpr std::size_t Morceau = Frequence / 100;

double TempsProcessus() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Plays the recording written 10 ms at a time, so that each write is timed: the stream's own
// latency says when each pluck's first sample reaches the sink.
void Jouer(const TEnregistrement& e, std::vector<Horloge::time_point>& entendus,
           std::atomic<bool>& fini) {
  const pa_sample_spec format{PA_SAMPLE_FLOAT32LE, Frequence, 1};
  // A deep buffer: a writer held up by a busy machine must not leave the sink silent, which
  // would shift the recording against the plucks' times.
  const pa_buffer_attr attributs{static_cast<std::uint32_t>(-1), 30 * Morceau * sizeof(float),
                                 static_cast<std::uint32_t>(-1), static_cast<std::uint32_t>(-1),
                                 static_cast<std::uint32_t>(-1)};
  int erreur = 0;
  pa_simple* flux = pa_simple_new(nullptr, "banc", PA_STREAM_PLAYBACK, nullptr, "guitare", &format,
                                  nullptr, &attributs, &erreur);
  if (flux == nullptr) {
    std::fprintf(stderr, "cannot play: %s\n", pa_strerror(erreur));
    fini = true;
    return;
  }
  std::vector<float> piste = e.Echantillons;
  piste.resize(piste.size() + Frequence / 2 + Morceau - piste.size() % Morceau, 0.0f);
  std::size_t suivant = 0;
  for (std::size_t i = 0; i < piste.size(); i += Morceau) {
    while (suivant < e.Pincements.size() &&
           e.Pincements[suivant].Instant * Frequence < static_cast<double>(i + Morceau)) {
      const double avance = e.Pincements[suivant].Instant - static_cast<double>(i) / Frequence;
      const pa_usec_t latence = pa_simple_get_latency(flux, &erreur);
      entendus.push_back(Horloge::now() + std::chrono::microseconds(latence) +
                         std::chrono::microseconds(static_cast<long>(avance * 1e6)));
      ++suivant;
    }
    pa_simple_write(flux, piste.data() + i, Morceau * sizeof(float), &erreur);
  }
  pa_simple_drain(flux, &erreur);
  pa_simple_free(flux);
  fini = true;
}

struct TMesure {
  TScore Score;
  std::vector<double> Latences;  // ms
  double Processeur = 0.0, Duree = 0.0;
};

std::optional<TMesure> Ecouter(TSourceMicro& source, const TEnregistrement& e) {
  const auto detecteur = CreerDetecteurNotes(source.Frequence());
  std::vector<Horloge::time_point> entendus;
  std::atomic<bool> fini{false};
  std::vector<std::pair<TNoteEntendue, Horloge::time_point>> reponses;
  std::vector<float> capture;
  source.Lire(capture);  // what came before the recording
  const double processeurAvant = TempsProcessus();
  const auto debut = Horloge::now();
  std::thread joueur(Jouer, std::cref(e), std::ref(entendus), std::ref(fini));
  auto prochain = Horloge::now();
  bool perdu = false;
  while (!fini) {
    prochain += PeriodeFenetre;
    std::this_thread::sleep_until(prochain);
    capture.clear();
    if (!source.Lire(capture)) {
      std::fprintf(stderr, "capture lost: %s\n", source.Raison().c_str());
      perdu = true;
      break;
    }
    for (const TNoteEntendue& n : detecteur->Analyser(capture))
      if (!n.Incertaine) reponses.emplace_back(n, Horloge::now());
  }
  joueur.join();
  if (perdu) return std::nullopt;
  TMesure mesure;
  mesure.Duree = std::chrono::duration<double>(Horloge::now() - debut).count();
  mesure.Processeur = TempsProcessus() - processeurAvant;

  // The capture's seconds against the recording's: the shift that matches most answers to their
  // plucks, within the few tens of milliseconds the two streams' buffering can differ by.
  const double decalageVu =
      entendus.empty() ? 0.0 : std::chrono::duration<double>(entendus.front() - debut).count();
  std::optional<TScore> meilleur;
  for (double d = decalageVu - 0.15; d <= decalageVu + 0.15; d += 0.002) {
    std::vector<TEntendu> aligne;
    for (const auto& [n, instant] : reponses)
      aligne.push_back({n.Note, n.Instant - d + e.Pincements.front().Instant});
    const TScore score = Evaluer(e, aligne);
    if (!meilleur || score.Justes > meilleur->Justes ||
        (score.Justes == meilleur->Justes && score.EnTrop < meilleur->EnTrop))
      meilleur = score;
  }
  mesure.Score = *meilleur;
  // Each answer after the last pluck heard before it.
  for (const auto& [n, instant] : reponses) {
    const auto apres = std::upper_bound(entendus.begin(), entendus.end(), instant);
    if (apres == entendus.begin()) continue;
    mesure.Latences.push_back(
        std::chrono::duration<double, std::milli>(instant - *std::prev(apres)).count());
  }
  return mesure;
}

// Opened in the background: asked again until it is open or could not be.
bool OuvrirSource(TSourceMicro& source) {
  const auto limite = Horloge::now() + std::chrono::seconds(10);
  while (Horloge::now() < limite) {
    if (source.Ouvrir()) return true;
    if (source.Prete()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Each input rate of the list as the server's default input (a null sink at that rate, whose
// monitor the capture hears): the rate the capture opened at, and the answers.
int ParFrequence(TServeurPulse& serveur, const TAtelierGuitare& atelier) {
  std::printf("%-10s %-8s %-40s %6s %7s %6s %6s %6s\n", "input Hz", "capture", "recording",
              "struck", "right%", "octave", "missed", "extra");
  for (const int frequence : {8000, 11025, 16000, 44100, 48000, 96000}) {
    const std::string sortie = "entree" + std::to_string(frequence);
    serveur.Pactl({"load-module", "module-null-sink", "sink_name=" + sortie,
                   "rate=" + std::to_string(frequence), "channels=1"});
    serveur.Pactl({"set-default-sink", sortie});
    serveur.Pactl({"set-default-source", sortie + ".monitor"});
    const auto source = CreerSourcePulse();
    if (!OuvrirSource(*source)) {
      std::fprintf(stderr, "no capture at %d Hz: %s\n", frequence, source->Raison().c_str());
      return 1;
    }
    // The first notes played into a sink just made reach its monitor late: heard once, not
    // counted.
    TEnregistrement echauffement = atelier.ToutesLesNotes();
    echauffement.Echantillons.resize(static_cast<std::size_t>(4.0 * Frequence));
    std::erase_if(echauffement.Pincements, [](const TPincement& p) { return p.Instant > 3.0; });
    if (!Ecouter(*source, echauffement)) return 1;
    for (const TEnregistrement& e : {atelier.ToutesLesNotes(), atelier.AvecBruit(20.0, 18)}) {
      const auto mesure = Ecouter(*source, e);
      if (!mesure) return 1;
      const TScore& s = mesure->Score;
      std::printf("%-10d %-8d %-40s %6d %7.1f %6d %6d %6d\n", frequence, source->Frequence(),
                  e.Nom.c_str(), s.Pincements, 100.0 * s.Justes / s.Pincements, s.Octaves,
                  s.Manquees, s.EnTrop);
      std::fflush(stdout);
    }
    source->Fermer();
  }
  return 0;
}

// Four held-out guitars, separate and let ring 250 ms apart, each in a room of the ordinary
// class through another microphone.
std::vector<TEnregistrement> Reserve() {
  std::vector<TEnregistrement> jeux;
  int k = 0;
  for (const TVoix& voix : VoixDeMoitie(TMoitie::Reserve, 4)) {
    const TAtelierGuitare guitare = AtelierVoix(voix);
    for (const TJeu jeu : {TJeu::Separees, TJeu::Sonner250}) {
      const auto graine = static_cast<std::uint32_t>(7000 + k);
      const TMicro micro = TousLesMicros[k++ % 3];
      jeux.push_back(
          Entendre(Jouer(guitare, jeu, graine),
                   ConditionsTirees(TDifficulte::Ordinaire, micro, TMoitie::Reserve, graine)));
    }
  }
  return jeux;
}
}  // namespace

int main(int argc, char** argv) {
  const bool court = argc > 1 && std::strcmp(argv[1], "court") == 0;
  const bool reserve = argc > 1 && std::strcmp(argv[1], "reserve") == 0;
  const bool frequences = argc > 1 && std::strcmp(argv[1], "frequences") == 0;
  std::vector<TAtelierGuitare> ateliers;
  ateliers.emplace_back(VELMORA_DOSSIER_SONS);
  if (!ateliers.front().Complet()) {
    std::fprintf(stderr, "no generated notes in %s\n", VELMORA_DOSSIER_SONS);
    return 1;
  }
  if (reserve) ateliers.clear();
  if (!court && !reserve && !frequences) {
    for (const int programme :
         {ProgrammeAcier, ProgrammeJazz, ProgrammeElectrique, ProgrammeNylon}) {
      if (auto atelier = AtelierFluidSynth(VELMORA_SOUNDFONT, programme)) {
        ateliers.push_back(std::move(*atelier));
      } else {
        std::fprintf(stderr, "no program %d in %s\n", programme, VELMORA_SOUNDFONT);
      }
    }
  }
  TServeurPulse serveur;
  if (!serveur.Demarrer()) {
    std::fprintf(stderr, "no private sound server: %s\n", serveur.Erreur().c_str());
    return 1;
  }
  if (frequences) return ParFrequence(serveur, ateliers.front());
  const auto source = CreerSourcePulse();
  if (!OuvrirSource(*source)) {
    std::fprintf(stderr, "no capture: %s\n", source->Raison().c_str());
    return 1;
  }
  std::printf("%-48s %6s %7s %6s %6s %6s\n", "recording, through the server", "struck", "right%",
              "octave", "missed", "extra");
  std::vector<double> latences;
  double processeur = 0.0, duree = 0.0;
  std::vector<TEnregistrement> jeux = reserve ? Reserve() : std::vector<TEnregistrement>{};
  for (const TAtelierGuitare& atelier : ateliers)
    for (TEnregistrement& e : atelier.Jeux()) jeux.push_back(std::move(e));
  {
    for (const TEnregistrement& e : jeux) {
      const auto mesure = Ecouter(*source, e);
      if (!mesure) return 1;
      const TScore& s = mesure->Score;
      const double justes = 100.0 * s.Justes / s.Pincements;
      std::printf("%-48s %6d %7.1f %6d %6d %6d%s\n", e.Nom.c_str(), s.Pincements, justes, s.Octaves,
                  s.Manquees, s.EnTrop,
                  justes >= 100.0 * e.JustesMin && s.Octaves == 0 && s.EnTrop == 0
                      ? ""
                      : "   below its band");
      std::fflush(stdout);
      latences.insert(latences.end(), mesure->Latences.begin(), mesure->Latences.end());
      processeur += mesure->Processeur;
      duree += mesure->Duree;
    }
  }
  source->Fermer();
  std::printf(
      "\npluck -> answer, capture included, over %zu answers: median %.1f ms, p99 %.1f ms\n",
      latences.size(), Quantile(latences, 0.5), Quantile(latences, 0.99));
  std::printf(
      "CPU of the whole process while listening (capture, detector, and the playing "
      "beside them): %.1f %% of one core\n",
      100.0 * processeur / duree);
  return 0;
}
