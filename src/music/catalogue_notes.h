#pragma once
// The 37 notes of the fretboard, one semitone apart, with their names and sound files.

#include <array>
#include <string_view>

// 1 is "mi1" (low E string played open), 37 is "mi4" (high E string, fret 12).
using TNumeroNote = int;

constexpr TNumeroNote NotePlusGrave = 1;
constexpr TNumeroNote NotePlusAigue = 37;
constexpr int NombreNotes = NotePlusAigue - NotePlusGrave + 1;

enum TNotation { ntLatine, ntAngloSaxonne };

struct TLigneCatalogue {
  TNumeroNote Numero;
  std::string_view NomLatin;  // UTF-8: "ré" carries U+00E9
  std::string_view NomAnglais;
  std::string_view FichierSon;  // plain ASCII, no directory
};

extern const std::array<TLigneCatalogue, NombreNotes> CatalogueNotes;

constexpr bool EstNote(int note) {
  return note >= NotePlusGrave && note <= NotePlusAigue;
}

// Both return an empty text for a number outside 1..37.
std::string_view NomNote(TNumeroNote note, TNotation notation);
std::string_view FichierSon(TNumeroNote note);
