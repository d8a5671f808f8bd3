#pragma once
// Guitars the detector was not tuned on: the project's string model with its settings spread
// (pick, brightness, body, stiffness, damping, how strong the fundamental is), steel and
// nylon-like, some of them out of tune.

#include <cstdint>
#include <string>

#include "enregistrements_guitare.h"

struct TVoix {
  std::string Nom;
  bool Nylon = false;
  double PositionMediator = 0.13;  // from the bridge, fraction of the string
  double Tranchant = 5000.0;       // Hz: the pick's edge
  double Frottement = 2.0;
  double Extinction = 1.0;    // times the generated voice's ring time
  double PertesAigues = 1.0;  // times its loss of highs
  double Inharmonicite = 0.4e-4;
  double FondamentalDb = 0.0;  // the fundamental's level against the second partial's
  struct TResonance {
    double Frequence, Q, GainDb;
  } Caisse[3] = {};
  double DesaccordCents = 0.0;  // the whole guitar
  int CordeFausse = 0;          // a string 25 cents sharp (1..6), 0 for none
  std::uint32_t Graine = 0;
};

// Voice number `graine`, drawn within the ranges above.
TVoix VoixTiree(std::uint32_t graine);

// Its 37 notes, each 1.3 s, at 44.1 kHz.
TAtelierGuitare AtelierVoix(const TVoix& voix);

// The string a note is played on in the playing (the lowest fret that holds it), 1..6.
int CordeDeNote(TNumeroNote note);
