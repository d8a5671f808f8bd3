// Prints the note detector's figures on guitars and rooms it was not tuned on: string-model
// voices with their settings spread and, in the tuning half, a SoundFont's four guitars, each
// played eight ways, heard through a room, a microphone, noise and an input level, per half,
// class of room and playing. build/<dir>/bench/ecoute_salles [reserve|reglage] [voices]

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "banc_ecoute.h"
#include "ecoute/detecteur_notes.h"
#include "guitare_fluidsynth.h"
#include "mesures_ecoute.h"

namespace {
constexpr int Frequence = 44100;
constexpr std::size_t Bloc = 441;  // the window takes in what was captured every 10 ms

// Holds the figures of one recording when Mesurer returns it, and the sum of many in the tables of
// main.
struct TTotal {
  int Pincements = 0, Justes = 0, Fausses = 0, Octaves = 0, Manquees = 0, EnTrop = 0;
  int Incertaines = 0;  // plucks said to be unsure (and so not answered)
  // In seconds, kept one by one because the median and p99 of a row can't be worked out from those
  // of its recordings.
  std::vector<double> Latences;
  std::vector<std::string> Pires;  // the worst recordings

  // A field added to the struct must be added here too, or it stays at zero in every table.
  void Ajouter(const TTotal& t) {
    Pincements += t.Pincements;
    Justes += t.Justes;
    Fausses += t.Fausses;
    Octaves += t.Octaves;
    Manquees += t.Manquees;
    EnTrop += t.EnTrop;
    Incertaines += t.Incertaines;
    Latences.insert(Latences.end(), t.Latences.begin(), t.Latences.end());
    Pires.insert(Pires.end(), t.Pires.begin(), t.Pires.end());
  }
};

// Plays the recording to a new detector block by block, as a live input would, then has Evaluer
// match the sure answers with the plucks. The CPU time is added to processeur, not stored in it.
TTotal Mesurer(const TEnregistrement& e, double& processeur) {
  const auto detecteur = CreerDetecteurNotes(Frequence);
  std::vector<TEntendu> entendus;
  std::vector<double> incertains;
  TTotal total;
  // Creating the detector and scoring its answers stay outside the timed part.
  const double debut = TempsProcesseur();
  for (std::size_t i = 0; i < e.Echantillons.size(); i += Bloc) {
    const std::size_t taille = std::min(Bloc, e.Echantillons.size() - i);
    // An answer can't be known before its block is complete, so delays run to the block's end: i =
    // 4410 with 441 samples gives 0.11 s.
    const double finBloc = static_cast<double>(i + taille) / Frequence;
    for (const TNoteEntendue& n :
         detecteur->Analyser(std::span(e.Echantillons).subspan(i, taille))) {
      if (n.Incertaine) {
        incertains.push_back(n.Instant);
        continue;
      }
      entendus.push_back({n.Note, n.Instant});
      // Keeps the last pluck in the list that is not after the block's end. A pluck at 0.100 s
      // answered in the block ending at 0.150 s gives 50 ms. Wrong and extra answers are timed as
      // well.
      double strike = -1.0;
      for (const TPincement& p : e.Pincements)
        if (p.Instant <= finBloc) strike = p.Instant;
      // An answer before the first pluck has no delay to measure.
      if (strike >= 0.0) total.Latences.push_back(finBloc - strike);
    }
  }
  processeur += TempsProcesseur() - debut;
  const TScore s = Evaluer(e, entendus);
  total.Pincements = s.Pincements;
  total.Justes = s.Justes;
  total.Fausses = s.Fausses;
  total.Octaves = s.Octaves;
  total.Manquees = s.Manquees;
  total.EnTrop = s.EnTrop;
  for (const double instant : incertains)
    for (const TPincement& p : e.Pincements)
      if (std::abs(p.Instant - instant) <= 0.060) {
        // Reached when a pluck lies within 60 ms of the unsure note; the break keeps that note
        // from counting twice when two plucks are that close.
        ++total.Incertaines;
        break;
      }
  if (s.Fausses > 0 || s.EnTrop > 0) total.Pires.push_back(e.Nom + ":" + s.Detail);
  return total;
}

// The parts of a condition the figures are grouped by.
std::vector<std::string> Parties(const TConditions& c) {
  char salle[32], crete[32];
  std::snprintf(salle, sizeof salle, "RT60 %.1f s", c.Salle.Rt60);
  std::snprintf(crete, sizeof crete, "crete %+.0f dBFS", c.CreteDb);
  // Four labels, so each recording enters four rows of the condition table and its rows must not
  // be added up. The local buffers are copied into strings before they go.
  return {c.Salle.Rt60 > 0.0 ? salle : "sec", crete, NomMicro(c.Micro), NomBruit(c.Bruit)};
}

// With Voix set, the guitar is a string model and Programme stays at -1; without it, Programme
// picks the SoundFont's guitar.
struct TGuitareBanc {
  std::string Famille;
  std::optional<TVoix> Voix;
  int Programme = -1;
};
}  // namespace

