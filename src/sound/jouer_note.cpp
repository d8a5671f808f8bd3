/*
 * Finds a note's sound file, starts it and, in synchronous mode, waits for its end; a file not
 * found is reported with the places searched.
 */
#include "sound/jouer_note.h"

#include <string>

#include "sound/diagnostic_son.h"
#include "sound/recherche_son.h"
#include "sound/sortie_audio.h"

namespace {
std::string OuChercher(std::string_view nom) {
  std::string raison = std::string(nom) + " is in none of: the current directory";
  for (const auto& dossier : DossiersSecours()) raison += ", " + dossier.string();
  return raison;
}
}  // namespace

void JouerNote(TNumeroNote note, TModeLecture mode, const TPendantAttente& pendantAttente) {
  // Returns without a report, unlike a missing file.
  if (!EstNote(note)) return;
  const auto chemin = TrouverSon(FichierSon(note));
  if (!chemin) {
    SignalerSilence(TCauseSilence::FichierAbsent, OuChercher(FichierSon(note)));
    return;
  }
  // With nothing started there is no end to wait for, even in synchronous mode.
  if (!DemarrerSon(*chemin)) return;
  if (mode == mlSynchrone) AttendreFinSon(pendantAttente);
}

void TJoueurSdl::Arreter() {
  ArreterSon();
}
