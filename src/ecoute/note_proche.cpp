/*
 * Converts a frequency to the nearest note and its cents, and a note back to its frequency,
 * counting semitones on a log2 scale.
 */
#include "ecoute/note_proche.h"

#include <cmath>

namespace {
// A4 is MIDI 69; the low E string, note 1, is MIDI 40.
constexpr double La440 = 440.0;
constexpr double MidiLa440 = 69.0;
constexpr double MidiNote1 = 40.0;
}  // namespace

std::optional<TNoteProche> NoteProche(double frequence, TNumeroNote grave, TNumeroNote aigue) {
  if (!std::isfinite(frequence) || frequence <= 0.0) return std::nullopt;
  // 110 Hz gives 69 - 24 - 40 = 5: five semitones above NotePlusGrave, 0 cents.
  const double demiTons = MidiLa440 + 12.0 * std::log2(frequence / La440) - MidiNote1;
  const double arrondi = std::round(demiTons);
  const double cents = 100.0 * (demiTons - arrondi);
  // arrondi is 0 at NotePlusGrave, so both bounds are shifted to match.
  if (std::abs(cents) > EcartMaxCents || arrondi < grave - NotePlusGrave ||
      arrondi > aigue - NotePlusGrave) {
    return std::nullopt;
  }
  return TNoteProche{static_cast<TNumeroNote>(arrondi) + NotePlusGrave, cents};
}

double FrequenceNote(TNumeroNote note, double cents) {
  const double midi = MidiNote1 + (note - NotePlusGrave) + cents / 100.0;
  return La440 * std::exp2((midi - MidiLa440) / 12.0);
}
