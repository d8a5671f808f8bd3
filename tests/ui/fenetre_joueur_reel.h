#pragma once
// The window test fixture `Base` with the real player behind the recorder, run in a folder of
// its own against SDL's recording "disk" driver.

#include <optional>

#include "fenetre_fixture.h"
#include "sortie_enregistree.h"
#include "sound/jouer_note.h"

template <typename Base = FenetreTest>
class AvecJoueurReel : public Base {
 protected:
  void SetUp() override {
    sortie.emplace();
    PreparerSons();
    Base::SetUp();
    this->pendantLecture = &JouerNote;
  }
  void TearDown() override {
    Base::TearDown();
    sortie.reset();
  }

  // Writes what the player will find, before the window exists; by default nothing.
  virtual void PreparerSons() {}

  std::optional<TSortieEnregistree> sortie;
};
