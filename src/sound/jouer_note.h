#pragma once
// Makes a note heard from its sound file, in the background or to its end.

#include <functional>

#include "music/catalogue_notes.h"

enum TModeLecture {
  mlAsynchrone,  // return as soon as the note has started; it sounds on
  mlSynchrone,   // return once the note has ended
};

// Run every few milliseconds while a synchronous note plays, so that a caller can keep
// its window painted without this player knowing anything of windows.
using TPendantAttente = std::function<void()>;

// Starting a note halts the one still sounding. A number outside 1..37, a missing or unplayable
// file, or no audio device: nothing is heard and the call returns at once.
void JouerNote(TNumeroNote note, TModeLecture mode, const TPendantAttente& pendantAttente = {});
