/*
 * Holds the names and sound file of every note from -3 to 39 in two constant tables and answers
 * look-ups by note number. The look-ups go through Ligne, which picks the table and the index, and
 * its null becomes an empty text for the caller. The views handed out point at string literals, so
 * they stay valid for the whole run.
 */
#include "music/catalogue_notes.h"

// Ligne finds a row by its position and does not read Numero, so the rows must stay in note order
// without a gap: note 12 is index 11.
const std::array<TLigneCatalogue, NombreNotes> CatalogueNotes{{
    {1, "mi1", "E1", "01_MI1.WAV"},       {2, "fa1", "F1", "02_FA1.WAV"},
    {3, "fa#1", "F#1", "03_FA#1.WAV"},    {4, "sol1", "G1", "04_SOL1.WAV"},
    {5, "sol#1", "G#1", "05_SOL#1.WAV"},  {6, "la1", "A1", "06_LA1.WAV"},
    {7, "la#1", "A#1", "07_LA#1.WAV"},    {8, "si1", "B1", "08_SI1.WAV"},
    {9, "do2", "C2", "09_DO2.WAV"},       {10, "do#2", "C#2", "10_DO#2.WAV"},
    {11, "r\u00e92", "D2", "11_RE2.WAV"}, {12, "r\u00e9#2", "D#2", "12_RE#2.WAV"},
    {13, "mi2", "E2", "13_MI2.WAV"},      {14, "fa2", "F2", "14_FA2.WAV"},
    {15, "fa#2", "F#2", "15_FA#2.WAV"},   {16, "sol2", "G2", "16_SOL2.WAV"},
    {17, "sol#2", "G#2", "17_SOL#2.WAV"}, {18, "la2", "A2", "18_LA2.WAV"},
    {19, "la#2", "A#2", "19_LA#2.WAV"},   {20, "si2", "B2", "20_SI2.WAV"},
    {21, "do3", "C3", "21_DO3.WAV"},      {22, "do#3", "C#3", "22_DO#3.WAV"},
    {23, "r\u00e93", "D3", "23_RE3.WAV"}, {24, "r\u00e9#3", "D#3", "24_RE#3.WAV"},
    {25, "mi3", "E3", "25_MI3.WAV"},      {26, "fa3", "F3", "26_FA3.WAV"},
    {27, "fa#3", "F#3", "27_FA#3.WAV"},   {28, "sol3", "G3", "28_SOL3.WAV"},
    {29, "sol#3", "G#3", "29_SOL#3.WAV"}, {30, "la3", "A3", "30_LA3.WAV"},
    {31, "la#3", "A#3", "31_LA#3.WAV"},   {32, "si3", "B3", "32_SI3.WAV"},
    {33, "do4", "C4", "33_DO4.WAV"},      {34, "do#4", "C#4", "34_DO#4.WAV"},
    {35, "r\u00e94", "D4", "35_RE4.WAV"}, {36, "r\u00e9#4", "D#4", "36_RE#4.WAV"},
    {37, "mi4", "E4", "37_MI4.WAV"},
}};

// Below note 1 the number is negative: its file takes M (moins) for the minus sign, so that no
// file name starts with a dash.
const std::array<TLigneCatalogue, NombreNotesAccordages - NombreNotes> NotesAutresAccordages{{
    {-3, "do1", "C1", "M3_DO1.WAV"},
    {-2, "do#1", "C#1", "M2_DO#1.WAV"},
    {-1, "r\u00e91", "D1", "M1_RE1.WAV"},
    {0, "r\u00e9#1", "D#1", "00_RE#1.WAV"},
    {38, "fa4", "F4", "38_FA4.WAV"},
    {39, "fa#4", "F#4", "39_FA#4.WAV"},
}};

namespace {
// Rows that notes -3 to 0 take at the head of NotesAutresAccordages: 1 - (-3) = 4, so note 38 is
// at index 4.
constexpr std::size_t NotesEnDessous = 1 - NoteAccordagePlusGrave;

const TLigneCatalogue* Ligne(TNumeroNote note) {
  // Must come first, as the subscripts below check nothing: 40 would give index 6 in a table of
  // six.
  if (!EstNote(note)) return nullptr;
  if (note < NotePlusGrave)
    return &NotesAutresAccordages[static_cast<std::size_t>(note - NoteAccordagePlusGrave)];
  // Skips the 37 standard notes: 39 gives 4 + (39 - 37 - 1) = 5, the last row.
  if (note > NotePlusAigue)
    return &NotesAutresAccordages[NotesEnDessous +
                                  static_cast<std::size_t>(note - NotePlusAigue - 1)];
  return &CatalogueNotes[static_cast<std::size_t>(note - NotePlusGrave)];
}
}  // namespace

std::string_view NomNote(TNumeroNote note, TNotation notation) {
  const TLigneCatalogue* ligne = Ligne(note);
  if (ligne == nullptr) return {};
  return notation == ntAngloSaxonne ? ligne->NomAnglais : ligne->NomLatin;
}

std::string_view FichierSon(TNumeroNote note) {
  const TLigneCatalogue* ligne = Ligne(note);
  return ligne == nullptr ? std::string_view{} : ligne->FichierSon;
}

std::string_view NomSansOctave(TNumeroNote note, TNotation notation) {
  const std::string_view nom = NomNote(note, notation);
  // The digit is a single byte, so the cut never splits the two-byte "é": "ré#2" gives "ré#".
  return nom.empty() ? nom : nom.substr(0, nom.size() - 1);  // the digit is always one
}
