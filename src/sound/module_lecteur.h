#pragma once
// The entry points of the loadable player module, looked up by name once the module is open.

#include "ecoute/source_micro.h"
#include "sound/diagnostic_son.h"
#include "sound/joueur_notes.h"

#define VELMORA_SYMBOLE_JOUEUR_NOTES "VelmoraJoueurNotes"
#define VELMORA_SYMBOLE_SOURCE_MICRO "VelmoraSourceMicro"

// The module's SDL player, alive until the process ends. The module holds its own copy of the
// player's state, diagnostics included: it reports to `diagnostic`, which may be null.
using TJoueurNotesModule = TJoueurNotes* (*)(TDiagnosticSon* diagnostic);
// A new capture from the sound server, closed; the caller deletes it.
using TSourceMicroModule = TSourceMicro* (*)();
