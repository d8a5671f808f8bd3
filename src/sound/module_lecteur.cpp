// The note player and the capture as a module of their own, so that the program maps SDL2_mixer
// and the forty libraries behind it only once its window is up, not before the first paint.
#include "sound/module_lecteur.h"

#include "sound/jouer_note.h"
#include "sound/source_pulse.h"

extern "C" __attribute__((visibility("default"))) TJoueurNotes* VelmoraJoueurNotes(
    TDiagnosticSon* diagnostic) {
  static TJoueurSdl joueur;
  RemplacerDiagnosticSon(diagnostic);
  return &joueur;
}

extern "C" __attribute__((visibility("default"))) TSourceMicro* VelmoraSourceMicro() {
  return CreerSourcePulse().release();
}
