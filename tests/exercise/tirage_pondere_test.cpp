// The draw aimed at weak notes: off (no weights, or none usable) it is the uniform draw value for
// value; on, notes come in proportion to their weights, every note of the range can still come,
// and nothing outside the range ever does.

#include "exercise/tirage_pondere.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "exercise/exercice.h"

namespace {
struct TTirage {
  std::int64_t Graine;
  int Longueur;
  int IndexDebut, IndexFin;
};

// The exercise with the clock at `graine`, its length and range set, nothing drawn yet.
TExercice Preparer(const TTirage& t) {
  TExercice exercice([g = t.Graine] { return g; });
  exercice.ValiderLongueur(std::to_string(t.Longueur));
  exercice.ChoisirDebut(t.IndexDebut, t.IndexFin);
  exercice.ChoisirFin(t.IndexDebut, t.IndexFin);
  return exercice;
}

// ... drawing once, with these weights if any.
TExercice Tirer(const TTirage& t, std::optional<TPoidsNotes> poids) {
  TExercice exercice = Preparer(t);
  exercice.FixerPoids(poids);
  exercice.NouvelleSequence();
  return exercice;
}

constexpr TTirage Tirages[] = {{0, 1, 0, 5},          {1, 10, 0, 5},         {1734567890, 7, 2, 2},
                               {-5, 10, 5, 5},        {4294967295, 3, 0, 0}, {86399, 10, 1, 4},
                               {1700000000, 10, 3, 5}};

TPoidsNotes Uniformes(double valeur) {
  TPoidsNotes poids;
  poids.fill(valeur);
  return poids;
}

TEST(TirageFaiblesses, OffOrWithoutUsableWeightsTheDrawIsTheUniformOneValueForValue) {
  constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
  for (const TTirage& t : Tirages) {
    const TExercice uniforme = Tirer(t, std::nullopt);
    for (const TPoidsNotes& inutilisables : {Uniformes(0), Uniformes(-1), Uniformes(Nan)}) {
      const TExercice sans = Tirer(t, inutilisables);
      EXPECT_EQ(sans.EtatGenerateur(), uniforme.EtatGenerateur()) << t.Graine;
      for (int k = 1; k <= LongueurSequenceMax; ++k)
        EXPECT_EQ(sans.Sequence(k), uniforme.Sequence(k)) << t.Graine << " position " << k;
    }
    // Weights given then taken back leave nothing behind.
    TExercice reprise = Preparer(t);
    reprise.FixerPoids(Uniformes(3));
    reprise.FixerPoids(std::nullopt);
    reprise.NouvelleSequence();
    for (int k = 1; k <= LongueurSequenceMax; ++k)
      EXPECT_EQ(reprise.Sequence(k), uniforme.Sequence(k)) << t.Graine << " position " << k;
  }
}

TEST(TirageFaiblesses, HeavyNotesComeInProportionAndTheSameSeedGivesTheSameSequence) {
  TPoidsNotes poids = Uniformes(1);
  poids[10] = poids[20] = 20;
  std::array<int, NombreNotes + 1> vues{};
  for (std::int64_t graine = 0; graine < 2000; ++graine) {
    const TTirage t{graine, 10, 0, 5};
    const TExercice pondere = Tirer(t, poids);
    // One generator value per note, as the uniform draw takes.
    EXPECT_EQ(pondere.EtatGenerateur(), Tirer(t, std::nullopt).EtatGenerateur());
    for (int k = 1; k <= 10; ++k) ++vues[static_cast<std::size_t>(pondere.Sequence(k))];
    if (graine < 20) {
      const TExercice encore = Tirer(t, poids);
      for (int k = 1; k <= 10; ++k) EXPECT_EQ(encore.Sequence(k), pondere.Sequence(k));
    }
  }
  // 20 000 draws: each heavy note is due 20/75 of them, each other note 1/75.
  for (const int lourde : {10, 20}) {
    EXPECT_NEAR(vues[static_cast<std::size_t>(lourde)], 20000 * 20 / 75, 400) << lourde;
  }
  for (int note = 1; note <= 37; ++note) {
    if (note == 10 || note == 20) continue;
    EXPECT_NEAR(vues[static_cast<std::size_t>(note)], 20000 / 75, 110) << note;
  }
}

// A note long unasked is due once: drawn, it weighs what it is given for once drawn, for the rest
// of that sequence only.
TEST(TirageFaiblesses, ANoteDrawnInASequenceWeighsItsDrawnWeightForTheRestOfIt) {
  TPoidsNotes poids = Uniformes(1), tirees = Uniformes(1);
  poids[10] = 1000;  // due: nearly every draw until it is drawn
  tirees[10] = 1;
  int apres = 0, premieres = 0, suivantes = 0;
  for (std::int64_t graine = 0; graine < 500; ++graine) {
    TExercice exercice = Preparer({graine, 10, 0, 5});
    exercice.FixerPoids(poids, tirees);
    exercice.NouvelleSequence();
    premieres += exercice.Sequence(1) == 10 ? 1 : 0;
    for (int k = 2; k <= 10; ++k) apres += exercice.Sequence(k) == 10 ? 1 : 0;
    // The next sequence starts from the weights given again.
    exercice.NouvelleSequence();
    suivantes += exercice.Sequence(1) == 10 ? 1 : 0;
  }
  // Due, it comes first 1000 times in 1036.
  EXPECT_GE(premieres, 470);
  EXPECT_GE(suivantes, 470);
  // 4 500 later draws at 1 in 37: about 122; without the drawn weight, nearly all 4 500.
  EXPECT_NEAR(apres, 4500 / 37, 45);
}

TEST(TirageFaiblesses, EveryNoteOfTheRangeCanComeAndNoneOutsideIt) {
  struct TCas {
    TNumeroNote Debut, Fin;
    TPoidsNotes Poids;
  };
  TPoidsNotes zeros = Uniformes(1), dehors = Uniformes(0), enorme = Uniformes(1);
  zeros[1] = zeros[37] = zeros[19] = 0;  // never asked of a strong player, say
  dehors[1] = 1e9;                       // the only weight is outside the range
  dehors[13] = 1;
  enorme[4] = std::numeric_limits<double>::max();
  for (const TCas& cas : {TCas{1, 37, zeros}, TCas{11, 16, dehors}, TCas{1, 6, enorme}}) {
    const auto tirage = TTiragePondere::Preparer(cas.Poids, cas.Debut, cas.Fin);
    ASSERT_TRUE(tirage) << cas.Debut << ".." << cas.Fin;
    std::array<bool, NombreNotes + 1> atteinte{};
    // Values evenly spread over the generator's whole span.
    constexpr std::uint32_t Pas = (1u << 31) / 1'000'000;
    for (std::uint32_t v = 0; v < (1u << 31) - Pas; v += Pas) {
      const TNumeroNote note = tirage->Note(v);
      ASSERT_GE(note, cas.Debut) << v;
      ASSERT_LE(note, cas.Fin) << v;
      atteinte[static_cast<std::size_t>(note)] = true;
    }
    EXPECT_EQ(tirage->Note((1u << 31) - 1), cas.Fin);
    for (TNumeroNote note = cas.Debut; note <= cas.Fin; ++note)
      EXPECT_TRUE(atteinte[static_cast<std::size_t>(note)])
          << cas.Debut << ".." << cas.Fin << ": " << note;
  }
}
}  // namespace
