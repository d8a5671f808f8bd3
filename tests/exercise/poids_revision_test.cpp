// The weights aimed at weak notes: errors, recent ones most, and long absences raise a note's
// weight; no figures, however odd, give a weight the draw cannot use.

#include "exercise/poids_revision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {
// A note's figures after the given answers ('j' right, 'f' wrong), the first being answer number
// `premiere` over all notes and the others following one answer apart.
TBilanNote Bilan(const std::string& reponses, std::int64_t premiere = 1) {
  TBilanNote bilan;
  std::int64_t numero = premiere;
  for (const char r : reponses) CompterReponse(bilan, r == 'j', numero++);
  return bilan;
}

TEST(PoidsRevision, TheTriggersSumsWeighEachEarlierAnswerOnceMoreByTheFactor) {
  const TBilanNote bilan = Bilan("fjf", 41);
  EXPECT_EQ(bilan.Demandes, 3);
  EXPECT_EQ(bilan.DerniereDemande, 43);
  EXPECT_DOUBLE_EQ(bilan.ErreursPonderees, FacteurBilan * FacteurBilan + 1);
  EXPECT_DOUBLE_EQ(bilan.DemandesPonderees, FacteurBilan * FacteurBilan + FacteurBilan + 1);
}

TEST(PoidsRevision, ErrorsRaiseTheWeightAndRecentOnesMost) {
  // All asked as many times, just now (answer 100 is the last of each).
  // More errors weigh far more; the same errors, more recent, come first.
  struct TCas {
    std::string Lourde, Legere;
    double Rapport;
  };
  for (const TCas& cas : std::vector<TCas>{
           {"jjjjjjjfff", "jjjjjjjjjj", 1.5},  // often wrong lately, against always right
           {"jjjjjjjjjf", "jjjjjjjjjj", 1.5},  // one error is enough to count
           {"jjjjjjjfff", "jjjjjjjfjj", 1.5},  // more errors
           {"jjjjjjjffj", "ffjjjjjjjj", 1.0},  // the same errors, recent against old
           {"jjjjjjjjjf", "jjjjfjjjjj", 1.0},  // ... even one
       }) {
    const double lourde = PoidsNote(Bilan(cas.Lourde, 91), 100);
    const double legere = PoidsNote(Bilan(cas.Legere, 91), 100);
    EXPECT_GT(lourde, cas.Rapport * legere) << cas.Lourde << " against " << cas.Legere;
  }
  // A note still got wrong half the time outweighs one known well by far: it takes most draws.
  EXPECT_GT(PoidsNote(Bilan("fjfjfjfjfj", 91), 100), 50 * PoidsNote(Bilan("jjjjjjjjjj", 91), 100));
}

// However long its history, a note still got wrong lately is aimed at: a long run of right answers
// does not keep a relapse from counting. Among 36 notes known this well, ten times the weight is a
// quarter of the draws.
TEST(PoidsRevision, ANoteStillMissedLatelyIsAimedAtWhateverItsHistory) {
  const std::string appris(40, 'j');
  const double connue = PoidsNote(Bilan(appris + "jjjjjjjjjj", 951), 1000);
  for (const std::string& recentes : {std::string("fjfjfjfjfj"), std::string("jjjjjjffff")}) {
    EXPECT_GT(PoidsNote(Bilan(appris + recentes, 951), 1000), 10 * connue) << recentes;
    EXPECT_GT(PoidsNote(Bilan(std::string(200, 'j') + recentes, 791), 1000), 10 * connue)
        << "after 200 right answers: " << recentes;
  }
}

