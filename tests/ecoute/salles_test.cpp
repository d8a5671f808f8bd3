// The note detector on guitars and rooms it was not tuned on: held-out string-model voices heard
// through rooms, microphones, noise and input levels, and strikes it cannot be sure of.

#include <gtest/gtest.h>

#include <cmath>

#include "banc_ecoute.h"
#include "ecoute/detecteur_notes.h"
#include "ecoute/note_proche.h"

namespace {
constexpr int Frequence = 44100;
constexpr std::size_t Bloc = 441;

struct TEcoute {
  std::vector<TEntendu> Reponses;
  int Incertaines = 0;
};

TEcoute Ecouter(const std::vector<float>& signal) {
  const auto detecteur = CreerDetecteurNotes(Frequence);
  TEcoute ecoute;
  for (std::size_t i = 0; i < signal.size(); i += Bloc) {
    for (const TNoteEntendue& n :
         detecteur->Analyser(std::span(signal).subspan(i, std::min(Bloc, signal.size() - i)))) {
      if (n.Incertaine)
        ++ecoute.Incertaines;
      else
        ecoute.Reponses.push_back({n.Note, n.Instant});
    }
  }
  return ecoute;
}

// Two held-out guitars, a steel and a nylon-like one, built once.
const std::vector<TAtelierGuitare>& Guitares() {
  static const std::vector<TAtelierGuitare> guitares = [] {
    std::vector<TAtelierGuitare> g;
    for (const std::uint32_t graine : {2u, 6u}) g.push_back(AtelierVoix(VoixTiree(graine)));
    return g;
  }();
  return guitares;
}

// The share of right answers a playing is held to, and of answers with another note (a red the
// player did not earn); measured on the whole held-out half, less a margin for this sample.
struct TBandeJeu {
  TDifficulte Difficulte;
  TJeu Jeu;
  double JustesMin;
  double FaussesMax;
};
const TBandeJeu Bandes[] = {
    {TDifficulte::Ordinaire, TJeu::Separees, 0.98, 0.005},
    {TDifficulte::Ordinaire, TJeu::Repincees, 0.98, 0.005},
    {TDifficulte::Ordinaire, TJeu::Sonner250, 0.90, 0.035},
    {TDifficulte::Ordinaire, TJeu::Sonner400, 0.93, 0.025},
    {TDifficulte::Difficile, TJeu::Separees, 0.92, 0.015},
};
}  // namespace

// Each playing through each microphone, in rooms drawn for its class: right and wrong answers
// within their bands, no note answered twice.
TEST(SallesTest, HeldOutGuitarsInRoomsWithinTheirBands) {
  for (const TBandeJeu& bande : Bandes) {
    TScore total;
    for (std::size_t g = 0; g < Guitares().size(); ++g) {
      ASSERT_TRUE(Guitares()[g].Complet());
      for (const TMicro micro : TousLesMicros) {
        const auto graine = static_cast<std::uint32_t>(
            9000 + 100 * g + 10 * static_cast<int>(micro) + static_cast<int>(bande.Jeu));
        const TEnregistrement e =
            Entendre(Jouer(Guitares()[g], bande.Jeu, graine),
                     ConditionsTirees(bande.Difficulte, micro, TMoitie::Reserve, graine));
        const TScore s = Evaluer(e, Ecouter(e.Echantillons).Reponses);
        SCOPED_TRACE(e.Nom + ":" + s.Detail);
        if (bande.Difficulte == TDifficulte::Ordinaire) {
          EXPECT_EQ(s.EnTrop, 0);
        }
        total.Pincements += s.Pincements;
        total.Justes += s.Justes;
        total.Fausses += s.Fausses;
      }
    }
    SCOPED_TRACE(std::string(NomDifficulte(bande.Difficulte)) + ", " + NomJeu(bande.Jeu));
    EXPECT_GE(total.Justes, bande.JustesMin * total.Pincements);
    EXPECT_LE(total.Fausses, bande.FaussesMax * total.Pincements);
  }
}

