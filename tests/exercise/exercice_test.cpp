/*
 * Checks how an exercise is set up, drawn, listened to and answered, with a fake clock passed to
 * TExercice so that the seed, and so the notes, are known in advance. The usual path sets a length
 * and a range, calls NouvelleSequence to draw, then reads the notes through Ecouter or judges them
 * one at a time through Repondre. Length, bounds, drawn notes and answer position all live in the
 * one object, so the order of calls matters: a draw uses the settings in force at that moment, and
 * later settings leave the notes as they were. The last test mixes all these operations at random
 * and checks what must hold after any of them.
 */
#include "exercise/exercice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace {
// The count is captured by value, so the returned clock stays usable after this call ends and
// gives the same second at each reading.
TExercice::THorloge HorlogeFixe(std::int64_t secondes) {
  return [secondes] { return secondes; };
}

// Runs the whole path on a fresh exercise: settings first, then the draw, since NouvelleSequence
// works from the length and bounds already in place. Two calls with the same arguments must
// therefore give equal vectors.
std::vector<TNumeroNote> Tirage(std::int64_t secondes, const char* longueur, int indexDebut,
                                int indexFin) {
  TExercice exercice(HorlogeFixe(secondes));
  exercice.ValiderLongueur(longueur);
  exercice.ChoisirFin(indexDebut, indexFin);
  exercice.ChoisirDebut(indexDebut, indexFin);
  exercice.NouvelleSequence();
  return exercice.Ecouter();
}
}  // namespace

TEST(TExercice, StartsAtItsDefaults) {
  const TExercice exercice;
  EXPECT_EQ(exercice.LongueurSequence(), 1);
  EXPECT_EQ(exercice.NoteDebut(), 1);
  EXPECT_EQ(exercice.NoteFin(), 37);
  EXPECT_EQ(exercice.Position(), 0);
  // Position numbers start at 1, and 0 marks one that no draw has filled yet.
  for (int k = 1; k <= LongueurSequenceMax; ++k) EXPECT_EQ(exercice.Sequence(k), 0);
}

// If the start would lie after the end, the list being changed takes the other list's index: start
// 5 with end 2 shows 2 and sets note 11. An index off the table, such as -1 or 6, is still shown
// but leaves the bound at its default.
TEST(ChoisirEtendue, TheListJustUsedGivesWay) {
  struct Cas {
    bool debut;  // ChoisirDebut, else ChoisirFin
    int indexDebut, indexFin;
    int indexMontre;
    TNumeroNote borne;  // the bound set, or the default when unchanged
  };
  const Cas cas[] = {
      {true, 5, 2, 2, 11},     {true, 4, 2, 2, 11},  {true, 0, 5, 0, 1},    {true, 3, 3, 3, 16},
      {false, 3, 1, 3, 20},    {false, 0, 5, 5, 37}, {false, 2, 0, 2, 16},  {false, 5, 5, 5, 37},
      {true, -1, 3, -1, 1},    {true, 2, -1, -1, 1}, {false, -1, 3, 3, 20}, {false, 2, -1, 2, 16},
      {false, -1, -1, -1, 37}, {true, 6, 9, 6, 1},   {false, 0, 6, 6, 37},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message()
                 << (c.debut ? "debut " : "fin ") << c.indexDebut << "," << c.indexFin);
    // A new exercise for each case keeps the other bound at its default, which is how the checks
    // below see that only one bound moved.
    TExercice exercice;
    if (c.debut) {
      EXPECT_EQ(exercice.ChoisirDebut(c.indexDebut, c.indexFin), c.indexMontre);
      EXPECT_EQ(exercice.NoteDebut(), c.borne);
      EXPECT_EQ(exercice.NoteFin(), 37);
    } else {
      EXPECT_EQ(exercice.ChoisirFin(c.indexDebut, c.indexFin), c.indexMontre);
      EXPECT_EQ(exercice.NoteFin(), c.borne);
      EXPECT_EQ(exercice.NoteDebut(), 1);
    }
  }
}

