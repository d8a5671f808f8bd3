// The note detector against guitar playing made from the generated notes, and against input that
// holds no note.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>

#include "ecoute/detecteur_notes.h"
#include "ecoute/note_proche.h"
#include "enregistrements_guitare.h"

namespace {
// The blocks a capture device hands over: about 10 ms, never a whole number of hops.
constexpr std::size_t TailleBloc = 441;

std::vector<TNoteEntendue> Ecouter(TDetecteurNotes& detecteur, const std::vector<float>& signal) {
  std::vector<TNoteEntendue> notes;
  for (std::size_t debut = 0; debut < signal.size(); debut += TailleBloc) {
    const std::size_t taille = std::min(TailleBloc, signal.size() - debut);
    for (const TNoteEntendue& n : detecteur.Analyser(std::span(signal).subspan(debut, taille)))
      notes.push_back(n);
  }
  return notes;
}

std::vector<TNoteEntendue> Ecouter(const std::vector<float>& signal, int frequence = 44100) {
  const auto detecteur = CreerDetecteurNotes(frequence);
  return Ecouter(*detecteur, signal);
}

std::vector<TEntendu> Entendus(const std::vector<TNoteEntendue>& notes) {
  std::vector<TEntendu> entendus;
  for (const TNoteEntendue& n : notes) entendus.push_back({n.Note, n.Instant});
  return entendus;
}

const TAtelierGuitare& Atelier() {
  static const TAtelierGuitare atelier(VELMORA_DOSSIER_SONS);
  return atelier;
}

class DetectionTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Atelier().Complet()) << "no samples in " VELMORA_DOSSIER_SONS;
  }
};
}  // namespace

TEST(NoteProcheTest, NearestSemitoneWithinTheFretboardOnly) {
  struct TCas {
    double Frequence;
    std::optional<TNumeroNote> Note;
  };
  const TCas cas[] = {
      {82.4069, 1},
      {FrequenceNote(1, -44.0), 1},
      {FrequenceNote(1, -46.0), std::nullopt},  // between note 0 and note 1
      {FrequenceNote(37, 44.0), 37},
      {FrequenceNote(37, 55.0), std::nullopt},  // rounds to the note above 37
      {FrequenceNote(1, -60.0), std::nullopt},  // rounds to the note below 1
      {110.0, 6},
      {440.0, 30},
      {FrequenceNote(12, 30.0), 12},
      {FrequenceNote(12, 50.0), std::nullopt},
      {0.0, std::nullopt},
      {-440.0, std::nullopt},
      {NAN, std::nullopt},
      {INFINITY, std::nullopt},
  };
  for (const TCas& c : cas) {
    const auto proche = NoteProche(c.Frequence);
    ASSERT_EQ(proche.has_value(), c.Note.has_value()) << c.Frequence << " Hz";
    if (proche) {
      EXPECT_EQ(proche->Note, *c.Note) << c.Frequence << " Hz";
      EXPECT_NEAR(proche->Cents, 1200.0 * std::log2(c.Frequence / FrequenceNote(*c.Note)), 1e-6);
    }
  }
}

// Each recording, all 37 notes in it: at least 98 % right, never an octave off, never twice.
TEST_F(DetectionTest, GuitarRecordings) {
  const TEnregistrement enregistrements[] = {
      Atelier().ToutesLesNotes(),
      Atelier().AvecBruit(20.0, 18),
      Atelier().ToutesLesNotes(+30.0),
      Atelier().ToutesLesNotes(-30.0),
      Atelier().Repinces(),
  };
  for (const TEnregistrement& e : enregistrements) {
    const auto notes = Ecouter(e.Echantillons);
    const TScore score = Evaluer(e, Entendus(notes));
    SCOPED_TRACE(e.Nom + ":" + score.Detail);
    EXPECT_GE(score.Justes, std::ceil(0.98 * score.Pincements));
    EXPECT_EQ(score.Octaves, 0);
    EXPECT_EQ(score.EnTrop, 0);
  }
}

// The offset in cents is the player's: a string tuned 30 cents sharp reads about +30.
TEST_F(DetectionTest, CentsFollowTheTuning) {
  for (const double cents : {-30.0, 0.0, 30.0}) {
    const auto notes = Ecouter(Reechantillonner(Atelier().Note(20), cents));
    ASSERT_EQ(notes.size(), 1u) << cents;
    EXPECT_EQ(notes[0].Note, 20);
    // The synthesised string is slightly stretched, as a real one: a margin of 15 cents.
    EXPECT_NEAR(notes[0].Cents, cents, 15.0);
  }
}

