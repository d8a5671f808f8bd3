// The exercise in every tuning the user can name: the range lists' notes, and draws that stay on
// the neck between the strings chosen; standard tuning draws exactly what it always drew.

#include <gtest/gtest.h>

#include <algorithm>

#include "exercise/exercice.h"

namespace {
TExercice Exercice(std::int64_t graine) {
  return TExercice{[graine] { return graine; }};
}

// Whether some string of the tuning plays the note between its open string and fret 12.
bool SurLeManche(const TAccordage& accordage, TNumeroNote note) {
  for (TCorde corde = 1; corde <= NombreCordes; ++corde) {
    if (note >= accordage.AVide(corde) && note <= accordage.AVide(corde) + FretteMax) return true;
  }
  return false;
}

std::vector<TAccordage> Accordages() {
  std::vector<TAccordage> accordages;
  for (const TAccordageNomme& a : AccordagesNommes) accordages.push_back(a.Accordage);
  accordages.push_back({{27, 16, 18, 13, 8, -3}});  // by hand: the widest, strings 2 and 3 crossed
  accordages.push_back({{25, 18, 18, 11, 6, 1}});   // by hand: strings 2 and 3 in unison
  return accordages;
}
}  // namespace

TEST(ExerciceAccordage, EveryDrawLiesOnTheNeckBetweenTheStringsChosen) {
  for (const TAccordage& accordage : Accordages()) {
    const TEtendues etendues = EtenduesAccordage(accordage);
    for (int debut = 0; debut < NombreEntreesEtendue; ++debut) {
      for (int fin = debut; fin < NombreEntreesEtendue; ++fin) {
        for (const std::int64_t graine : {0LL, 1LL, 86399LL, 1700000000LL, 4294967295LL}) {
          TExercice exercice = Exercice(graine);
          exercice.Accorder(accordage);
          exercice.ChoisirDebut(debut, fin);
          exercice.ChoisirFin(debut, fin);
          ASSERT_EQ(exercice.NoteDebut(), etendues.Debut[static_cast<std::size_t>(debut)]);
          ASSERT_EQ(exercice.NoteFin(), etendues.Fin[static_cast<std::size_t>(fin)]);
          exercice.ValiderLongueur("10");
          exercice.NouvelleSequence();
          for (const TNumeroNote note : exercice.Ecouter()) {
            SCOPED_TRACE(TexteAccordage(accordage) + " " + std::to_string(debut) + ".." +
                         std::to_string(fin) + " seed " + std::to_string(graine));
            EXPECT_GE(note, exercice.NoteDebut());
            EXPECT_LE(note, exercice.NoteFin());
            EXPECT_TRUE(SurLeManche(accordage, note)) << note;
          }
        }
      }
    }
  }
}

// Tuned away and back, or never: the same draws, seed for seed, length for length, range for
// range; and a range keeps its list indexes across a change of tuning.
TEST(ExerciceAccordage, StandardTuningDrawsAsBeforeAndARangeKeepsItsIndexes) {
  for (std::int64_t graine = 0; graine < 300; graine += 7) {
    for (int longueur = 1; longueur <= LongueurSequenceMax; longueur += 3) {
      for (int debut = 0; debut < NombreEntreesEtendue; debut += 2) {
        const int fin = std::max(debut, NombreEntreesEtendue - 1 - longueur % 3);
        TExercice jamais = Exercice(graine), retour = Exercice(graine);
        retour.Accorder(AccordagesNommes.back().Accordage);
        for (TExercice* e : {&jamais, &retour}) {
          e->ValiderLongueur(std::to_string(longueur));
          e->ChoisirDebut(debut, fin);
          e->ChoisirFin(debut, fin);
        }
        EXPECT_EQ(retour.NoteDebut(), EtenduesAccordage(AccordagesNommes.back().Accordage)
                                          .Debut[static_cast<std::size_t>(debut)]);
        retour.Accorder(AccordageStandard);
        EXPECT_EQ(retour.NoteDebut(), EtendueDebut[static_cast<std::size_t>(debut)]);
        EXPECT_EQ(retour.NoteFin(), EtendueFin[static_cast<std::size_t>(fin)]);
        jamais.NouvelleSequence();
        retour.NouvelleSequence();
        EXPECT_EQ(jamais.Ecouter(), retour.Ecouter()) << graine << " " << longueur;
      }
    }
  }
}

// Strings in unison list one note twice: a change of tuning keeps the rows chosen, not the first
// row holding their note.
TEST(ExerciceAccordage, ARangeChosenOnAUnisonKeepsItsRowsAcrossATuning) {
  TExercice exercice = Exercice(0);
  exercice.Accorder({{25, 16, 16, 11, 6, 1}});  // string 2 down to string 3's G
  exercice.ChoisirDebut(4, 4);
  exercice.ChoisirFin(4, 4);
  ASSERT_EQ(exercice.NoteDebut(), 16);
  ASSERT_EQ(exercice.NoteFin(), 25);
  exercice.Accorder(AccordageStandard);
  EXPECT_EQ(exercice.NoteDebut(), 20);  // "si2", row 4 of the start list
  EXPECT_EQ(exercice.NoteFin(), 25);
  exercice.Accorder({{25, 20, 16, 11, 11, 1}});  // string 5 up to string 4's D: the end repeats
  exercice.ChoisirDebut(0, 1);
  exercice.ChoisirFin(0, 1);  // the second of its two D's
  ASSERT_EQ(exercice.NoteFin(), 11);
  exercice.Accorder(AccordageStandard);
  EXPECT_EQ(exercice.NoteFin(), 11);  // "ré2", row 1 of the end list, not row 0's "la1"
}

// A drawn note of a low tuning can be weighed like any other: the weights cover it.
TEST(ExerciceAccordage, WeightsReachTheNotesBelowTheStandardNeck) {
  TPoidsNotes poids{};
  poids.fill(1);
  poids[-3] = 1e6;
  TExercice exercice = Exercice(5);
  exercice.Accorder(AccordagesNommes.back().Accordage);  // do grave
  exercice.ChoisirDebut(0, 0);
  exercice.ChoisirFin(0, 0);
  exercice.ValiderLongueur("10");
  exercice.FixerPoids(poids);
  exercice.NouvelleSequence();
  const std::vector<TNumeroNote> notes = exercice.Ecouter();
  EXPECT_GE(std::count(notes.begin(), notes.end(), -3), 9);
}