// Both tables are pinned here: index 3 starts at 16 and ends at 20. Equal indexes still span
// several notes, so the two lists may meet without emptying the range.
TEST(ChoisirEtendue, EqualIndexesSpanOneOpenStringToTheNext) {
  const int attendus[][2] = {{1, 6}, {6, 11}, {11, 16}, {16, 20}, {20, 25}, {25, 37}};
  for (int i = 0; i < NombreEntreesEtendue; ++i) {
    TExercice exercice;
    EXPECT_EQ(exercice.ChoisirDebut(i, i), i);
    EXPECT_EQ(exercice.ChoisirFin(i, i), i);
    EXPECT_EQ(exercice.NoteDebut(), attendus[i][0]);
    EXPECT_EQ(exercice.NoteFin(), attendus[i][1]);
  }
}

// Fixed sequences that pin both the generator and the way its values become notes. The first value
// of seed 0 is 346, which fits both ranges: 1 + 346 mod 37 = 14, and 16 + 346 mod 5 = 17. A change
// to either step shows up here.
TEST(NouvelleSequence, KnownDraws) {
  EXPECT_EQ(Tirage(0, "10", 0, 5),
            (std::vector<TNumeroNote>{14, 7, 29, 15, 36, 11, 24, 27, 25, 37}));
  EXPECT_EQ(Tirage(0, "5", 3, 3), (std::vector<TNumeroNote>{17, 19, 16, 17, 20}));
  EXPECT_EQ(Tirage(1, "10", 0, 5),
            (std::vector<TNumeroNote>{35, 11, 18, 11, 33, 30, 4, 5, 36, 13}));
}

TEST(NouvelleSequence, SeedIsTheClockModulo2To32) {
  // 2^32 + 1 seconds seed as 1; a negative count wraps the same way.
  EXPECT_EQ(Tirage(4294967297LL, "10", 0, 5), Tirage(1, "10", 0, 5));
  EXPECT_EQ(Tirage(-1, "10", 0, 5), Tirage(4294967295LL, "10", 0, 5));
  TExercice exercice(HorlogeFixe(0));
  exercice.NouvelleSequence();
  // First value v of seed 0 is 346: the high word of the state after one step.
  EXPECT_EQ(exercice.EtatGenerateur() >> 32, 346u);
}

TEST(NouvelleSequence, SameSecondSameNotesNextSecondOther) {
  // The clock below captures this variable by reference, so changing it moves the time seen by the
  // next draw.
  std::int64_t maintenant = 1'700'000'000;
  TExercice exercice([&maintenant] { return maintenant; });
  exercice.ValiderLongueur("10");
  exercice.NouvelleSequence();
  const auto premier = exercice.Ecouter();
  // The generator is seeded again from the clock at each draw; were its state carried on instead,
  // this second draw would differ from the first.
  exercice.NouvelleSequence();
  EXPECT_EQ(exercice.Ecouter(), premier);
  ++maintenant;
  exercice.NouvelleSequence();
  EXPECT_NE(exercice.Ecouter(), premier);
}

// A draw writes only as many positions as the current length. After ten notes and then two,
// positions 3 to 10 keep the first draw's notes, even those outside the new range: 29 and 37
// against 16..20.
TEST(NouvelleSequence, ShorterDrawKeepsTheTailOfALongerOne) {
  TExercice exercice(HorlogeFixe(0));
  exercice.ValiderLongueur("10");
  exercice.NouvelleSequence();
  exercice.ValiderLongueur("2");
  exercice.ChoisirDebut(3, 5);
  exercice.ChoisirFin(3, 3);
  exercice.NouvelleSequence();
  EXPECT_EQ(exercice.Ecouter(), (std::vector<TNumeroNote>{17, 19}));
  EXPECT_EQ(exercice.Sequence(3), 29);
  EXPECT_EQ(exercice.Sequence(10), 37);
}

