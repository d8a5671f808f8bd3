#pragma once
// The entry point of the loadable note detector, looked up by name once the module is open.

#include <cstdint>

#include "ecoute/detecteur_notes.h"

#define VELMORA_SYMBOLE_DETECTEUR_NOTES "VelmoraDetecteurNotes"

// A new detector for a stream at `frequence` Hz; the caller deletes it.
using TDetecteurNotesModule = TDetecteurNotes* (*)(int frequence);
