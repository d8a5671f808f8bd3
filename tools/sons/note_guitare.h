#pragma once
// The sound of one catalogue note: a plucked steel string through a guitar body, ready to write.

#include <cstdint>
#include <vector>

#include "music/catalogue_notes.h"

// Note 1 sounds at 82.4069 Hz (low E string), one equal-tempered semitone per step.
double FrequenceNote(TNumeroNote note);

std::vector<std::int16_t> SynthetiserNote(TNumeroNote note);
