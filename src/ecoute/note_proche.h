#pragma once
// The catalogue note nearest a heard frequency, and how far from it the player is, in cents.

#include <optional>

#include "music/catalogue_notes.h"

// Farther than this from every semitone, a pitch names no note: it lies between two.
constexpr double EcartMaxCents = 45.0;

struct TNoteProche {
  TNumeroNote Note;
  double Cents;  // -45..+45: above the note when positive
};

// Note 1 is the low E string at 82.4069 Hz, equal temperament from A = 440 Hz. Nothing for a
// pitch that rounds outside grave..aigue (the standard neck's 1..37 unless told), lies more than
// EcartMaxCents from its semitone, or is not a positive finite number.
std::optional<TNoteProche> NoteProche(double frequence, TNumeroNote grave = NotePlusGrave,
                                      TNumeroNote aigue = NotePlusAigue);

// The frequency (Hz) of a note, detuned by `cents`.
double FrequenceNote(TNumeroNote note, double cents = 0.0);
