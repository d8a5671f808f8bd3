// The note detector as a module of its own, so that aubio and the libraries behind it are mapped
// only once the user answers on the guitar.
#include "ecoute/module_detecteur.h"

extern "C" __attribute__((visibility("default"))) TDetecteurNotes* VelmoraDetecteurNotesAccorde(
    int frequence, int grave, int aigue) {
  return CreerDetecteurNotes(frequence, PeriodeRemiseAttaques, {grave, aigue}).release();
}
