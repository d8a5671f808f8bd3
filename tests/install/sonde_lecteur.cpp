// Plays notes the way the installed program does, for the install checks:
//   sonde_lecteur ecrire FICHIER VALEUR   writes a 50 ms WAV holding one constant sample value
//   sonde_lecteur jouer NOTE              plays the note to its end through the player module
//   sonde_lecteur cliquer NOTE            starts the note as a click does, and quits at once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "sons/ecriture_wav.h"
#include "sound/diagnostic_son.h"
#include "sound/lecteur_differe.h"

namespace {
// Why a note was silent, on standard error for the install check's log.
struct TDiagnosticErreurStandard final : TDiagnosticSon {
  void Signaler(TCauseSilence cause, std::string_view raison) override {
    std::fprintf(stderr, "sonde_lecteur: %.*s: %.*s\n", static_cast<int>(NomCause(cause).size()),
                 NomCause(cause).data(), static_cast<int>(raison.size()), raison.data());
  }
};
}  // namespace

int main(int argc, char* argv[]) {
  const std::string_view commande = argc > 1 ? argv[1] : "";
  if (commande == "ecrire" && argc == 4) {
    const auto valeur = static_cast<std::int16_t>(std::atoi(argv[3]));
    const std::vector<std::int16_t> echantillons(FrequenceEchantillonnage / 20, valeur);
    return EcrireWav(argv[2], echantillons) ? 0 : 1;
  }
  if ((commande == "jouer" || commande == "cliquer") && argc == 3) {
    static TDiagnosticErreurStandard diagnostic;
    RemplacerDiagnosticSon(&diagnostic);
    TJoueurDiffere joueur;
    joueur.JouerNote(std::atoi(argv[2]), commande == "jouer" ? mlSynchrone : mlAsynchrone, {});
    return 0;
  }
  return 2;
}
