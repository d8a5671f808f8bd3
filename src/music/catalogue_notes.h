#pragma once
// The 37 notes of the fretboard in standard tuning, one semitone apart, with their names and sound
// files, and the six more that other tunings reach.

#include <array>
#include <string_view>

// 1 is "mi1" (low E string played open), 37 is "mi4" (high E string, fret 12).
using TNumeroNote = int;

constexpr TNumeroNote NotePlusGrave = 1;
constexpr TNumeroNote NotePlusAigue = 37;
constexpr int NombreNotes = NotePlusAigue - NotePlusGrave + 1;

// A tuning reaches four semitones below note 1 ("do1", a low string tuned down to C) and two above
// note 37 (string 1 raised a whole step): the numbers go on below 1 and above 37, so that every
// note keeps its number and a semitone is still one step.
constexpr TNumeroNote NoteAccordagePlusGrave = -3;
constexpr TNumeroNote NoteAccordagePlusAigue = 39;
constexpr int NombreNotesAccordages = NoteAccordagePlusAigue - NoteAccordagePlusGrave + 1;

enum TNotation { ntLatine, ntAngloSaxonne };

struct TLigneCatalogue {
  TNumeroNote Numero;
  std::string_view NomLatin;  // UTF-8: "ré" carries U+00E9
  std::string_view NomAnglais;
  std::string_view FichierSon;  // plain ASCII, no directory
};

// Notes 1 to 37, at index note - 1.
extern const std::array<TLigneCatalogue, NombreNotes> CatalogueNotes;
// Notes -3 to 0, then 38 and 39: only other tunings reach them.
extern const std::array<TLigneCatalogue, NombreNotesAccordages - NombreNotes> NotesAutresAccordages;

// Any note that has a name and a sound, -3 to 39.
constexpr bool EstNote(int note) {
  return note >= NoteAccordagePlusGrave && note <= NoteAccordagePlusAigue;
}

// All three return an empty text for a number outside -3..39.
std::string_view NomNote(TNumeroNote note, TNotation notation);
std::string_view FichierSon(TNumeroNote note);
// The name without its octave digit ("ré", "D#"), as a tuning is named.
std::string_view NomSansOctave(TNumeroNote note, TNotation notation);
