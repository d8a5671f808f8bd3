#pragma once
// The SDL player: makes a note heard from its sound file, in the background or to its end.

#include "sound/joueur_notes.h"

// As TJoueurNotes::JouerNote.
void JouerNote(TNumeroNote note, TModeLecture mode, const TPendantAttente& pendantAttente = {});

// The same behind the interface. Holds nothing: the device and the decoded sounds are the
// process's own, whichever object plays.
class TJoueurSdl final : public TJoueurNotes {
 public:
  void JouerNote(TNumeroNote note, TModeLecture mode,
                 const TPendantAttente& pendantAttente) override {
    ::JouerNote(note, mode, pendantAttente);
  }
  void Arreter() override;
};
