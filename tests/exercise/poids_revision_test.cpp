// The draw aimed at weak notes: a note's estimated chance of a right answer (errors, recent ones
// most, a slip little, days without it), what makes it sure, and the weights that make notes take
// turns, weak ones more often, none left out; no figures, however odd, give a weight the draw
// cannot use.

#include "exercise/poids_revision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "exercise/exercice.h"

namespace {
constexpr std::int64_t Jour = 86'400'000;
constexpr std::int64_t Debut = 1'700'000'000'000;  // ms since 1970: November 2023

// A note's figures after the given answers ('j' right, 'f' wrong), the first being answer number
// `premiere` over all notes and the others following one answer and a second apart, from `instant`.
TBilanNote Bilan(const std::string& reponses, std::int64_t premiere = 1,
                 std::int64_t instant = Debut) {
  TBilanNote bilan;
  std::int64_t numero = premiere;
  for (const char r : reponses) CompterReponse(bilan, r == 'j', numero++, instant += 1000);
  return bilan;
}

std::string Justes(std::size_t n) {
  return std::string(n, 'j');
}

TEST(PoidsRevision, TheTriggersSumsWeighEachEarlierAnswerOnceMoreByTheFactor) {
  const TBilanNote bilan = Bilan("fjf", 41);
  EXPECT_EQ(bilan.Demandes, 3);
  EXPECT_EQ(bilan.DerniereDemande, 43);
  EXPECT_EQ(bilan.Erreurs, 2);
  EXPECT_EQ(bilan.DernierInstant, Debut + 3000);
  EXPECT_DOUBLE_EQ(bilan.ErreursPonderees, FacteurBilan * FacteurBilan + 1);
  EXPECT_DOUBLE_EQ(bilan.DemandesPonderees, FacteurBilan * FacteurBilan + FacteurBilan + 1);
}

// Pairs of histories, the first estimated below the second just after its last answer.
TEST(ChanceJuste, ErrorsLowerItRecentOnesMostAndASlipLittle) {
  const std::string vingt = Justes(20);
  struct TCas {
    std::string Basse, Haute, Pourquoi;
  };
  for (const TCas& cas : std::vector<TCas>{
           {"jjjjjjjfff", "jjjjjjjjjj", "often wrong lately, against always right"},
           {"jjjjjjjjjf", "jjjjjjjjjj", "one error counts"},
           {"jjjjjjjfff", "jjjjjjjfjj", "more errors"},
           {"jjjjjjjffj", "ffjjjjjjjj", "the same errors, recent against old"},
           {vingt + "fjfjfjfj", vingt + "jjjjjjjj", "missed lately after a long right history"},
           // One slip after fifty right answers against a note missed one time in eight all along.
           {"jjjjjjjfjjjjjjjfjjjjjjjfjjjjjjjfjjjjjjjfjjjjjjjfj", Justes(50) + "f",
            "a note often missed against a slip"},
       }) {
    const TBilanNote basse = Bilan(cas.Basse), haute = Bilan(cas.Haute);
    EXPECT_LT(ChanceJuste(basse, basse.DernierInstant), ChanceJuste(haute, haute.DernierInstant))
        << cas.Pourquoi;
  }
  const TBilanNote glissade = Bilan(Justes(50) + "f");
  EXPECT_GT(ChanceJuste(glissade, glissade.DernierInstant), 0.85) << "a slip is not a weakness";
  const TBilanNote faible = Bilan("fjfjfjfjfj");
  EXPECT_LT(ChanceJuste(faible, faible.DernierInstant), 0.6);
}

TEST(ChanceJuste, FadesWithTheDaysTheSlowerTheMoreANoteWasPractised) {
  const TBilanNote peu = Bilan(Justes(5)), beaucoup = Bilan(Justes(60));
  double avantPeu = 1, avantBeaucoup = 1;
  for (const std::int64_t jours : {0, 1, 4, 30, 365}) {
    const double p = ChanceJuste(peu, peu.DernierInstant + jours * Jour);
    const double b = ChanceJuste(beaucoup, beaucoup.DernierInstant + jours * Jour);
    EXPECT_LE(p, avantPeu) << jours;
    EXPECT_LE(b, avantBeaucoup) << jours;
    if (jours > 0) {
      EXPECT_LT(p, avantPeu) << jours;
      EXPECT_GT(b, p) << jours << " days: the practised note keeps more";
    }
    avantPeu = p;
    avantBeaucoup = b;
  }
  EXPECT_GT(avantPeu, 0.45) << "a year on, a note is still half known";
  // Forgetting never makes a weak note better, nor does a clock set back.
  const TBilanNote faible = Bilan("ffffjfff");
  EXPECT_DOUBLE_EQ(ChanceJuste(faible, faible.DernierInstant + 30 * Jour),
                   ChanceJuste(faible, faible.DernierInstant));
  EXPECT_DOUBLE_EQ(ChanceJuste(beaucoup, Debut - Jour),
                   ChanceJuste(beaucoup, beaucoup.DernierInstant));
}

TEST(EstSure, NeedsEnoughAnswersAHighChanceAndNotTooLongAgo) {
  struct TCas {
    std::string Reponses;
    std::int64_t Jours;
    bool Sure;
  };
  for (const TCas& cas : std::vector<TCas>{{"jjjj", 0, false},  // right, but too few answers
                                           {"jjjjj", 0, true},
                                           {"", 0, false},
                                           {"jjjjjjjjjf", 0, false},  // just missed
                                           {"fjfjfjfjfjfj", 0, false},
                                           {Justes(50) + "f", 0, true},  // a slip
                                           {Justes(60), 2, true},
                                           {Justes(5), 4, false},  // practised little, days ago
                                           {Justes(60), 30, false}}) {
    const TBilanNote bilan = Bilan(cas.Reponses);
    EXPECT_EQ(EstSure(bilan, Debut + cas.Reponses.size() * 1000 + cas.Jours * Jour), cas.Sure)
        << cas.Reponses << " " << cas.Jours << " days on";
  }
}

// A simulated player through the real exercise: each drawn note answered right with its chance,
// the figures kept as the journal keeps them and the weights read before each sequence.
struct TJeu {
  std::int64_t Secondes = 1'700'000'000;
  TExercice Exercice{[this] { return Secondes; }};
  TEtatRevision Etat;
  std::map<TNumeroNote, std::vector<std::int64_t>> Demandes;  // answer numbers, by note

