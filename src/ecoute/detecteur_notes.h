#pragma once
// The one way heard sound becomes notes: feed it what the microphone hears, get one note per pluck.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "music/catalogue_notes.h"

struct TNoteEntendue {
  TNumeroNote Note;
  double Cents;    // how far above (positive) or below the note it was played
  double Instant;  // seconds of input fed before the pluck
  // Two candidates (an octave, a neighbour) could not be told apart: not an answer, only a sign
  // that a string was struck and should be played again.
  bool Incertaine = false;
};

// The notes a detector answers: the neck's, from its lowest open string to its highest string's
// twelfth fret. Standard tuning unless told.
struct TEtendueEcoute {
  TNumeroNote Grave = NotePlusGrave;
  TNumeroNote Aigue = NotePlusAigue;

  bool operator==(const TEtendueEcoute&) const = default;
};

// Implemented with aubio (detecteur_aubio.h); the tests feed it recordings they make.
class TDetecteurNotes {
 public:
  virtual ~TDetecteurNotes() = default;

  // The next samples of one mono stream, full scale at ±1, in blocks of any length. Returns the
  // plucks decided within them, in order: a ringing note is answered once, a new pluck (the same
  // note again, or another over the one still ringing) once more. Out-of-range and non-finite
  // samples are taken as clipped and silent respectively.
  virtual std::vector<TNoteEntendue> Analyser(std::span<const float> echantillons) = 0;

  // The program's own sound: from the next sample fed until Liberer and for DureeGarde of input
  // after it, no pluck is answered, nor one that began in that span and is decided later.
  virtual void Inhiber() = 0;
  virtual void Liberer() = 0;

  // Root mean square of the last block fed, 0..1.
  virtual float Niveau() const = 0;
  virtual int Frequence() const = 0;

  static constexpr double DureeGarde = 0.150;  // s
};

// aubio counts the samples its onset detector has seen in 32 bits, which wrap after 27 h at
// 44.1 kHz: the detector starts aubio's count afresh every so many samples (6.8 h at 44.1 kHz),
// between strikes, and keeps its own time in 64 bits.
constexpr std::uint64_t PeriodeRemiseAttaques = std::uint64_t{1} << 30;

// For a stream at `frequence` Hz (8000..192000); tests give a shorter period.
std::unique_ptr<TDetecteurNotes> CreerDetecteurNotes(
    int frequence, std::uint64_t periodeRemise = PeriodeRemiseAttaques,
    TEtendueEcoute etendue = {});