int main(int argc, char** argv) {
  const TMoitie moitie =
      argc > 1 && std::strcmp(argv[1], "reglage") == 0 ? TMoitie::Reglage : TMoitie::Reserve;
  const int nombre = argc > 2 ? std::atoi(argv[2]) : 12;
  const bool detail = std::getenv("VELMORA_DETAIL") != nullptr;
  std::vector<TGuitareBanc> guitares;
  for (const TVoix& v : VoixDeMoitie(moitie, nombre))
    guitares.push_back({v.Nylon ? "modele nylon" : "modele acier", v, -1});
  if (moitie == TMoitie::Reglage)
    for (const int p : {ProgrammeNylon, ProgrammeAcier, ProgrammeJazz, ProgrammeElectrique})
      guitares.push_back({"FluidR3", std::nullopt, p});

  // Per class of room and playing, and per family of guitar.
  std::map<std::string, TTotal> parJeu, parFamille, parCondition;
  // Guards the three tables, processeur and duree, which all threads write.
  std::mutex verrou;
  std::atomic<std::size_t> suivante = 0;
  double processeur = 0.0, duree = 0.0;
  // Run by every thread: takes the next guitar not yet taken until none is left. The list is
  // complete before the threads start and is only read here, so it needs no lock.
  const auto travailler = [&] {
    for (std::size_t k; (k = suivante++) < guitares.size();) {
      const TGuitareBanc& guitare = guitares[k];
      std::optional<TAtelierGuitare> atelier;
      if (guitare.Voix) {
        atelier = AtelierVoix(*guitare.Voix);
      } else {
        atelier = AtelierFluidSynth(VELMORA_SOUNDFONT, guitare.Programme);
        // A guitar that can't be loaded is skipped and the others go on; it is still in the number
        // of guitars printed at the end.
        if (!atelier) {
          std::fprintf(stderr, "no guitar %d in %s\n", guitare.Programme, VELMORA_SOUNDFONT);
          continue;
        }
      }
      for (const TDifficulte d : {TDifficulte::Ordinaire, TDifficulte::Difficile}) {
        for (const TJeu jeu : TousLesJeux) {
          for (const TMicro micro : TousLesMicros) {
            // Depends on the guitar's place in the list and the case, not on the thread, so runs
            // draw the same conditions. Guitar 2, playing 3, microphone 1, hard: 2000 + 30 + 1 +
            // 500 = 2531. Reordering the guitars changes the draws.
            const auto graine = static_cast<std::uint32_t>(k * 1000 + static_cast<int>(jeu) * 10 +
                                                           static_cast<int>(micro) +
                                                           (d == TDifficulte::Difficile ? 500 : 0));
            const TConditions conditions = ConditionsTirees(d, micro, moitie, graine);
            const TEnregistrement e = Entendre(Jouer(*atelier, jeu, graine), conditions);
            double cpu = 0.0;
            const TTotal t = Mesurer(e, cpu);
            // Taken only once the sound is made and measured, so that threads wait for each other
            // just during the sums.
            const std::lock_guard garde(verrou);
            processeur += cpu;
            duree += static_cast<double>(e.Echantillons.size()) / Frequence;
            const std::string classe = NomDifficulte(d);
            // The same recording goes into all three tables, which are three views of one set of
            // figures.
            parJeu[classe + ", " + NomJeu(jeu)].Ajouter(t);
            parFamille[classe + ", " + guitare.Famille].Ajouter(t);
            // What makes a condition hard: the microphone, the level, the room, the noise.
            for (const std::string& partie : Parties(conditions))
              parCondition[classe + ", " + partie].Ajouter(t);
          }
        }
      }
    }
  };
  std::vector<std::thread> fils;
  // hardware_concurrency may return 0 when the number of cores is unknown.
  const unsigned n = std::max(1u, std::thread::hardware_concurrency());
  for (unsigned i = 0; i < n; ++i) fils.emplace_back(travailler);
  // After this the tables are read without the lock.
  for (auto& f : fils) f.join();

  const auto afficher = [&](const char* titre, const std::map<std::string, TTotal>& table) {
    std::printf("\n%-36s %6s %7s %7s %6s %6s %6s %6s %8s %8s\n", titre, "struck", "right%",
                "wrong%", "octave", "missed", "unsure", "extra", "med ms", "p99 ms");
    for (const auto& [nom, t] : table) {
      // The max avoids a division by zero in a row without plucks. 190 right of 200 struck prints
      // as 95.0.
      std::printf("%-36s %6d %7.1f %7.2f %6d %6d %6d %6d %8.1f %8.1f\n", nom.c_str(), t.Pincements,
                  100.0 * t.Justes / std::max(1, t.Pincements),
                  100.0 * t.Fausses / std::max(1, t.Pincements), t.Octaves, t.Manquees,
                  t.Incertaines, t.EnTrop, 1000.0 * Quantile(t.Latences, 0.5),
                  1000.0 * Quantile(t.Latences, 0.99));
    }
  };
  std::printf("%s half, %zu guitars\n", moitie == TMoitie::Reglage ? "tuning" : "held-out",
              guitares.size());
  afficher("class, playing", parJeu);
  afficher("class, guitar family", parFamille);
  afficher("class, condition", parCondition);
  // CPU time summed over the threads against seconds of sound, so the number of threads doesn't
  // divide it: 6 s for 1200 s is 0.50 %.
  std::printf("\nCPU: %.2f %% of one core (%.0f s for %.0f s of sound)\n",
              100.0 * processeur / duree, processeur, duree);
  // The playing table alone is enough, as the others hold the same lines again. Their order within
  // a row follows which thread finished first.
  if (detail) {
    for (const auto& [nom, t] : parJeu)
      for (const std::string& p : t.Pires) std::printf("%s\n", p.c_str());
  }
  return 0;
}