  bool Pondere = true;

  TJeu() {
    Exercice.ValiderLongueur("10");
    Exercice.ChoisirDebut(0, NombreEntreesEtendue - 1);
    Exercice.ChoisirFin(0, NombreEntreesEtendue - 1);
  }

  void Sequence(const auto& juste) {
    Secondes += 37;
    Etat.Instant = Secondes * 1000;
    const TPoidsRevision poids = PoidsRevision(Etat, Exercice.NoteDebut(), Exercice.NoteFin());
    if (Pondere) {
      Exercice.FixerPoids(poids.Poids, poids.Tirees);
    } else {
      Exercice.FixerPoids(std::nullopt);
    }
    Exercice.NouvelleSequence();
    for (const TNumeroNote note : Exercice.Ecouter()) {
      CompterReponse(Etat.Bilans[note], juste(note), ++Etat.Reponses, Etat.Instant);
      Demandes[note].push_back(Etat.Reponses);
    }
  }

  // The most answers in a row that left some note of 1..37 unasked.
  std::int64_t PlusLongEcart() const {
    std::int64_t ecart = 0;
    for (TNumeroNote note = 1; note <= NombreNotes; ++note) {
      std::int64_t avant = 0;
      const auto trouve = Demandes.find(note);
      for (const std::int64_t numero :
           trouve == Demandes.end() ? std::vector<std::int64_t>{} : trouve->second) {
        ecart = std::max(ecart, numero - avant - 1);
        avant = numero;
      }
      ecart = std::max(ecart, Etat.Reponses - avant);
    }
    return ecart;
  }

