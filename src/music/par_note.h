#pragma once
// One value for every note any tuning reaches, looked up by the note's number.

#include <array>
#include <cstddef>

#include "music/catalogue_notes.h"

template <class T>
class TParNote {
 public:
  constexpr T& operator[](TNumeroNote note) { return valeurs_[Indice(note)]; }
  constexpr const T& operator[](TNumeroNote note) const { return valeurs_[Indice(note)]; }
  // An index from 0 is not a note: refused rather than read one note off.
  T& operator[](std::size_t) = delete;
  const T& operator[](std::size_t) const = delete;

  bool operator==(const TParNote&) const = default;

  // The values from the lowest note's to the highest's.
  constexpr auto begin() { return valeurs_.begin(); }
  constexpr auto end() { return valeurs_.end(); }
  constexpr auto begin() const { return valeurs_.begin(); }
  constexpr auto end() const { return valeurs_.end(); }
  constexpr void fill(const T& valeur) { valeurs_.fill(valeur); }

 private:
  // Only for -3..39 (EstNote): like std::array's, the look-up checks nothing.
  static constexpr std::size_t Indice(TNumeroNote note) {
    return static_cast<std::size_t>(note - NoteAccordagePlusGrave);
  }

  std::array<T, NombreNotesAccordages> valeurs_{};
};
