/*
 * Checks how typed text becomes a sequence length, in two stages: LireEntierOuDefaut reads a whole
 * number or falls back on a default, and ValiderLongueur brings the result into 1..10 and stores
 * it. The reader is also tested alone, because the limits hide whether a 1 came from the default
 * or from a small number.
 */
#include <gtest/gtest.h>

#include <string>

#include "exercise/exercice.h"
#include "exercise/lecture_entier.h"

TEST(ValiderLongueur, TypedTexts) {
  struct Cas {
    // A std::string, not a C string, so that the case with a zero byte after the 3 keeps both
    // bytes and is refused.
    std::string texte;
    int longueur;
  };
  // Leading spaces are accepted, but not a tab or anything after the digits. "$A" reads as 10 and
  // "$FFFFFFFF" as -1, hence 1.
  const Cas cas[] = {
      {"7", 7},
      {"10", 10},
      {"11", 10},
      {"0", 1},
      {"-3", 1},
      {"+5", 5},
      {"007", 7},
      {" 4", 4},
      {"   4", 4},
      {"4 ", 1},
      {"4a", 1},
      {"", 1},
      {"   ", 1},
      {"$A", 10},
      {"x3", 3},
      {"X3", 3},
      {"0x2", 2},
      {"0X2", 2},
      {"$a", 10},
      {"$0000000005", 5},
      {"2147483647", 10},
      {"-2147483648", 1},
      {"2147483648", 1},
      {"99999999999999999999", 1},
      {"$FFFFFFFF", 1},
      {"$100000000", 1},
      {"-$A", 1},
      {"+$A", 1},
      {"-x3", 1},
      {"$", 1},
      {"0x", 1},
      {"x", 1},
      {"+", 1},
      {"-", 1},
      {"\t4", 1},
      {"4\n", 1},
      {"0b1", 1},
      {"1e1", 1},
      {"5.0", 1},
      {"0x0x2", 1},
      {"00x2", 1},
      {"$G", 1},
      {"+-3", 1},
      {"\xC3\xA9", 1},
      {std::string("3\0", 2), 1},
      {std::string(100000, '9'), 1},
      {std::string(100000, ' ') + "6", 6},
      {std::string(100000, '0') + "8", 8},
  };
  for (const Cas& c : cas) {
    TExercice exercice;
    EXPECT_EQ(exercice.ValiderLongueur(c.texte), c.longueur) << '"' << c.texte.substr(0, 20) << '"';
    EXPECT_EQ(exercice.LongueurSequence(), c.longueur);
  }
}

TEST(LireEntierOuDefaut, SignedPatternsAndDefault) {
  EXPECT_EQ(LireEntierOuDefaut("$FFFFFFFF", 1), -1);
  // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
  EXPECT_EQ(LireEntierOuDefaut("0x80000000", 1), -2147483647 - 1);
  EXPECT_EQ(LireEntierOuDefaut("-2147483648", 1), -2147483647 - 1);
  EXPECT_EQ(LireEntierOuDefaut("+0", 9), 0);
  EXPECT_EQ(LireEntierOuDefaut("nope", 42), 42);
  EXPECT_EQ(LireEntierOuDefaut("$7fffffff", 1), 2147483647);
}

TEST(ValiderLongueur, LeavesEverythingElseInPlace) {
  TExercice exercice([] { return 0; });
  exercice.ValiderLongueur("3");
  exercice.NouvelleSequence();
  // Right or wrong, two answers bring the position to 2, short of the length of 3 where it would
  // wrap.
  exercice.Repondre(1);
  exercice.Repondre(1);
  const auto noteAvant = exercice.Sequence(1);
  exercice.ValiderLongueur("8");
  EXPECT_EQ(exercice.Position(), 2);
  EXPECT_EQ(exercice.Sequence(1), noteAvant);
  EXPECT_EQ(exercice.NoteDebut(), 1);
  EXPECT_EQ(exercice.NoteFin(), 37);
}