TEST(NouvelleSequence, BothEndsOfTheRangeCanBeDrawn) {
  for (int index = 0; index < NombreEntreesEtendue; ++index) {
    std::set<TNumeroNote> vues;
    std::int64_t seconde = 0;
    // Each reading moves the clock on by a second, so that successive draws get different seeds;
    // with a fixed clock the 200 draws would all be the same.
    TExercice tireur([&seconde] { return seconde++; });
    tireur.ValiderLongueur("10");
    tireur.ChoisirDebut(index, index);
    tireur.ChoisirFin(index, index);
    for (int i = 0; i < 200; ++i) {
      tireur.NouvelleSequence();
      for (TNumeroNote n : tireur.Ecouter()) {
        ASSERT_GE(n, tireur.NoteDebut());
        ASSERT_LE(n, tireur.NoteFin());
        vues.insert(n);
      }
    }
    // The notes were already checked to lie within the bounds, so a set as large as the range
    // means every note came up, both ends included. For 16..20 that is 5 notes.
    EXPECT_EQ(static_cast<int>(vues.size()), tireur.NoteFin() - tireur.NoteDebut() + 1) << index;
  }
}

TEST(Repondre, JudgesEachPositionAndWraps) {
  TExercice exercice(HorlogeFixe(0));
  exercice.ValiderLongueur("3");
  exercice.NouvelleSequence();  // 14, 7, 29
  const auto notes = exercice.Ecouter();
  ASSERT_EQ(notes, (std::vector<TNumeroNote>{14, 7, 29}));
  struct Cas {
    TNumeroNote note;
    TReponse attendue;
    int positionApres;
  };
  // The cases run in order on one exercise, each starting from the position the previous one left.
  // A wrong note still moves on: 8 is judged against 7 and position 2 follows. The third answer
  // brings the position back to 0, so the fourth is rank 1 of a new attempt.
  const Cas cas[] = {
      {14, {1, true, true}, 1},  {8, {2, false, false}, 2}, {29, {3, true, false}, 0},
      {29, {1, false, true}, 1}, {7, {2, true, false}, 2},
  };
  for (const Cas& c : cas) {
    const TReponse r = exercice.Repondre(c.note);
    EXPECT_EQ(r.Rang, c.attendue.Rang);
    EXPECT_EQ(r.Juste, c.attendue.Juste);
    EXPECT_EQ(r.NouvelleTentative, c.attendue.NouvelleTentative);
    EXPECT_EQ(exercice.Position(), c.positionApres);
  }
  // The position is 2 here, in mid attempt; Effacer must bring it back so that the next answer has
  // rank 1.
  exercice.Effacer();
  EXPECT_EQ(exercice.Repondre(14).Rang, 1);
  exercice.Repondre(7);
  // Listening again also abandons the attempt under way: two answers were given, yet the next one
  // is rank 1.
  EXPECT_EQ(exercice.Ecouter().size(), 3u);
  const TReponse apresEcoute = exercice.Repondre(14);
  EXPECT_EQ(apresEcoute.Rang, 1);
  EXPECT_TRUE(apresEcoute.NouvelleTentative);
}

// With a single note the position wraps after each answer, so it reads 0 every time and each
// answer is both the first and the last of its attempt.
TEST(Repondre, LengthOneOpensAnAttemptEveryTime) {
  TExercice exercice(HorlogeFixe(0));
  exercice.NouvelleSequence();
  for (int i = 0; i < 4; ++i) {
    const TReponse r = exercice.Repondre(14);
    EXPECT_EQ(r.Rang, 1);
    EXPECT_TRUE(r.NouvelleTentative);
    EXPECT_TRUE(r.Juste);
    EXPECT_EQ(exercice.Position(), 0);
  }
}

TEST(Repondre, OrderIsJudgedNotMembership) {
  TExercice exercice(HorlogeFixe(0));
  exercice.ValiderLongueur("5");
  exercice.ChoisirDebut(3, 3);
  exercice.ChoisirFin(3, 3);
  exercice.NouvelleSequence();  // 17, 19, 16, 17, 20
  // The same note is given four times against 17, 19, 16, 17: only ranks 1 and 4 are right, though
  // 17 is in the sequence throughout.
  EXPECT_TRUE(exercice.Repondre(17).Juste);
  EXPECT_FALSE(exercice.Repondre(17).Juste);
  EXPECT_FALSE(exercice.Repondre(17).Juste);
  EXPECT_TRUE(exercice.Repondre(17).Juste);
}

