/*
 * Checks the neck's position-to-note arithmetic against hand-written cases, then walks the whole
 * button table to confirm that it agrees with that arithmetic. The lookups by position and by name
 * must return the address of the table's own entry, not merely an equal one. The suffix test
 * regroups the same table by note, relying on its order.
 */
#include "music/manche.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

TEST(Manche, NoteEnPosition) {
  struct Cas {
    TCorde corde;
    TFrette frette;
    TNumeroNote note;
  };
  // A note is the open string's number plus the fret: string 2 opens at 20, so fret 5 gives 25.
  // Positions off the neck give 0.
  const Cas cas[] = {{6, 0, 1},   {1, 12, 37}, {2, 4, 24}, {3, 8, 24}, {3, 4, 20}, {2, 0, 20},
                     {1, 0, 25},  {2, 5, 25},  {3, 9, 25}, {5, 0, 6},  {4, 0, 11}, {3, 0, 16},
                     {6, 11, 12}, {0, 0, 0},   {7, 0, 0},  {1, -1, 0}, {1, 13, 0}};
  for (const Cas& c : cas) {
    EXPECT_EQ(NoteEnPosition(c.corde, c.frette), c.note) << c.corde << "/" << c.frette;
  }
}

TEST(Manche, NeighbouringStringsAreAFourthApartButG_B) {
  // Stops one short of the last string because the body reads corde + 1.
  for (TCorde corde = 1; corde < NombreCordes; ++corde) {
    const int ecart = NoteEnPosition(corde, 0) - NoteEnPosition(corde + 1, 0);
    EXPECT_EQ(ecart, corde == 2 ? 4 : 5) << corde;
  }
}

TEST(Manche, ButtonsCoverTheGridOnceAndNameTheirNote) {
  std::set<std::pair<int, int>> positions;
  std::set<std::string_view> noms;
  for (const TBoutonManche& b : BoutonsManche) {
    positions.insert({b.Corde, b.Frette});
    noms.insert(b.Nom);
    EXPECT_EQ(b.Note, NoteEnPosition(b.Corde, b.Frette)) << b.Nom;
    // The number in the name is the note, whatever the suffix.
    std::string nom(b.Nom);
    ASSERT_EQ(nom.rfind("Button", 0), 0u) << nom;
    while (!nom.empty() && (nom.back() == 'b' || nom.back() == 'c')) nom.pop_back();
    EXPECT_EQ(std::stoi(nom.substr(6)), b.Note) << b.Nom;
    EXPECT_EQ(BoutonEnPosition(b.Corde, b.Frette), &b);
    EXPECT_EQ(BoutonNomme(b.Nom), &b);
  }
  // Six strings by thirteen frets, 0 to 12; a repeated position would shrink the set.
  EXPECT_EQ(positions.size(), 78u);
  EXPECT_EQ(noms.size(), 78u);
}

// Unsuffixed at the note's lowest fret (its highest string); of three, the middle is c and the
// farthest b; of two, the second is b, except notes 29 to 32 whose second is c.
TEST(Manche, SuffixesFollowTheRule) {
  std::map<TNumeroNote, std::vector<const TBoutonManche*>> parNote;  // string 1 first
  for (const TBoutonManche& b : BoutonsManche) parNote[b.Note].push_back(&b);
  ASSERT_EQ(parNote.size(), 37u);
  int uniques = 0, doubles = 0, triples = 0;
  for (const auto& [note, boutons] : parNote) {
    SCOPED_TRACE(note);
    const std::string base = "Button" + std::to_string(note);
    ASSERT_GE(boutons.size(), 1u);
    ASSERT_LE(boutons.size(), 3u);
    EXPECT_EQ(boutons[0]->Nom, base);
    for (std::size_t i = 1; i < boutons.size(); ++i) {
      EXPECT_GT(boutons[i]->Frette, boutons[i - 1]->Frette);
    }
    if (boutons.size() == 2) {
      // Note 24 lies at 2/4 and 3/8, so the second is Button24b; note 29 lies at 1/4 and 2/9,
      // giving Button29c.
      EXPECT_EQ(boutons[1]->Nom, base + (note >= 29 && note <= 32 ? "c" : "b"));
      ++doubles;
    } else if (boutons.size() == 3) {
      EXPECT_EQ(boutons[1]->Nom, base + "c");
      EXPECT_EQ(boutons[2]->Nom, base + "b");
      ++triples;
    } else {
      ++uniques;
    }
  }
  // The three counts account for the table: 10 + 13 + 14 = 37 notes, and 10 + 26 + 42 = 78
  // buttons.
  EXPECT_EQ(uniques, 10);
  EXPECT_EQ(doubles, 13);
  EXPECT_EQ(triples, 14);
}

TEST(Manche, LookupsOffTheNeckFindNothing) {
  EXPECT_EQ(BoutonEnPosition(0, 0), nullptr);
  EXPECT_EQ(BoutonEnPosition(1, 13), nullptr);
  EXPECT_EQ(BoutonNomme("Button38"), nullptr);
  // Note 25 exists, so ignoring an unknown suffix would wrongly find a button.
  EXPECT_EQ(BoutonNomme("Button25d"), nullptr);
  EXPECT_EQ(BoutonNomme(""), nullptr);
}
