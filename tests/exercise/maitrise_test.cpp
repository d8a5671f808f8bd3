// The count of sure notes, now and at the end of past days, from each note's answers by quarter of
// an hour.

#include "exercise/maitrise.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
constexpr std::int64_t Quart = 900'000;
constexpr std::int64_t Jour = 86'400'000;
constexpr std::int64_t Q0 = 1'700'000'000'000 / Quart;  // a quarter in November 2023

// Instants just after the end of the given quarter.
std::int64_t Apres(std::int64_t quart, std::int64_t plus = 0) {
  return (quart + 1) * Quart + plus;
}

TEST(NotesSures, CountsEachNoteOfTheRangeFromItsQuartersInOrder) {
  const std::vector<TQuartNote> quarts{
      {Q0, 5, 5, 5},      // note 5: five right at once: sure
      {Q0, 6, 4, 4},      // note 6: four right, too few
      {Q0 + 1, 6, 1, 1},  // ... then a fifth: sure
      {Q0 + 1, 7, 10, 5},  // note 7: half wrong
      {Q0 + 2, 40, 9, 9},  // not a note: left out
      {Q0 + 2, 30, 6, 6},  // outside the range asked
  };
  const std::vector<std::int64_t> instants{Apres(Q0) - 1000, Apres(Q0), Apres(Q0 + 2),
                                           Apres(Q0 + 2, 60 * Jour)};
  EXPECT_EQ(NotesSuresAuxInstants(quarts, instants, 1, 25), (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(NotesSuresAuxInstants(quarts, instants, 1, 37), (std::vector<int>{0, 1, 3, 0}));
  EXPECT_TRUE(NotesSuresAuxInstants({}, instants, 1, 37) == std::vector<int>(4, 0));
}

// Replayed quarter by quarter, the count agrees with the same answers counted one by one when a
// quarter's wrong answers are spread among its right ones.
TEST(NotesSures, AgreesWithTheAnswersCountedOneByOne) {
  TBilansNotes bilans{};
  std::int64_t numero = 0;
  std::vector<TQuartNote> quarts;
  for (int q = 0; q < 8; ++q) {
    for (TNumeroNote note = 1; note <= 37; ++note) {
      const int erreurs = note % 5 == 0 ? 2 : (note % 7 == 0 && q == 7 ? 1 : 0);
      quarts.push_back({Q0 + q, note, 4, 4 - erreurs});
      for (int k = 0; k < 4; ++k)
        CompterReponse(bilans[note], !(erreurs == 2 ? k % 2 == 1 : erreurs == 1 && k == 3),
                       ++numero, Apres(Q0 + q) - 1);
    }
  }
  const std::int64_t fin = Apres(Q0 + 7);
  EXPECT_EQ(NotesSuresAuxInstants(quarts, {fin}, 1, 37).front(), NotesSures(bilans, 1, 37, fin));
  // Missed every other time: not sure; one slip in the last quarter leaves a note sure.
  EXPECT_EQ(NotesSures(bilans, 1, 37, fin), 37 - 7);
}
}  // namespace
