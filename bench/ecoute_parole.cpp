// Prints how many answers the note detector makes of French speech alone: espeak-ng's voices
// saying what a screen reader says over the window, and other sentences, at the level a sink's
// monitor gives them. Tuning half: the default voice and two variants on the program's own
// announcements; held-out half: other variants, rates and pitches on other sentences.
// build/<dir>/bench/ecoute_parole [reserve|reglage]

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ecoute/detecteur_notes.h"
#include "parole_espeak.h"

namespace {
// The speech is never given this rate: its samples are taken as already being at 44100 Hz, both by
// the detector and in the seconds counted below.
constexpr int Frequence = 44100;
// 441 samples at 44100 Hz make 10 ms.
constexpr std::size_t Bloc = 441;

const std::vector<std::string> PhrasesReglage = {
    "notification juste, 1.",
    "notification faux, 2.",
    "notification juste, 10.",
    "Note incertaine : rejouez-la.",
    "Micro muet",
    "Corde 1, case 3, bouton.",
    "Option, menu.",
    "Répondre à la guitare, case à cocher, cochée.",
    "Nouvelle séquence, bouton.",
    "Ecouter, bouton.",
    "Longueur de la séquence, 1.",
    "mi1  (E1).",
};
const std::vector<std::string> PhrasesReserve = {
    "Bonjour, je m'appelle Claire et j'apprends la guitare depuis deux ans.",
    "Le chat dort sur le canapé pendant que la pluie tombe sur les toits.",
    "Douze, treize, quatorze, quinze, seize.",
    "Historique exporté.",
    "Aucun micro.",
    "Progrès, boîte de dialogue. Réponses : 120, séquences : 30, jours : 4.",
    "Manche de gaucher, case à cocher, non cochée.",
    "faux, 7. juste, 8. faux, 9.",
    "Entrée du micro, boîte de dialogue. Entrées du micro, liste.",
    "Quitter.",
    "Niveau du micro : 13 %.",
    "Effacer l'historique, bouton. Fermer, bouton.",
};

struct TMoitieParole {
  const char* Nom;
  std::vector<TVoixParole> Voix;
  // Points at one of the lists above, not owned.
  const std::vector<std::string>* Phrases;
};

// Shares no voice and no sentence with the held-out half; keep it so, or that half stops being a
// check on the tuning.
const TMoitieParole Reglage{
    "tuning", {{"fr", 175, 50}, {"fr+m1", 175, 50}, {"fr+f1", 175, 50}}, &PhrasesReglage};
const TMoitieParole Reserve{"held-out",
                            {{"fr+m3", 150, 40},
                             {"fr+m5", 250, 50},
                             {"fr+f2", 200, 70},
                             {"fr+f4", 175, 60},
                             {"fr+klatt", 175, 50},
                             {"fr-be", 220, 30}},
                            &PhrasesReserve};
}  // namespace

int main(int argc, char** argv) {
  // Only the exact word "reglage" picks the tuning half; no argument, or any other word, gives the
  // held-out one.
  const TMoitieParole& moitie =
      argc > 1 && std::strcmp(argv[1], "reglage") == 0 ? Reglage : Reserve;
  int phrases = 0, reponses = 0, incertaines = 0;
  double secondes = 0.0;
  for (const TVoixParole& voix : moitie.Voix) {
    int reponsesVoix = 0;
    // Each sentence is said at both peak levels and counts twice: 3 voices, 2 levels and 12
    // sentences make 72 in the tuning half.
    for (const double crete : {-12.0, -3.0}) {
      for (const std::string& phrase : *moitie.Phrases) {
        std::string erreur;
        const auto son = Prononcer(phrase, voix, crete, erreur);
        // One failure ends the whole run, so the totals never cover part of a half.
        if (!son) {
          std::fprintf(stderr, "%s\n", erreur.c_str());
          return 1;
        }
        // Half a second of silence (22050 zeros) goes before the speech and as much after it, so
        // that an answer given late still falls inside the track.
        std::vector<float> piste(Frequence / 2, 0.0f);
        piste.insert(piste.end(), son->begin(), son->end());
        piste.resize(piste.size() + Frequence / 2, 0.0f);
        // A new detector for each sentence: nothing heard in one carries over to the next, and its
        // times start again at zero.
        const auto detecteur = CreerDetecteurNotes(Frequence);
        std::string entendu;
        for (std::size_t i = 0; i < piste.size(); i += Bloc) {
          for (const TNoteEntendue& n :
               detecteur->Analyser(std::span(piste).subspan(i, std::min(Bloc, piste.size() - i)))) {
            if (n.Incertaine) {
              ++incertaines;
              continue;
            }
            // No guitar sounds in the track, so any answer counted here is a false one, whatever
            // its note.
            ++reponses;
            ++reponsesVoix;
            // Takes off the leading silence: 1.2 s in the track is shown as 0.7 s into the speech.
            entendu += " " + std::to_string(n.Note) + "@" + std::to_string(n.Instant - 0.5);
          }
        }
        if (!entendu.empty() && std::getenv("VELMORA_DETAIL") != nullptr)
          std::printf("  %s %+.0f dB \"%s\":%s\n", voix.Variante.c_str(), crete, phrase.c_str(),
                      entendu.c_str());
        ++phrases;
        // Counts the speech without the added second of silence, which would lower the answers per
        // minute.
        secondes += static_cast<double>(son->size()) / Frequence;
      }
    }
    std::printf("%-10s rate %3d pitch %2d: %d answers\n", voix.Variante.c_str(), voix.Vitesse,
                voix.Hauteur, reponsesVoix);
  }
  // 6 answers in 120 s of speech print as 3.0 a minute.
  std::printf("%s half: %d sentences, %.0f s of speech: %d answers (%.1f a minute), %d unsure\n",
              moitie.Nom, phrases, secondes, reponses, 60.0 * reponses / secondes, incertaines);
}
