#pragma once
// JouerNote from the player module, loaded apart from the program so that start-up does not
// wait for the sound libraries.

#include "sound/jouer_note.h"

// Starts loading the module in the background; call once the window is up.
void PrechargerLecteur();

// As JouerNote. Waits for the module if it is still loading; plays nothing if it cannot load.
void JouerNoteDifferee(TNumeroNote note, TModeLecture mode, const TPendantAttente& pendantAttente = {});
