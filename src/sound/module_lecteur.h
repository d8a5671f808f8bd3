#pragma once
// The entry point of the loadable player module, looked up by name once the module is open.

#include "sound/joueur_notes.h"

#define VELMORA_SYMBOLE_JOUEUR_NOTES "VelmoraJoueurNotes"

// The module's SDL player, alive until the process ends.
using TJoueurNotesModule = TJoueurNotes* (*)();
