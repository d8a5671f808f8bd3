#include "dossier_notes.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "sons/ecriture_wav.h"
#include "sound/recherche_son.h"
#include "sound/sortie_audio.h"

namespace fs = std::filesystem;

TDossierNotes::TDossierNotes(std::size_t frames)
    : dossier_(fs::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()))),
      ancien_(fs::current_path()) {
  fs::create_directories(dossier_);
  EcrireWav(dossier_ / "01_MI1.WAV", std::vector<std::int16_t>(frames, 1000));
  EcrireWav(dossier_ / "02_FA1.WAV", std::vector<std::int16_t>(frames, 2000));
  fs::current_path(dossier_);
  RemplacerDossiersSecours({});
}

TDossierNotes::~TDossierNotes() {
  FermerSortieAudio();
  RetablirDossiersSecours();
  fs::current_path(ancien_);
  fs::remove_all(dossier_);
}

void ChoisirPilote(const char* pilote, const fs::path& fichier) {
  FermerSortieAudio();
  ::setenv("SDL_AUDIODRIVER", pilote, 1);
  if (!fichier.empty()) ::setenv("SDL_DISKAUDIOFILE", fichier.c_str(), 1);
}
