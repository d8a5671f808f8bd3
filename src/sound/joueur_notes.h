#pragma once
// The one way a note is asked for: the window plays through it, whichever player stands behind.

#include <functional>

#include "music/catalogue_notes.h"

enum TModeLecture {
  mlAsynchrone,  // return as soon as the note has started; it sounds on
  mlSynchrone,   // return once the note has ended
};

// Run every few milliseconds while a synchronous note plays, so that a caller can keep
// its window painted without the player knowing anything of windows.
using TPendantAttente = std::function<void()>;

// Implemented by the SDL player (jouer_note.h), by the loader that brings it in once the window
// is up (lecteur_differe.h), and by the tests' recorders.
class TJoueurNotes {
 public:
  // Starting a note halts the one still sounding. A number outside -3..39 (EstNote), a missing or
  // unplayable file, or no audio device: nothing is heard, the call returns at once and the
  // caller is not told (a developer is, through diagnostic_son.h).
  virtual void JouerNote(TNumeroNote note, TModeLecture mode,
                         const TPendantAttente& pendantAttente) = 0;
  // Halts the note sounding, if any: a synchronous JouerNote waiting for its end returns (called
  // from its pendantAttente). Does nothing by default.
  virtual void Arreter() {}

 protected:
  ~TJoueurNotes() = default;
};

// Plays nothing: the window drawn or timed without its sound.
class TJoueurMuet final : public TJoueurNotes {
 public:
  void JouerNote(TNumeroNote, TModeLecture, const TPendantAttente&) override {}
};
