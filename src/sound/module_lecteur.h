#pragma once
// The entry point of the loadable player module, looked up by name once the module is open.

#include "sound/diagnostic_son.h"
#include "sound/joueur_notes.h"

#define VELMORA_SYMBOLE_JOUEUR_NOTES "VelmoraJoueurNotes"

// The module's SDL player, alive until the process ends. The module holds its own copy of the
// player's state, diagnostics included: it reports to `diagnostic`, which may be null.
using TJoueurNotesModule = TJoueurNotes* (*)(TDiagnosticSon* diagnostic);
