/*
 * Synthesises each note from the lowest to the highest that a tuning reaches and writes it at
 * once, so a failure stops the run with the earlier files left in place.
 */
#include "sons/generer_sons.h"

#include <string>

#include "music/catalogue_notes.h"
#include "sons/ecriture_wav.h"
#include "sons/note_guitare.h"

bool GenererSons(const std::filesystem::path& dossier) {
  std::error_code erreur;
  std::filesystem::create_directories(dossier, erreur);
  if (erreur) return false;
  for (TNumeroNote note = NoteAccordagePlusGrave; note <= NoteAccordagePlusAigue; ++note) {
    if (!EcrireWav(dossier / std::string(FichierSon(note)), SynthetiserNote(note))) return false;
  }
  return true;
}
