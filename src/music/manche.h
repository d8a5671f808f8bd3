#pragma once
// The guitar neck in standard tuning: 6 strings by 13 frets, and the 78 buttons that stand for
// them.

#include <array>
#include <string_view>

#include "music/catalogue_notes.h"

// 1 is the highest-sounding string (top row of the fretboard), 6 the lowest.
using TCorde = int;
// 0 is the open string; fret f raises it by f semitones.
using TFrette = int;

constexpr int NombreCordes = 6;
constexpr TFrette FretteMax = 12;
constexpr int NombreFrettes = FretteMax + 1;
constexpr int NombreBoutonsManche = NombreCordes * NombreFrettes;

// Open note of string 1 to 6, stored at index corde - 1.
inline constexpr std::array<TNumeroNote, NombreCordes> NotesAVide{25, 20, 16, 11, 6, 1};

constexpr bool EstPosition(TCorde corde, TFrette frette) {
  return corde >= 1 && corde <= NombreCordes && frette >= 0 && frette <= FretteMax;
}

// 0 for a position off the neck.
constexpr TNumeroNote NoteEnPosition(TCorde corde, TFrette frette) {
  return EstPosition(corde, frette) ? NotesAVide[static_cast<std::size_t>(corde - 1)] + frette : 0;
}

struct TBoutonManche {
  std::string_view Nom;  // "Button" + note number, plus "b" or "c" on a repeated note
  TCorde Corde;
  TFrette Frette;
  TNumeroNote Note;
};

// Ordered string by string from string 1, fret by fret from fret 0.
extern const std::array<TBoutonManche, NombreBoutonsManche> BoutonsManche;

// nullptr when there is no such position or name.
const TBoutonManche* BoutonEnPosition(TCorde corde, TFrette frette);
const TBoutonManche* BoutonNomme(std::string_view nom);
