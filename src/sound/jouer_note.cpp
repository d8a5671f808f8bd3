#include "sound/jouer_note.h"

#include "sound/recherche_son.h"
#include "sound/sortie_audio.h"

void JouerNote(TNumeroNote note, TModeLecture mode, const TPendantAttente& pendantAttente) {
  if (!EstNote(note)) return;
  const auto chemin = TrouverSon(FichierSon(note));
  if (!chemin || !DemarrerSon(*chemin)) return;
  if (mode == mlSynchrone) AttendreFinSon(pendantAttente);
}