// Once drawn in a sequence, a note keeps only its need of practice: never more than before.
TEST(PoidsRevision, ADrawnNoteKeepsItsNeedOfPracticeAndLosesItsDueLook) {
  const TBilanNote faible = Bilan("fjfjfjfjfj", 991), oubliee = Bilan("jjjjjjjjjj", 991);
  EXPECT_DOUBLE_EQ(PoidsNoteTiree(faible), PoidsNote(faible, 1000));
  EXPECT_GT(PoidsNote(oubliee, 1200), 100 * PoidsNoteTiree(oubliee)) << "long unasked";
  for (const TBilanNote& bilan : {faible, oubliee, TBilanNote{}})
    for (const std::int64_t reponses : {0, 1000, 1200, 5000})
      EXPECT_LE(PoidsNoteTiree(bilan), PoidsNote(bilan, reponses));
}

TEST(PoidsRevision, NeverAskedAndLongUnaskedNotesOutweighAFreshWellKnownOne) {
  const double connue = PoidsNote(Bilan("jjjjjjjjjj", 991), 1000);
  EXPECT_GT(PoidsNote(TBilanNote{}, 0), 10 * connue) << "never asked, at the start";
  EXPECT_GT(PoidsNote(TBilanNote{}, 1000), 10 * connue) << "never asked, later";
  // The same note, its last ask further and further back: it never gets lighter, and long unasked
  // it weighs more than a note got wrong half the time just now.
  const double faible = PoidsNote(Bilan("fjfjfjfjfj", 991), 1000);
  double avant = connue;
  for (const std::int64_t ecart : {10, 50, 100, 130, 200, 1000, 100000}) {
    const double poids = PoidsNote(Bilan("jjjjjjjjjj", 991), 1000 + ecart);
    EXPECT_GE(poids, avant) << ecart;
    avant = poids;
  }
  EXPECT_GT(PoidsNote(Bilan("jjjjjjjjjj", 991), 1150), faible);
  EXPECT_GT(PoidsNote(Bilan("jjjjjjjjjj", 991), 1150), 100 * connue);
}

TEST(PoidsRevision, EveryWeightIsPositiveAndFiniteWhateverTheFigures) {
  constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double Infini = std::numeric_limits<double>::infinity();
  constexpr std::int64_t Enorme = std::numeric_limits<std::int64_t>::max();
  const std::vector<TBilanNote> bilans{{},                       // never asked
                                       {1, 0, 1, 1},             // asked once, right
                                       {Enorme, 0, 10, Enorme},  // asked without end, always right
                                       {Enorme, 10, 10, Enorme - 5},  // ... always wrong
                                       {Enorme, 1e300, 1e300, 0},     // sums no trigger can make
                                       {5, -3, -1, -7},               // negative ones
                                       {5, Nan, Nan, 3},              // unreadable ones
                                       {5, Infini, Infini, 3},
                                       {-4, 2, 1, Enorme}};  // last ask after the total
  for (const std::int64_t reponses : {std::int64_t{0}, std::int64_t{1000}, Enorme, -Enorme}) {
    TBilansNotes tous{};
    for (std::size_t i = 0; i < bilans.size(); ++i) {
      const double poids = PoidsNote(bilans[i], reponses);
      EXPECT_TRUE(std::isfinite(poids) && poids > 0) << i << " after " << reponses << ": " << poids;
      tous[static_cast<TNumeroNote>(i)] = bilans[i];
    }
    for (const double poids : PoidsRevision(tous, reponses))
      EXPECT_TRUE(std::isfinite(poids) && poids > 0) << reponses << ": " << poids;
  }
}

TEST(PoidsRevision, TheTableGivesEachNoteItsOwnWeight) {
  TBilansNotes bilans{};
  for (auto& bilan : bilans) bilan = Bilan("jjjjjjjjjj", 1);
  bilans[5] = Bilan("jjjjjjjfff", 1);
  const TPoidsNotes poids = PoidsRevision(bilans, 10);
  for (TNumeroNote n = NoteAccordagePlusGrave; n <= NoteAccordagePlusAigue; ++n) {
    EXPECT_DOUBLE_EQ(poids[n], PoidsNote(bilans[n], 10)) << n;
    if (n != 5) {
      EXPECT_GT(poids[5], 10 * poids[n]) << n;
    }
  }
}
}  // namespace
