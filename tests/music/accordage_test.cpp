/*
 * Checks guitar tunings against values written out by hand, with notes as semitone numbers where
 * string 6 open in standard tuning is 1. The catalogue of named tunings is compared with a table
 * of expected names and letters, then reused to check the neck's ranges and the note at each
 * position. The last test shifts one string at a time to find the accepted bounds, and sends each
 * tuning through its text form and back.
 */
#include "music/accordage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {
// Standard pitches string by string, and the letter of each pitch class, written apart from the
// catalogue.
constexpr TNumeroNote Standard[] = {25, 20, 16, 11, 6, 1};  // string 1 first
const char* const Lettres[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

std::string Lettre(TNumeroNote n) {
  // Note 1 is E, index 4, hence the 3. Adding 120, a multiple of 12, keeps the remainder from
  // going negative for notes below 1: -3 gives 120 % 12 = 0, C.
  return Lettres[(n + 3 + 120) % 12];
}
}  // namespace

TEST(Accordage, NamedTuningsByTheirNamesAndStrings) {
  struct TCas {
    const char* latin;
    const char* lettres;
    const char* cordes;  // string 6 to 1, letters
  };
  const TCas cas[] = {
      {"Standard (mi la r\u00e9 sol si mi)", "Standard (E A D G B E)", "E A D G B E"},
      {"R\u00e9 grave (r\u00e9 la r\u00e9 sol si mi)", "R\u00e9 grave (D A D G B E)",
       "D A D G B E"},
      {"Un demi-ton plus bas", "Un demi-ton plus bas", "D# G# C# F# A# D#"},
      {"Un ton plus bas", "Un ton plus bas", "D G C F A D"},
      {"DADGAD", "DADGAD", "D A D G A D"},
      {"Sol ouvert (r\u00e9 sol r\u00e9 sol si r\u00e9)", "Sol ouvert (D G D G B D)",
       "D G D G B D"},
      {"R\u00e9 ouvert (r\u00e9 la r\u00e9 fa# la r\u00e9)", "R\u00e9 ouvert (D A D F# A D)",
       "D A D F# A D"},
      {"Do grave (do sol do fa la r\u00e9)", "Do grave (C G C F A D)", "C G C F A D"},
  };
  // Rows are matched to the catalogue by position, so both must keep the same order. A size
  // mismatch stops here, before the loop indexes past the shorter table.
  ASSERT_EQ(std::size(cas), AccordagesNommes.size());
  for (std::size_t i = 0; i < AccordagesNommes.size(); ++i) {
    const TAccordageNomme& a = AccordagesNommes[i];
    SCOPED_TRACE(cas[i].latin);
    EXPECT_EQ(NomAccordage(a, ntLatine), cas[i].latin);
    EXPECT_EQ(NomAccordage(a, ntAngloSaxonne), cas[i].lettres);
    std::string lettres;
    for (TCorde corde = 6; corde >= 1; --corde)
      lettres += (lettres.empty() ? "" : " ") + Lettre(a.Accordage.AVide(corde));
    // Letters drop the octave, so a string 12 semitones off would still pass; the distance check
    // below rules that out.
    EXPECT_EQ(lettres, cas[i].cordes);
    EXPECT_TRUE(EstAccordagePossible(a.Accordage));
    // Compares addresses: the lookup must return the catalogue's own entry, not an equal copy.
    EXPECT_EQ(AccordageNomme(a.Accordage), &a);
    // Each string is the nearest pitch to its standard note that has that name.
    for (TCorde corde = 1; corde <= NombreCordes; ++corde)
      EXPECT_LE(std::abs(a.Accordage.AVide(corde) - Standard[corde - 1]), 4) << corde;
  }
  EXPECT_EQ(AccordagesNommes.front().Accordage, AccordageStandard);
  // Lowering string 6 alone by one semitone matches no named tuning.
  EXPECT_EQ(AccordageNomme({{25, 20, 16, 11, 6, 0}}), nullptr);
}

