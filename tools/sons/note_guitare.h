#pragma once
// The sound of one catalogue note: a plucked steel string through a guitar body, ready to write.

#include <cstdint>
#include <vector>

#include "music/catalogue_notes.h"

// Note 1 sounds at 82.4069 Hz (low E string), one equal-tempered semitone per step.
double FrequenceNote(TNumeroNote note);

// What the voice is built from, each of which can be taken away to show that the checks miss it.
enum class TDefaut {
  Aucun,
  SansCaisse,       // the pluck reaches the string without the body
  UnePolarisation,  // the string swings one way only
  PertesLisses,     // every partial dies as a smooth function of its frequency says
};

std::vector<std::int16_t> SynthetiserNote(TNumeroNote note, TDefaut defaut = TDefaut::Aucun);
