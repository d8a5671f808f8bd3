#pragma once
// Ways of playing a guitar's notes beyond the detection tests' own: separate notes in a random
// order, notes let ring over the next, a strike while the last note is damped, soft and hard
// strikes, fret buzz.

#include <cstdint>
#include <vector>

#include "enregistrements_guitare.h"

enum class TJeu {
  Separees,   // one note every 1.2 s, the last damped just before
  Repincees,  // each string struck again every 400 ms
  Sonner150,  // a note every 150 ms, the last one ringing on
  Sonner250,
  Sonner400,
  Etouffees,  // a note every 600 ms, struck while the palm damps the last
  Nuances,    // soft and hard strikes, 0.9 s apart
  Frisees,    // fret buzz at each strike, 0.9 s apart
};
inline constexpr TJeu TousLesJeux[] = {TJeu::Separees,  TJeu::Repincees, TJeu::Sonner150,
                                       TJeu::Sonner250, TJeu::Sonner400, TJeu::Etouffees,
                                       TJeu::Nuances,   TJeu::Frisees};

const char* NomJeu(TJeu jeu);

// All 37 notes played so, in an order drawn from `graine`.
TEnregistrement Jouer(const TAtelierGuitare& guitare, TJeu jeu, std::uint32_t graine);

// One pluck of `note` (1 s, at 44.1 kHz) whose odd partials are `impairs` times the even ones: at
// 1 it is that note, at 0 the octave above, at about an eighth either.
std::vector<float> PincementAmbigu(TNumeroNote note, double impairs);