// The lists: open strings lowest first, and each end entry the next one up, then the highest
// note of the neck; in standard tuning exactly the exercise's tables.
TEST(Accordage, RangesAreTheOpenStringsLowestFirst) {
  const TEtendues standard = EtenduesAccordage(AccordageStandard);
  EXPECT_EQ(standard.Debut, (std::array<TNumeroNote, 6>{1, 6, 11, 16, 20, 25}));
  EXPECT_EQ(standard.Fin, (std::array<TNumeroNote, 6>{6, 11, 16, 20, 25, 37}));
  // String 2 now sounds 16, below string 3 at 18, so the lists must follow pitch and not string
  // number.
  const TAccordage croises{{25, 16, 18, 11, 6, 1}};  // string 2 down 4, string 3 up 2
  const TEtendues e = EtenduesAccordage(croises);
  EXPECT_EQ(e.Debut, (std::array<TNumeroNote, 6>{1, 6, 11, 16, 18, 25}));
  EXPECT_EQ(e.Fin, (std::array<TNumeroNote, 6>{6, 11, 16, 18, 25, 37}));
  EXPECT_EQ(NotePlusGraveManche(AccordagesNommes.back().Accordage), -3);
  // String 1 raised to 27 plus 12 frets gives 39.
  EXPECT_EQ(NotePlusAigueManche(TAccordage{{27, 20, 16, 11, 6, 1}}), 39);
}

TEST(Accordage, EveryPositionSoundsItsOpenStringRaisedByItsFret) {
  for (const TAccordageNomme& a : AccordagesNommes) {
    for (const TBoutonManche& b : BoutonsManche) {
      const TNumeroNote note = a.Accordage.NoteEnPosition(b.Corde, b.Frette);
      EXPECT_EQ(note, a.Accordage.AVide(b.Corde) + b.Frette);
      EXPECT_TRUE(EstNote(note)) << note;
      if (a.Accordage == AccordageStandard) {
        EXPECT_EQ(note, b.Note);
      }
    }
    EXPECT_EQ(a.Accordage.NoteEnPosition(0, 0), 0);
    // The neck ends at fret 12; a position off it gives 0.
    EXPECT_EQ(a.Accordage.NoteEnPosition(1, 13), 0);
  }
}

TEST(Accordage, ACustomTuningLiesWithinItsBoundsAndReadsBack) {
  for (int ecart = -6; ecart <= 4; ++ecart) {
    for (TCorde corde = 1; corde <= NombreCordes; ++corde) {
      TAccordage a = AccordageStandard;
      a.NotesAVide[static_cast<std::size_t>(corde - 1)] += ecart;
      // A string may go 4 semitones down or 2 up: string 6, normally 1, is accepted from -3 to 3.
      // The loop tries two steps past each bound.
      const bool possible = ecart >= -4 && ecart <= 2;
      EXPECT_EQ(EstAccordagePossible(a), possible) << corde << " " << ecart;
      // Reading applies the same bounds, so well-formed text of an impossible tuning is refused
      // too.
      EXPECT_EQ(LireAccordage(TexteAccordage(a)).has_value(), possible);
      if (possible) {
        EXPECT_EQ(LireAccordage(TexteAccordage(a)), a);
      }
    }
  }
  // The text puts string 6 first, the reverse of NotesAVide.
  EXPECT_EQ(TexteAccordage(AccordageStandard), "1,6,11,16,20,25");
  EXPECT_EQ(LireAccordage("-1,6,11,16,20,25"), AccordagesNommes[1].Accordage);
  // Exactly six comma-separated integers are accepted: no trailing comma, space or letter, and no
  // number too large for an int.
  for (const char* texte :
       {"", "1,6,11,16,20", "1,6,11,16,20,25,", "1,6,11,16,20,25,30", "1;6;11;16;20;25",
        "1, 6,11,16,20,25", "a,6,11,16,20,25", "99999999999,6,11,16,20,25"})
    EXPECT_FALSE(LireAccordage(texte).has_value()) << texte;
}
