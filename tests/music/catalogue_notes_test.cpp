/*
 * Checks the note table against its naming rule, computed here a second time so that a wrong row
 * cannot agree with itself. ParLaRegle builds the three expected texts of a number, and the first
 * and fourth tests compare them with what the lookups return. Hand-written examples guard against
 * an error in the rule itself. The remaining tests cover duplicate names, bytes outside ASCII and
 * numbers beyond both ends.
 */
#include "music/catalogue_notes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {
// The naming rule, written independently of the table: k = n + 3, pitch k mod 12, octave 1 + k
// / 12.
const char* const SyllabesLatines[] = {"do",  "do#", "r\u00e9", "r\u00e9#", "mi",  "fa",
                                       "fa#", "sol", "sol#",    "la",       "la#", "si"};
const char* const Lettres[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
// File names take RE without the accent, so they stay plain ASCII.
const char* const SyllabesFichier[] = {"DO",  "DO#", "RE",   "RE#", "MI",  "FA",
                                       "FA#", "SOL", "SOL#", "LA",  "LA#", "SI"};

struct NomsAttendus {
  std::string latin, anglais, fichier;
};

// Needs n >= -3: below that k is negative, and so is the index k % 12. For n = 12, k = 15 gives
// index 3 and octave 2, hence D#2 and 12_RE#2.WAV.
NomsAttendus ParLaRegle(int n) {
  const int k = n + 3;
  const std::string octave = std::to_string(1 + k / 12);
  std::string numero = std::to_string(n);
  // Pads 1 to 01. A negative number already has two characters and keeps its minus sign, so its
  // file name must be checked against a literal instead.
  if (numero.size() < 2) numero.insert(0, "0");
  return {SyllabesLatines[k % 12] + octave, Lettres[k % 12] + octave,
          numero + "_" + SyllabesFichier[k % 12] + octave + ".WAV"};
}
}  // namespace

TEST(CatalogueNotes, EveryRowFollowsTheNamingRule) {
  for (int n = NotePlusGrave; n <= NotePlusAigue; ++n) {
    SCOPED_TRACE(n);
    const NomsAttendus attendus = ParLaRegle(n);
    EXPECT_EQ(CatalogueNotes[static_cast<std::size_t>(n - 1)].Numero, n);
    EXPECT_EQ(NomNote(n, ntLatine), attendus.latin);
    EXPECT_EQ(NomNote(n, ntAngloSaxonne), attendus.anglais);
    EXPECT_EQ(FichierSon(n), attendus.fichier);
  }
}

TEST(CatalogueNotes, NamedExamples) {
  struct Cas {
    TNumeroNote note;
    const char* latin;
    const char* anglais;
    const char* fichier;
  };
  // The pairs 8/9, 20/21 and 32/33 straddle the change of octave, which falls at do. A \x escape
  // takes in every hex digit after it, so the 2 of note 11 needs a literal of its own; in note 12
  // the # ends the escape.
  const Cas cas[] = {
      {1, "mi1", "E1", "01_MI1.WAV"},
      {8, "si1", "B1", "08_SI1.WAV"},
      {9, "do2", "C2", "09_DO2.WAV"},
      {11,
       "r\xC3\xA9"
       "2",
       "D2", "11_RE2.WAV"},
      {12, "r\xC3\xA9#2", "D#2", "12_RE#2.WAV"},
      {20, "si2", "B2", "20_SI2.WAV"},
      {21, "do3", "C3", "21_DO3.WAV"},
      {32, "si3", "B3", "32_SI3.WAV"},
      {33, "do4", "C4", "33_DO4.WAV"},
      {36, "r\xC3\xA9#4", "D#4", "36_RE#4.WAV"},
      {37, "mi4", "E4", "37_MI4.WAV"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(NomNote(c.note, ntLatine), c.latin);
    EXPECT_EQ(NomNote(c.note, ntAngloSaxonne), c.anglais);
    EXPECT_EQ(FichierSon(c.note), c.fichier);
  }
}

TEST(CatalogueNotes, NamesAreDistinctAndFilesArePlainAscii) {
  std::set<std::string_view> latins, anglais, fichiers;
  for (int n = NotePlusGrave; n <= NotePlusAigue; ++n) {
    latins.insert(NomNote(n, ntLatine));
    anglais.insert(NomNote(n, ntAngloSaxonne));
    fichiers.insert(FichierSon(n));
    // Read as unsigned: a signed char of 0xC3 would be negative and pass the comparison.
    for (unsigned char c : FichierSon(n)) EXPECT_LT(c, 0x80) << FichierSon(n);
    for (unsigned char c : NomNote(n, ntAngloSaxonne)) EXPECT_LT(c, 0x80);
  }
  EXPECT_EQ(latins.size(), 37u);
  EXPECT_EQ(anglais.size(), 37u);
  EXPECT_EQ(fichiers.size(), 37u);
}

// Other tunings reach four notes below 1 and two above 37: the same naming rule, and files whose
// number takes M for a minus sign.
TEST(CatalogueNotes, NotesOfOtherTuningsFollowTheSameRule) {
  const std::pair<TNumeroNote, const char*> fichiers[] = {{-3, "M3_DO1.WAV"}, {-2, "M2_DO#1.WAV"},
                                                          {-1, "M1_RE1.WAV"}, {0, "00_RE#1.WAV"},
                                                          {38, "38_FA4.WAV"}, {39, "39_FA#4.WAV"}};
  std::set<std::string_view> tous;
  for (const auto& [n, fichier] : fichiers) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(EstNote(n));
    const NomsAttendus attendus = ParLaRegle(n);
    EXPECT_EQ(NomNote(n, ntLatine), attendus.latin);
    EXPECT_EQ(NomNote(n, ntAngloSaxonne), attendus.anglais);
    EXPECT_EQ(FichierSon(n), fichier);
    // Dropping one character is enough, as the octave stays a single digit: 39 gives k = 42,
    // octave 4.
    EXPECT_EQ(NomSansOctave(n, ntLatine), attendus.latin.substr(0, attendus.latin.size() - 1));
  }
  EXPECT_EQ(NomNote(-1, ntLatine), "r\u00e91");
  EXPECT_EQ(NomNote(39, ntAngloSaxonne), "F#4");
  for (int n = NoteAccordagePlusGrave; n <= NoteAccordagePlusAigue; ++n) tous.insert(FichierSon(n));
  // From -3 to 39 there are 43 numbers.
  EXPECT_EQ(tous.size(), 43u);
  EXPECT_EQ(NomSansOctave(16, ntAngloSaxonne), "G");
}

TEST(CatalogueNotes, NumbersOffTheTableGiveEmptyText) {
  // -4 and 40 lie just past the ends; the int extremes would expose arithmetic done before the
  // range check.
  for (int n : {-4, 40, 1000, -2147483647 - 1, 2147483647}) {
    EXPECT_TRUE(NomNote(n, ntLatine).empty()) << n;
    EXPECT_TRUE(NomNote(n, ntAngloSaxonne).empty()) << n;
    EXPECT_TRUE(FichierSon(n).empty()) << n;
    EXPECT_TRUE(NomSansOctave(n, ntLatine).empty()) << n;
    EXPECT_FALSE(EstNote(n)) << n;
  }
}
