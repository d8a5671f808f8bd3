#pragma once
// The sound of one catalogue note: a plucked steel string through a guitar body, ready to write.

#include <cstdint>
#include <vector>

#include "music/catalogue_notes.h"

// Note 1 sounds at 82.4069 Hz (low E string), one equal-tempered semitone per step.
double FrequenceNote(TNumeroNote note);

// Parts of the voice that a check can take away, one at a time, to show that it sees them missing.
enum class TDefaut {
  Aucun,
  SansCaisse,       // no body rings beside the string
  UnePolarisation,  // the string swings one way only
  PertesLisses,     // each partial's loss is a smooth function of its frequency
};

std::vector<std::int16_t> SynthetiserNote(TNumeroNote note, TDefaut defaut = TDefaut::Aucun);
