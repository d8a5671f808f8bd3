// The count of sure notes, now and at the end of past days, from each note's answers by day.

#include "exercise/maitrise.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
constexpr std::int64_t Jour = 86'400'000;
constexpr std::int64_t J0 = 19'700;  // local days since 1970: December 2023

// Evening practice on day `jour`.
TFinJour Soir(std::int64_t jour) {
  return {jour, jour * Jour + 20 * 3'600'000};
}

TEST(NotesSures, CountsEachNoteOfTheRangeFromItsDaysInOrder) {
  const std::vector<TJourNote> lignes{
      {J0, 5, 5, 5},       // note 5: five right in a day: sure that day, no longer the next
      {J0, 6, 4, 4},       // note 6: four right, too few
      {J0 + 1, 6, 1, 1},   // ... then a fifth: sure on the second day
      {J0 + 1, 7, 10, 5},  // note 7: half wrong
      {J0 + 2, 40, 9, 9},  // not a note: left out
      {J0 + 2, 30, 6, 6},  // outside the first range asked
      {J0 + 3, 8, 5, 5},   // a day the list lacks: counts with the next
  };
  const std::vector<TFinJour> jours{Soir(J0), Soir(J0 + 1), Soir(J0 + 2), Soir(J0 + 4),
                                    Soir(J0 + 90)};
  EXPECT_EQ(NotesSuresParJour(lignes, jours, 1, 25), (std::vector<int>{1, 1, 0, 1, 0}));
  EXPECT_EQ(NotesSuresParJour(lignes, jours, 1, 37), (std::vector<int>{1, 1, 1, 1, 0}));
  EXPECT_EQ(NotesSuresParJour({}, jours, 1, 37), std::vector<int>(5, 0));
}

// A day's one wrong answer among twenty is a slip somewhere in the day, not its last answer: the
// note is sure at the end of it, as it is with the slip in the middle counted one by one.
TEST(NotesSures, ADaysWrongAnswersAreSpreadNotLast) {
  TBilanNote uneParUne;
  for (int k = 0; k < 20; ++k) CompterReponse(uneParUne, k != 10, k + 1, Soir(J0).Instant);
  ASSERT_TRUE(EstSure(uneParUne, Soir(J0).Instant));
  EXPECT_EQ(NotesSuresParJour({{J0, 7, 20, 19}}, {Soir(J0)}, 1, 37), std::vector<int>{1});
  // Most wrong: still not sure.
  EXPECT_EQ(NotesSuresParJour({{J0, 7, 20, 8}}, {Soir(J0)}, 1, 37), std::vector<int>{0});
}

// Replayed day by day, the count agrees with the same answers counted one by one when a day's
// wrong answers are spread among its right ones.
TEST(NotesSures, AgreesWithTheAnswersCountedOneByOne) {
  TBilansNotes bilans{};
  std::int64_t numero = 0;
  std::vector<TJourNote> lignes;
  std::vector<TFinJour> jours;
  for (int j = 0; j < 8; ++j) {
    jours.push_back(Soir(J0 + j));
    for (TNumeroNote note = 1; note <= 37; ++note) {
      const int erreurs = note % 5 == 0 ? 2 : (note % 7 == 0 && j == 7 ? 1 : 0);
      lignes.push_back({J0 + j, note, 4, 4 - erreurs});
      for (int k = 0; k < 4; ++k)
        CompterReponse(bilans[note], !(erreurs == 2 ? k % 2 == 1 : erreurs == 1 && k == 3),
                       ++numero, jours.back().Instant);
    }
  }
  const std::int64_t fin = jours.back().Instant;
  EXPECT_EQ(NotesSuresParJour(lignes, jours, 1, 37).back(), NotesSures(bilans, 1, 37, fin));
  // Missed every other time: not sure; one slip on the last day leaves a note sure.
  EXPECT_EQ(NotesSures(bilans, 1, 37, fin), 37 - 7);
}
}  // namespace
