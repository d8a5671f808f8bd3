#pragma once
// The entry point of the loadable player module, looked up by name once the module is open.

#include "sound/jouer_note.h"

#define VELMORA_SYMBOLE_JOUER_NOTE "VelmoraJouerNote"

// Same contract as JouerNote; `pendantAttente` may be null.
using TJouerNoteModule = void (*)(int note, int mode, const TPendantAttente* pendantAttente);