TEST(Repondre, UndrawnPositionMatchesNothing) {
  TExercice exercice(HorlogeFixe(0));
  exercice.NouvelleSequence();
  exercice.ValiderLongueur("3");  // the window would require a new draw first
  for (TNumeroNote note = NotePlusGrave; note <= NotePlusAigue; ++note) {
    // Back to the start, then one answer, so that each note is tried at rank 2. That position
    // still holds 0, which no playable note equals.
    exercice.Effacer();
    exercice.Repondre(14);
    const TReponse r = exercice.Repondre(note);
    EXPECT_EQ(r.Rang, 2);
    EXPECT_FALSE(r.Juste) << note;
  }
}

// Long random runs of every operation, as the window could never order them, keep the invariants.
TEST(TExercice, RandomRunsKeepTheInvariants) {
  // A fixed seed makes a failing run repeat exactly.
  std::mt19937 alea(20261215);
  std::int64_t seconde = 0;
  TExercice exercice([&seconde] { return seconde; });
  // These stand for the two lists of the window and start at the entries matching the default
  // bounds, 1 and 37.
  int indexDebut = 0, indexFin = 5;
  const char* longueurs[] = {"0", "1", "3", "10", "11", "-5", "$7", "x", "", "7"};
  for (int pas = 0; pas < 200000; ++pas) {
    // Values 6 and 7 both fall to the default branch, so answers come twice as often as any other
    // operation.
    switch (alea() % 8) {
      case 0:
        exercice.ValiderLongueur(longueurs[alea() % 10]);
        break;
      case 1: {
        const int choisi = static_cast<int>(alea() % 6);
        // The index returned, not the one chosen, is kept, as it may have given way to the other
        // list; keeping the chosen one would break the comparison with the tables below.
        indexDebut = exercice.ChoisirDebut(choisi, indexFin);
        break;
      }
      case 2: {
        const int choisi = static_cast<int>(alea() % 6);
        indexFin = exercice.ChoisirFin(indexDebut, choisi);
        break;
      }
      case 3: {
        seconde += static_cast<std::int64_t>(alea() % 3);
        exercice.NouvelleSequence();
        // Only positions within the current length are checked, since those beyond may hold notes
        // from an earlier range.
        for (int k = 1; k <= exercice.LongueurSequence(); ++k) {
          ASSERT_GE(exercice.Sequence(k), exercice.NoteDebut());
          ASSERT_LE(exercice.Sequence(k), exercice.NoteFin());
        }
        break;
      }
      case 4:
        ASSERT_EQ(static_cast<int>(exercice.Ecouter().size()), exercice.LongueurSequence());
        break;
      case 5:
        exercice.Effacer();
        break;
      default: {
        // The span 0..37 takes in 0, which is no note but is the value of an undrawn position.
        const TReponse r = exercice.Repondre(static_cast<int>(alea() % 38));
        ASSERT_GE(r.Rang, 1);
        ASSERT_LE(r.Rang, LongueurSequenceMax);
        ASSERT_EQ(r.NouvelleTentative, r.Rang == 1);
      }
    }
    ASSERT_GE(exercice.LongueurSequence(), 1);
    ASSERT_LE(exercice.LongueurSequence(), LongueurSequenceMax);
    ASSERT_GE(exercice.Position(), 0);
    // The limit is the greatest length, not the current one, because the length can change in mid
    // attempt without moving the position.
    ASSERT_LE(exercice.Position(), LongueurSequenceMax);
    ASSERT_LE(indexDebut, indexFin);
    ASSERT_EQ(exercice.NoteDebut(), EtendueDebut[static_cast<std::size_t>(indexDebut)]);
    ASSERT_EQ(exercice.NoteFin(), EtendueFin[static_cast<std::size_t>(indexFin)]);
    ASSERT_LT(exercice.NoteDebut(), exercice.NoteFin());
  }
}
