#pragma once
// The entry point of the loadable note detector, looked up by name once the module is open.

#include <cstdint>

#include "ecoute/detecteur_notes.h"

// Named after what it takes: a module from before tunings lacks it and is refused by name.
#define VELMORA_SYMBOLE_DETECTEUR_NOTES "VelmoraDetecteurNotesAccorde"

// A new detector for a stream at `frequence` Hz, answering notes grave to aigue; the caller
// deletes it.
using TDetecteurNotesModule = TDetecteurNotes* (*)(int frequence, int grave, int aigue);
