// Listening as the window drives it, on a capture source the test fills and a clock it sets: the
// program's own sound is withheld by when it was captured, not by when it is read.

#include "ecoute/ecoute_guitare.h"

#include <gtest/gtest.h>

#include <chrono>

#include "enregistrements_guitare.h"

namespace {
constexpr int Frequence = 44100;

// Hands over everything queued at each read, as a device does after the reader was held up.
class TSourceRetardee final : public TSourceMicro {
 public:
  bool Ouvrir() override { return true; }
  void Fermer() override {}
  int Frequence() const override { return ::Frequence; }
  bool Lire(std::vector<float>& echantillons) override {
    echantillons.insert(echantillons.end(), attente.begin(), attente.end());
    attente.clear();
    return true;
  }
  std::vector<float> attente;
};

const TAtelierGuitare& Atelier() {
  static const TAtelierGuitare atelier(VELMORA_DOSSIER_SONS);
  return atelier;
}

std::size_t Echantillons(double secondes) {
  return static_cast<std::size_t>(secondes * Frequence);
}
using namespace std::chrono_literals;

// Listening switched on, an answer expected, the device open, at the clock's start.
class EcouteGuitareTest : public testing::Test {
 protected:
  void SetUp() override {
    ecoute.Allumer(true);
    ecoute.Attendre(true);
    ASSERT_TRUE(ecoute.Avancer().empty());
  }

  std::chrono::steady_clock::time_point maintenant{};
  TSourceRetardee source;
  TEcouteGuitare ecoute{source, DetecteurLie(), [this] { return maintenant; }};
};
}  // namespace

// The program sounds for 300 ms while the window is held up for two seconds (a slow disk, a
// device opening). What was captured meanwhile is read at once afterwards: a string struck while
// the program sounded is not an answer, one struck after the sound and its guard is.
TEST_F(EcouteGuitareTest, TheProgramsSoundIsWithheldByWhenItWasCaptured) {
  ASSERT_TRUE(Atelier().Complet());
  ecoute.SuspendrePendant(300ms);
  std::vector<float> capte(Echantillons(1.0), 0.0f);
  Ajouter(capte, Atelier().Note(25), 0);                   // the program's own note
  Ajouter(capte, Atelier().Note(13), Echantillons(0.25));  // struck while it sounds
  Ajouter(capte, Atelier().Note(30), Echantillons(0.6));   // struck after it and its guard
  source.attente = capte;
  // Read once the last of it was captured.
  maintenant += std::chrono::microseconds(capte.size() * 1'000'000 / Frequence);
  std::vector<TNumeroNote> entendues;
  for (const TNoteEntendue& n : ecoute.Avancer())
    if (!n.Incertaine) entendues.push_back(n.Note);
  // What follows, a block at a time, lets the last pluck be decided.
  for (int i = 0; i < 50; ++i) {
    source.attente.assign(Echantillons(0.01), 0.0f);
    maintenant += 10ms;
    for (const TNoteEntendue& n : ecoute.Avancer())
      if (!n.Incertaine) entendues.push_back(n.Note);
  }
  EXPECT_EQ(entendues, std::vector<TNumeroNote>{30});
}

// A note marked in the background while a note plays to its end: each span ends as its own, and
// listening comes back after both.
TEST_F(EcouteGuitareTest, ListeningComesBackAfterOverlappingSounds) {
  ecoute.Suspendre();
  maintenant += 50ms;
  ecoute.SuspendrePendant(1s);
  maintenant += 450ms;
  ecoute.Reprendre();
  EXPECT_EQ(ecoute.Etat(), TEtatEcoute::EnPause);  // the background note still sounds
  maintenant += 600ms;
  EXPECT_EQ(ecoute.Etat(), TEtatEcoute::Ecoute);
}

// A ten-note sequence plays for longer than the silence that means a muted input: the program
// sounding is a pause, not a mute, and its span is not counted as the input's silence.
TEST_F(EcouteGuitareTest, ALongSequenceIsAPauseNotAMutedInput) {
  ecoute.Suspendre();
  maintenant += TEcouteGuitare::DelaiMuet + 5s;
  EXPECT_EQ(ecoute.Etat(), TEtatEcoute::EnPause);
  ecoute.Reprendre();
  maintenant += 1s;
  EXPECT_EQ(ecoute.Etat(), TEtatEcoute::Ecoute);
  // Silent for DelaiMuet after the sequence, it is muted.
  maintenant += TEcouteGuitare::DelaiMuet;
  EXPECT_EQ(ecoute.Etat(), TEtatEcoute::MicroMuet);
}
