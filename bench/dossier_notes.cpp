/*
 * Writes two notes told apart by their constant sample value, and selects through the environment
 * where SDL sends the sound.
 */
#include "dossier_notes.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "music/catalogue_notes.h"
#include "sons/ecriture_wav.h"
#include "sound/sortie_audio.h"

namespace fs = std::filesystem;

TDossierNotes::TDossierNotes(std::size_t frames) : dossier_("bench") {
  EcrireWav(std::string(FichierSon(1)), std::vector<std::int16_t>(frames, 1000));
  EcrireWav(std::string(FichierSon(2)), std::vector<std::int16_t>(frames, 2000));
}

void ChoisirPilote(const char* pilote, const fs::path& fichier) {
  // Closed first, because SDL reads these variables when the device is opened.
  FermerSortieAudio();
  ::setenv("SDL_AUDIODRIVER", pilote, 1);
  // An empty path leaves any earlier SDL_DISKAUDIOFILE in place.
  if (!fichier.empty()) ::setenv("SDL_DISKAUDIOFILE", fichier.c_str(), 1);
}