// Guitars whose fundamental is far weaker or far stronger than their second partial, heard in a
// room through a flat input and a webcam's: no note an octave or a twelfth off. Without the
// octave decision, these read low strings an octave or a twelfth high.
TEST(SallesTest, LowStringsAreNeverAnOctaveOff) {
  struct TCas {
    std::uint32_t Voix;
    double FondamentalDb;
    TMicro Micro;
  };
  const TCas cas[] = {
      {12, -20.0, TMicro::Plat},   {12, -20.0, TMicro::Webcam}, {18, -20.0, TMicro::Plat},
      {18, -20.0, TMicro::Webcam}, {20, -20.0, TMicro::Plat},   {20, 6.0, TMicro::Plat},
  };
  for (const TCas& c : cas) {
    TVoix voix = VoixTiree(c.Voix);
    voix.FondamentalDb = c.FondamentalDb;
    TConditions conditions;
    conditions.Salle = {0.45, 3.0, 77};
    conditions.Micro = c.Micro;
    const TEnregistrement e = Entendre(Jouer(AtelierVoix(voix), TJeu::Separees, 5), conditions);
    const TScore s = Evaluer(e, Ecouter(e.Echantillons).Reponses);
    SCOPED_TRACE(e.Nom + ":" + s.Detail);
    EXPECT_EQ(s.Fausses, 0);
  }
}

namespace {
std::vector<float> Ambigu(TNumeroNote note, double impairs) {
  std::vector<float> son(Frequence / 5, 0.0f);
  Ajouter(son, PincementAmbigu(note, impairs), son.size());
  return son;
}
}  // namespace

// A pluck that could be either of two octaves is said unsure, and not answered; one clearly of
// either is answered as that note.
TEST(SallesTest, AnUnclearPluckIsUnsureNotAnswered) {
  for (const TNumeroNote note : {8, 13, 20}) {
    const TEcoute ambigu = Ecouter(Ambigu(note, 0.12));
    EXPECT_TRUE(ambigu.Reponses.empty()) << note << " answered " << ambigu.Reponses[0].Note;
    EXPECT_EQ(ambigu.Incertaines, 1) << note;
    const TEcoute net = Ecouter(Ambigu(note, 1.0));
    ASSERT_EQ(net.Reponses.size(), 1u) << note;
    EXPECT_EQ(net.Reponses[0].Note, note);
    const TEcoute octave = Ecouter(Ambigu(note, 0.0));
    ASSERT_EQ(octave.Reponses.size(), 1u) << note;
    EXPECT_EQ(octave.Reponses[0].Note, note + 12);
  }
}

// A note struck an octave or a twelfth above one still ringing lays its partials on the ringing
// note's: it is answered as itself, not as the ringing note struck again.
TEST(SallesTest, ANoteAboveTheRingingOneIsNotItStruckAgain) {
  int fausses = 0, paires = 0;
  for (std::size_t g = 0; g < Guitares().size(); ++g) {
    for (TNumeroNote bas = 1; bas + 19 <= NotePlusAigue; bas += 3) {
      for (const int intervalle : {12, 19}) {
        std::vector<float> son(Frequence / 5, 0.0f);
        const std::size_t debut = son.size();
        Ajouter(son, Guitares()[g].Note(bas), debut);
        Ajouter(son, Guitares()[g].Note(bas + intervalle), debut + Frequence / 4);
        std::vector<TNumeroNote> notes;
        for (const TEntendu& e : Ecouter(son).Reponses) notes.push_back(e.Note);
        ++paires;
        if (notes.size() == 2 && notes[1] != bas + intervalle) ++fausses;
        EXPECT_NE(notes.size() == 2 ? notes[1] : 0, bas)
            << Guitares()[g].Nom() << ": " << bas << " then " << bas + intervalle;
      }
    }
  }
  EXPECT_LE(fausses, paires / 20);
}
