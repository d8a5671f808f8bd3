// Prints the note detector's figures on guitar playing made from the generated notes: right
// notes, octave errors and doubled answers per recording, pluck-to-answer latency and the CPU
// it takes. build/<dir>/bench/ecoute_guitare [folder of notes]

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ecoute/detecteur_notes.h"
#include "enregistrements_guitare.h"

namespace {
constexpr int Frequence = 44100;
// The window takes in what was captured every 10 ms.
constexpr std::size_t Bloc = 441;
constexpr double PeriodeFenetre = 0.010;  // s

double TempsProcesseur() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Quantile(std::vector<double> valeurs, double q) {
  if (valeurs.empty()) return 0.0;
  std::sort(valeurs.begin(), valeurs.end());
  const auto i = static_cast<std::size_t>(q * static_cast<double>(valeurs.size() - 1) + 0.5);
  return valeurs[std::min(i, valeurs.size() - 1)];
}
}  // namespace

int main(int argc, char** argv) {
  const TAtelierGuitare atelier(argc > 1 ? argv[1] : VELMORA_DOSSIER_SONS);
  if (!atelier.Complet()) {
    std::fprintf(stderr, "no generated notes in %s\n", argc > 1 ? argv[1] : VELMORA_DOSSIER_SONS);
    return 1;
  }
  const TEnregistrement enregistrements[] = {
      atelier.ToutesLesNotes(),
      atelier.AvecBruit(20.0, 18),
      atelier.ToutesLesNotes(+30.0),
      atelier.ToutesLesNotes(-30.0),
      atelier.Legato(),
      atelier.Repinces(),
  };
  std::vector<double> latences;  // s, from the strike to the end of the block that answers it
  double processeur = 0.0, duree = 0.0;
  std::printf("%-24s %8s %8s %8s %8s %8s\n", "recording", "struck", "right %", "octave", "missed",
              "extra");
  for (const TEnregistrement& e : enregistrements) {
    const auto detecteur = CreerDetecteurNotes(Frequence);
    std::vector<TEntendu> entendus;
    std::vector<double> finsBlocs;
    const double debut = TempsProcesseur();
    for (std::size_t i = 0; i < e.Echantillons.size(); i += Bloc) {
      const std::size_t taille = std::min(Bloc, e.Echantillons.size() - i);
      for (const TNoteEntendue& n :
           detecteur->Analyser(std::span(e.Echantillons).subspan(i, taille))) {
        entendus.push_back({n.Note, n.Instant});
        finsBlocs.push_back(static_cast<double>(i + taille) / Frequence);
      }
    }
    processeur += TempsProcesseur() - debut;
    duree += static_cast<double>(e.Echantillons.size()) / Frequence;
    const TScore score = Evaluer(e, entendus);
    std::printf("%-24s %8d %8.1f %8d %8d %8d\n", e.Nom.c_str(), score.Pincements,
                100.0 * score.Justes / score.Pincements, score.Octaves, score.Manquees,
                score.EnTrop);
    // Latency of each answer to the strike it follows closest.
    for (std::size_t k = 0; k < entendus.size(); ++k) {
      double meilleur = 1e9;
      for (const TPincement& p : e.Pincements) {
        const double ecart = finsBlocs[k] - p.Instant;
        if (ecart >= 0.0 && ecart < meilleur) meilleur = ecart;
      }
      if (meilleur < 1.0) latences.push_back(meilleur);
    }
  }
  const double parBloc = processeur / duree * PeriodeFenetre;
  std::printf("\npluck -> answer (stream, plus a 10 ms window period and the block's CPU):\n");
  std::printf("  median %.1f ms, p99 %.1f ms over %zu answers\n",
              1000.0 * (Quantile(latences, 0.5) + PeriodeFenetre + parBloc),
              1000.0 * (Quantile(latences, 0.99) + PeriodeFenetre + parBloc), latences.size());
  std::printf("CPU while listening: %.2f %% of one core (%.2f s for %.1f s of sound)\n",
              100.0 * processeur / duree, processeur, duree);
  return 0;
}