// A new note while the last one rings is answered at most once, and never as a note
// that was not struck just then.
TEST_F(DetectionTest, LegatoNeverDoubles) {
  const TEnregistrement legato = Atelier().Legato();
  const TScore score = Evaluer(legato, Entendus(Ecouter(legato.Echantillons)));
  EXPECT_EQ(score.EnTrop, 0) << score.Detail;
}

// Nothing struck, or nothing with one pitch: no answer, and nothing breaks.
TEST(DetectionEntreeTest, InputWithoutANoteAnswersNothing) {
  constexpr int F = 44100;
  std::mt19937 generateur(7);
  std::normal_distribution<float> gauss(0.0f, 0.3f);
  std::uniform_real_distribution<float> uniforme(-4.0f, 4.0f);
  const auto signal = [&](double secondes, const std::function<float(std::size_t)>& x) {
    std::vector<float> s(static_cast<std::size_t>(secondes * F));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = x(i);
    return s;
  };
  const auto sinus = [](double hz, std::size_t i) {
    return std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / F);
  };
  std::vector<float> accord;  // C major, struck at once
  for (const TNumeroNote note : {9, 13, 16}) Ajouter(accord, Atelier().Note(note), 0, 0.6f);

  struct TCas {
    const char* Nom;
    std::vector<float> Signal;
  };
  const TCas cas[] = {
      {"silence", std::vector<float>(3 * F, 0.0f)},
      {"bruit blanc", signal(3.0, [&](std::size_t) { return gauss(generateur); })},
      {"bruit par salves",  // switched on and off: strikes without a pitch
       signal(3.0, [&](std::size_t i) { return (i / 8820) % 2 ? gauss(generateur) : 0.0f; })},
      {"accord", accord},
      {"secteur 50 Hz",  // switched on abruptly, with its harmonics
       signal(3.0,
              [&](std::size_t i) {
                return i < F / 2 ? 0.0f
                                 : static_cast<float>(0.5 * sinus(50, i) + 0.2 * sinus(100, i) +
                                                      0.1 * sinus(150, i));
              })},
      {"pleine echelle", signal(2.0, [](std::size_t i) { return i < F / 2 ? 0.0f : 1.0f; })},
      {"saturation", signal(2.0, [&](std::size_t) { return uniforme(generateur); })},
      {"non nombres", signal(1.0,
                             [](std::size_t i) {
                               return i % 3 ? std::numeric_limits<float>::quiet_NaN()
                                            : std::numeric_limits<float>::infinity();
                             })},
  };
  for (const TCas& c : cas) {
    const auto detecteur = CreerDetecteurNotes(F);
    EXPECT_TRUE(Ecouter(*detecteur, c.Signal).empty()) << c.Nom;
    EXPECT_TRUE(std::isfinite(detecteur->Niveau()) && detecteur->Niveau() <= 1.0f) << c.Nom;
  }
}

// While the program plays, and for 150 ms after, nothing is answered; a note struck later is.
TEST_F(DetectionTest, NothingIsHeardWhileInhibited) {
  constexpr int F = 44100;
  const auto detecteur = CreerDetecteurNotes(F);
  std::vector<float> piste;
  Ajouter(piste, Atelier().Note(25), 0);  // the program's own note
  detecteur->Inhiber();
  EXPECT_TRUE(
      Ecouter(*detecteur, std::vector<float>(piste.begin(), piste.begin() + F / 2)).empty());
  detecteur->Liberer();
  // Struck 100 ms after the release: inside the guard.
  std::vector<float> suite(piste.begin() + F / 2, piste.begin() + F / 2 + F / 10);
  Ajouter(suite, Atelier().Note(13), suite.size());
  suite.resize(suite.size() + F / 2);
  EXPECT_TRUE(Ecouter(*detecteur, suite).empty());
  // Struck well after.
  const auto notes = Ecouter(*detecteur, Atelier().Note(30));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].Note, 30);
}

// The same playing at the capture rates a desktop offers.
TEST_F(DetectionTest, OtherSampleRates) {
  for (const int frequence : {48000, 22050}) {
    // Resampled from 44.1 kHz: a note then sounds at its pitch at the new rate.
    const double cents = 1200.0 * std::log2(44100.0 / frequence);
    std::vector<float> piste;
    for (const TNumeroNote note : {1, 13, 25, 37})
      Ajouter(piste, Reechantillonner(Atelier().Note(note), cents), piste.size() + 4410);
    std::vector<TNumeroNote> entendues;
    for (const TNoteEntendue& n : Ecouter(piste, frequence)) entendues.push_back(n.Note);
    EXPECT_EQ(entendues, (std::vector<TNumeroNote>{1, 13, 25, 37})) << frequence;
  }
}
