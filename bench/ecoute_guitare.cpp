// Prints the note detector's figures on guitar playing made from the generated notes and from a
// SoundFont's four guitars: right notes, octave errors, missed and doubled answers per recording,
// pluck-to-answer latency and the CPU it takes per guitar, then its memory over an hour of
// playing. build/<dir>/bench/ecoute_guitare [folder of notes [SoundFont]]

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ecoute/detecteur_notes.h"
#include "enregistrements_guitare.h"
#include "guitare_fluidsynth.h"
#include "mesures_ecoute.h"

namespace {
constexpr int Frequence = 44100;
// The window takes in what was captured every 10 ms.
constexpr std::size_t Bloc = 441;
constexpr double UneHeure = 3600.0;  // s

// The process's resident memory (kB), from /proc.
long MemoireResidente() {
  std::ifstream statut("/proc/self/status");
  std::string ligne;
  while (std::getline(statut, ligne))
    if (ligne.rfind("VmRSS:", 0) == 0) return std::stol(ligne.substr(6));
  return -1;
}

struct TEcoute {
  std::vector<TEntendu> Entendus;
  std::vector<double> Latences;  // s, from each answer's strike to the end of its block
};

// Fed as the window feeds it, 10 ms at a time.
TEcoute Ecouter(TDetecteurNotes& detecteur, const TEnregistrement& e) {
  TEcoute ecoute;
  for (std::size_t i = 0; i < e.Echantillons.size(); i += Bloc) {
    const std::size_t taille = std::min(Bloc, e.Echantillons.size() - i);
    const double finBloc = static_cast<double>(i + taille) / Frequence;
    for (const TNoteEntendue& n :
         detecteur.Analyser(std::span(e.Echantillons).subspan(i, taille))) {
      if (n.Incertaine) continue;  // no answer
      ecoute.Entendus.push_back({n.Note, n.Instant});
      // The strike it answers: the last one played before the block ends.
      double strike = -1.0;
      for (const TPincement& p : e.Pincements)
        if (p.Instant <= finBloc) strike = p.Instant;
      if (strike >= 0.0) ecoute.Latences.push_back(finBloc - strike);
    }
  }
  return ecoute;
}

void Mesurer(const TAtelierGuitare& atelier) {
  std::printf("\n%s\n%-44s %6s %7s %6s %6s %6s\n", atelier.Nom().c_str(), "recording", "struck",
              "right%", "octave", "missed", "extra");
  std::vector<double> latences;
  double processeur = 0.0, duree = 0.0;
  for (const TEnregistrement& e : atelier.Jeux()) {
    const auto detecteur = CreerDetecteurNotes(Frequence);
    const double debut = TempsProcesseur();
    const TEcoute ecoute = Ecouter(*detecteur, e);
    processeur += TempsProcesseur() - debut;
    duree += static_cast<double>(e.Echantillons.size()) / Frequence;
    const TScore score = Evaluer(e, ecoute.Entendus);
    const double justes = 100.0 * score.Justes / score.Pincements;
    std::printf("%-44s %6d %7.1f %6d %6d %6d%s\n", e.Nom.c_str(), score.Pincements, justes,
                score.Octaves, score.Manquees, score.EnTrop,
                justes >= 100.0 * e.JustesMin && score.Octaves == 0 && score.EnTrop == 0
                    ? ""
                    : "  <- short");
    latences.insert(latences.end(), ecoute.Latences.begin(), ecoute.Latences.end());
  }
  std::printf(
      "pluck -> answer, stream delay to the deciding block: median %.1f ms, p99 %.1f ms "
      "over %zu answers\n",
      1000.0 * Quantile(latences, 0.5), 1000.0 * Quantile(latences, 0.99), latences.size());
  std::printf("CPU: %.2f %% of one core (%.2f s for %.1f s of sound)\n", 100.0 * processeur / duree,
              processeur, duree);
}

// An hour of the generated guitar's playing, as fast as it goes: the detector's memory must not
// grow with what it has heard.
void UneHeureDeJeu(const TAtelierGuitare& atelier) {
  const auto jeux = atelier.Jeux();
  const auto detecteur = CreerDetecteurNotes(Frequence);
  const long avant = MemoireResidente();
  double entendu = 0.0, processeur = 0.0;
  std::size_t notes = 0;
  for (std::size_t k = 0; entendu < UneHeure; ++k) {
    const TEnregistrement& e = jeux[k % jeux.size()];
    const double debut = TempsProcesseur();
    notes += Ecouter(*detecteur, e).Entendus.size();
    processeur += TempsProcesseur() - debut;
    entendu += static_cast<double>(e.Echantillons.size()) / Frequence;
  }
  std::printf(
      "\nOne hour of playing (%.0f s, %zu notes answered) in %.1f s of CPU: VmRSS %ld kB "
      "before, %ld kB after\n",
      entendu, notes, processeur, avant, MemoireResidente());
}
}  // namespace

int main(int argc, char** argv) {
  const char* dossier = argc > 1 ? argv[1] : VELMORA_DOSSIER_SONS;
  const char* soundFont = argc > 2 ? argv[2] : VELMORA_SOUNDFONT;
  const TAtelierGuitare generees(dossier);
  if (!generees.Complet()) {
    std::fprintf(stderr, "no generated notes in %s\n", dossier);
    return 1;
  }
  Mesurer(generees);
  for (const int programme : {ProgrammeAcier, ProgrammeJazz, ProgrammeElectrique, ProgrammeNylon}) {
    const std::optional<TAtelierGuitare> atelier = AtelierFluidSynth(soundFont, programme);
    if (!atelier) {
      std::fprintf(stderr, "no guitar %d in %s\n", programme, soundFont);
      return 1;
    }
    Mesurer(*atelier);
  }
  UneHeureDeJeu(generees);
  return 0;
}
