#pragma once
// The draw that aims at a player's weak notes: one generator value picks a note of the range with
// a chance in proportion to its weight, where the uniform draw takes it modulo the range.

#include <cstdint>
#include <optional>

#include "music/par_note.h"

// A weight for each note any tuning reaches; only those of the drawn range count.
using TPoidsNotes = TParNote<double>;

// Each note of the range at least this share of the range's mean weight, so that a note known
// well, or given a zero or unusable weight, still comes back now and then.
inline constexpr double PartMinimale = 0.001;

// The range's notes laid end to end, each as wide as its weight: made once for a sequence, then
// asked once per note.
class TTiragePondere {
 public:
  // Nothing when no weight of [debut, fin] is usable (all zero, negative or not finite): the
  // caller draws uniformly. `tirees`: the weight each note keeps, for the rest of the sequence,
  // once drawn (a usable one below its weight; anything else leaves the weight as it is).
  static std::optional<TTiragePondere> Preparer(const TPoidsNotes& poids, TNumeroNote debut,
                                                TNumeroNote fin,
                                                const std::optional<TPoidsNotes>& tirees = {});
  // The note that generator value v (0..2^31-1) falls on.
  TNumeroNote Note(std::uint32_t v) const;
  // The note was drawn: from now on it weighs what `tirees` gives it.
  void Tiree(TNumeroNote note);

 private:
  TTiragePondere(TNumeroNote debut, TNumeroNote fin) : debut_(debut), fin_(fin) {}
  void Cumuler();

  TNumeroNote debut_, fin_;
  TParNote<double> poids_{};   // usable weights, 0 for the others
  TParNote<double> tirees_{};  // likewise, once drawn
  TParNote<double> cumuls_{};  // up to and including each note
};
