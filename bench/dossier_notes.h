#pragma once
// Runs the player in a scratch folder holding short notes of one constant value each, so that
// the mixed output shows exactly where each note starts and ends.

#include <cstdint>
#include <filesystem>

#include "dossier_lecture.h"

class TDossierNotes {
 public:
  // `frames` per note; note 1 holds 1000 and note 2 holds 2000.
  explicit TDossierNotes(std::size_t frames);

  const std::filesystem::path& Chemin() const { return dossier_.Chemin(); }

 private:
  TDossierLecture dossier_;
};

// Selects SDL's audio driver (and its output file, for "disk") for the next opening of the device.
void ChoisirPilote(const char* pilote, const std::filesystem::path& fichier = {});