  // The fewest and the most asks any note of 1..37 had.
  std::pair<std::size_t, std::size_t> Extremes() {
    std::size_t moins = SIZE_MAX, plus = 0;
    for (TNumeroNote note = 1; note <= NombreNotes; ++note) {
      moins = std::min(moins, Demandes[note].size());
      plus = std::max(plus, Demandes[note].size());
    }
    return {moins, plus};
  }
};

// Right three times in four, every note alike.
bool Egal(TNumeroNote) {
  static std::uint32_t hasard = 12345;
  return (hasard = hasard * 1103515245u + 12345u) % 4 != 0;
}

// A player with no weak note: every note comes back within the bound, and the notes are asked
// more evenly than by the uniform draw on the same clock.
TEST(PoidsRevision, NotesOfEqualNeedTakeTurnsNoneLeftOut) {
  TJeu pondere, uniforme;
  uniforme.Pondere = false;
  for (int s = 0; s < 60; ++s) {
    pondere.Sequence(Egal);
    uniforme.Sequence(Egal);
  }
  EXPECT_LE(pondere.PlusLongEcart(), EcartMaximal(NombreNotes) + LongueurSequenceMax);
  EXPECT_LT(EcartMaximal(NombreNotes) + LongueurSequenceMax, 150);
  EXPECT_LT(pondere.PlusLongEcart(), uniforme.PlusLongEcart());
  const auto [moins, plus] = pondere.Extremes();
  const auto [moinsUniforme, plusUniforme] = uniforme.Extremes();
  EXPECT_LT(plus - moins, (plusUniforme - moinsUniforme) / 2) << moins << ".." << plus;
}

// Two notes always missed take the most turns; a note missed once after fifty right answers
// takes fewer than they do, and after a few right answers no more than the notes never missed.
TEST(PoidsRevision, WeakNotesTakeMoreTurnsAndASlipDoesNot) {
  const std::vector<TNumeroNote> faibles{9, 30};
  const auto juste = [&](TNumeroNote note) {
    return std::find(faibles.begin(), faibles.end(), note) == faibles.end();
  };
  constexpr TNumeroNote Glissade = 20;
  TJeu jeu;
  for (int s = 0; s < 150; ++s) jeu.Sequence(juste);
  ASSERT_GE(jeu.Demandes[Glissade].size(), 30u);
  CompterReponse(jeu.Etat.Bilans[Glissade], false, ++jeu.Etat.Reponses, jeu.Etat.Instant);
  const auto compter = [&](int sequences) {
    std::map<TNumeroNote, std::size_t> avant;
    for (TNumeroNote note = 1; note <= NombreNotes; ++note) avant[note] = jeu.Demandes[note].size();
    for (int s = 0; s < sequences; ++s) jeu.Sequence(juste);
    std::map<TNumeroNote, std::size_t> apres;
    for (TNumeroNote note = 1; note <= NombreNotes; ++note)
      apres[note] = jeu.Demandes[note].size() - avant[note];
    return apres;
  };
  const auto plusDesAutres = [&](std::map<TNumeroNote, std::size_t>& demandes) {
    std::size_t plus = 0;
    for (const auto& [note, n] : demandes)
      if (note != Glissade && juste(note)) plus = std::max(plus, n);
    return plus;
  };
  std::map<TNumeroNote, std::size_t> suite = compter(10);
  for (const TNumeroNote faible : faibles) {
    EXPECT_GT(suite[faible], suite[Glissade]) << faible;
    EXPECT_GT(suite[faible], 3 * plusDesAutres(suite)) << faible;
  }
  suite = compter(30);
  EXPECT_LE(suite[Glissade], plusDesAutres(suite) + 1);
}

// The same history, the same answers since: a note last asked four days ago is due before its
// neighbours asked this morning.
TEST(PoidsRevision, ANoteUnaskedForDaysIsDueBeforeOnesAskedToday) {
  TEtatRevision etat;
  const std::int64_t maintenant = Debut + 30 * Jour;
  constexpr TNumeroNote Oubliee = 14;
  // Each note's last answer the same number of answers ago (as if the sums were the same).
  etat.Reponses = 1000;
  for (TNumeroNote note = 1; note <= NombreNotes; ++note) {
    const std::int64_t quand = note == Oubliee ? maintenant - 4 * Jour : maintenant - Jour / 4;
    etat.Bilans[note] = Bilan(Justes(12), etat.Reponses - 30 - 11, quand);
  }
  etat.Instant = maintenant;
  const TPoidsRevision poids = PoidsRevision(etat, 1, NombreNotes);
  for (TNumeroNote note = 1; note <= NombreNotes; ++note) {
    if (note != Oubliee) {
      EXPECT_GT(poids.Poids[Oubliee], 10 * poids.Poids[note]) << note;
    }
  }
}

TEST(PoidsRevision, OnlyTheRangeWeighsAndADrawnNoteWeighsLess) {
  TEtatRevision etat;
  for (TNumeroNote note = 1; note <= NombreNotes; ++note)
    etat.Bilans[note] = Bilan(note == 8 ? "fjfjfjfjfj" : Justes(10), note * 10);
  etat.Reponses = NombreNotes * 10 + 10;
  const TPoidsRevision poids = PoidsRevision(etat, 6, 11);
  for (TNumeroNote note = NoteAccordagePlusGrave; note <= NoteAccordagePlusAigue; ++note) {
    const bool dedans = note >= 6 && note <= 11;
    EXPECT_EQ(poids.Poids[note] > 0, dedans) << note;
    if (dedans) {
      EXPECT_LT(poids.Tirees[note], poids.Poids[note]) << note;
      EXPECT_GT(poids.Tirees[note], 0) << note;
    }
  }
}

TEST(PoidsRevision, EveryWeightIsPositiveAndFiniteWhateverTheFigures) {
  constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double Infini = std::numeric_limits<double>::infinity();
  constexpr std::int64_t Enorme = std::numeric_limits<std::int64_t>::max();
  const std::vector<TBilanNote> bilans{{},                                  // never asked
                                       {1, 0, 1, 1, 0, Debut},              // asked once, right
                                       {Enorme, 0, 10, Enorme, 0, Enorme},  // without end, right
                                       {Enorme, 10, 10, Enorme - 5, Enorme, -Enorme},  // wrong
                                       {Enorme, 1e300, 1e300, 0, -3, 0},  // sums no trigger makes
                                       {5, -3, -1, -7, 9, Debut},         // negative ones
                                       {5, Nan, Nan, 3, 2, Debut},        // unreadable ones
                                       {5, Infini, Infini, 3, 1, Debut},
                                       {-4, 2, 1, Enorme, -1, Debut}};  // last ask after the total
  for (const std::int64_t reponses : {std::int64_t{0}, std::int64_t{1000}, Enorme, -Enorme}) {
    for (const std::int64_t instant : {std::int64_t{0}, Debut, Enorme, -Enorme}) {
      TEtatRevision etat{{}, reponses, instant};
      for (std::size_t i = 0; i < bilans.size(); ++i) {
        etat.Bilans[static_cast<TNumeroNote>(i)] = bilans[i];
        const double chance = ChanceJuste(bilans[i], instant);
        EXPECT_TRUE(chance >= 0 && chance <= 1) << i << ": " << chance;
      }
      const TPoidsRevision poids =
          PoidsRevision(etat, NoteAccordagePlusGrave, NoteAccordagePlusAigue);
      for (TNumeroNote n = NoteAccordagePlusGrave; n <= NoteAccordagePlusAigue; ++n) {
        EXPECT_TRUE(std::isfinite(poids.Poids[n]) && poids.Poids[n] > 0)
            << n << ": " << poids.Poids[n];
        EXPECT_TRUE(std::isfinite(poids.Tirees[n]) && poids.Tirees[n] > 0) << n;
      }
    }
  }
}
}  // namespace
