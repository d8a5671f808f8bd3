// Long runs of the window's two busiest actions: every verdict stays right and the heap stays
// where it was once the run has warmed up.

#include <algorithm>
#include <cstdint>

#include "fenetre_fixture.h"
#include "fenetre_joueur_reel.h"
#include "octets_tas.h"

namespace {
// Allowed growth of the heap over a whole run after its warm-up: far below what one leaked
// object per click or per note would add (a QObject alone takes over 100 bytes). The tests run
// with glibc's per-thread cache of freed blocks off (see CMakeLists.txt): the blocks it holds
// count as in use and would blur the figure by tens of kilobytes.
constexpr std::int64_t CroissanceTasMax = 64 * 1024;
// The same for each half of the clicks after the warm-up. On a busy machine Qt's own caches,
// kept by time rather than by use, may grow once in a run by up to about 80 kB; a leak grows in
// both halves alike (16 bytes a click is 72 kB a half).
constexpr std::int64_t CroissanceDemiTasMax = 32 * 1024;

std::int64_t CroissanceTas(std::size_t avant) {
  return static_cast<std::int64_t>(OctetsTas()) - static_cast<std::int64_t>(avant);
}

class EnduranceTest : public FenetreTest {
 protected:
  // Verdict shown at each position: 'O' green, 'N' red, '-' none; read from the label arrays,
  // fast enough to check after every one of thousands of clicks.
  std::string Verdicts() const {
    std::string verdicts;
    for (std::size_t i = 0; i < LongueurSequenceMax; ++i) {
      const bool juste = form->LabelsJustes[i]->isVisibleTo(form->GroupBoxBonneReponse);
      const bool faux = form->LabelsFaux[i]->isVisibleTo(form->GroupBoxBonneReponse);
      verdicts += juste && faux ? '!' : juste ? 'O' : faux ? 'N' : '-';
    }
    return verdicts;
  }

  bool MancheActive() const {
    return std::all_of(form->Manche.begin(), form->Manche.end(),
                       [](const QPushButton* b) { return b->isEnabled(); });
  }

  // Index in Manche of the k-th button, cycling, among those of `note`.
  static std::size_t BoutonDeLaNote(TNumeroNote note, std::size_t k) {
    std::vector<std::size_t> boutons;
    for (std::size_t i = 0; i < BoutonsManche.size(); ++i) {
      if (BoutonsManche[i].Note == note) boutons.push_back(i);
    }
    return boutons.at(k % boutons.size());
  }
};

TEST_F(EnduranceTest, TenThousandClicksAreEachJudgedRightAndLeakNothing) {
  constexpr int Clics = 10'000;
  constexpr int Echauffement = 1'000;
  appels.reserve(Clics + LongueurSequenceMax);  // the recorder's own growth is not the window's

  Valider("10");
  Cliquer("Button_nouvellenote");
  Cliquer("Button_question");
  // The sequence as the window asked for it to be heard, judged here without TExercice.
  ASSERT_EQ(appels.size(), 10u);
  std::vector<TNumeroNote> sequence;
  for (const TAppelJoueur& appel : appels) sequence.push_back(appel.note);

  std::string attendu;
  std::uint32_t alea = 12345;
  constexpr int Milieu = (Echauffement + Clics) / 2;
  std::size_t tasApresEchauffement = 0, tasAuMilieu = 0;
  for (int k = 0; k < Clics; ++k) {
    if (k == Echauffement) tasApresEchauffement = OctetsTas();
    if (k == Milieu) tasAuMilieu = OctetsTas();
    const auto rang = static_cast<std::size_t>(k % 10);
    // The answer after the last position opens a new attempt and clears the verdicts.
    if (rang == 0) attendu.assign(10, '-');
    alea = alea * 1103515245u + 12345u;
    // About half right, from any of the note's buttons; otherwise any button at all.
    const std::size_t bouton = (alea >> 30) & 1u ? BoutonDeLaNote(sequence[rang], alea >> 16)
                                                 : (alea >> 16) % BoutonsManche.size();
    Cliquer(form->Manche[bouton]);
    attendu[rang] = BoutonsManche[bouton].Note == sequence[rang] ? 'O' : 'N';
    ASSERT_EQ(Verdicts(), attendu) << "click " << k << " on " << BoutonsManche[bouton].Nom;
    ASSERT_EQ(appels.back(), (TAppelJoueur{BoutonsManche[bouton].Note, mlAsynchrone, false}));
    // As between two clicks of a user: what the click queued (repaints) is handled.
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(appels.size(), 10u + Clics);
  const std::int64_t premiere =
      static_cast<std::int64_t>(tasAuMilieu) - static_cast<std::int64_t>(tasApresEchauffement);
  const std::int64_t seconde = CroissanceTas(tasAuMilieu);
  EXPECT_LT(std::min(premiere, seconde), CroissanceDemiTasMax)
      << "first half " << premiere << " bytes, second half " << seconde;
}

// The real player on a recording device, with sounds of a few milliseconds.
class EcouteReelleTest : public AvecJoueurReel<EnduranceTest> {
 protected:
  static constexpr std::size_t FramesNote = 132;  // 3 ms

  void PreparerSons() override { EcrireToutesLesNotes(FramesNote); }
};

// Runs of one value, silences between them ignored: two equal notes in a row may or may not
// reach the device back to back.
std::vector<std::pair<std::int16_t, std::size_t>> Suites(const std::vector<TSegment>& segments) {
  std::vector<std::pair<std::int16_t, std::size_t>> suites;
  for (const TSegment& s : segments) {
    if (!suites.empty() && suites.back().first == s.Valeur) {
      suites.back().second += s.Longueur;
    } else {
      suites.emplace_back(s.Valeur, s.Longueur);
    }
  }
  return suites;
}

TEST_F(EcouteReelleTest, HundredListeningsOfTenShortNotesPlayWholeAndLeaveTheExerciseRight) {
  constexpr int Ecoutes = 100;
  constexpr int Echauffement = 10;
  appels.reserve(Ecoutes * LongueurSequenceMax + LongueurSequenceMax);
  Valider("10");
  Cliquer("Button_nouvellenote");
  std::vector<TNumeroNote> sequence;
  for (int k = 1; k <= 10; ++k) sequence.push_back(exercice.Sequence(k));

  std::size_t tasApresEchauffement = 0;
  for (int e = 0; e < Ecoutes; ++e) {
    if (e == Echauffement) tasApresEchauffement = OctetsTas();
    Cliquer("Button_question");
    ASSERT_TRUE(MancheActive()) << "listening " << e;
    ASSERT_EQ(Verdicts(), "----------") << "listening " << e;
    QCoreApplication::processEvents();
  }
  EXPECT_LT(CroissanceTas(tasApresEchauffement), CroissanceTasMax);
  ASSERT_EQ(appels.size(), std::size_t{Ecoutes} * 10);

  // Every note of every listening reached the device whole and in order.
  std::vector<TSegment> attendus;
  for (int e = 0; e < Ecoutes; ++e) {
    for (const TNumeroNote note : sequence) attendus.push_back({ValeurNote(note), 0, FramesNote});
  }
  EXPECT_EQ(Suites(SegmentsSonores(sortie->Enregistrement())), Suites(attendus));

  // Then the answers: right but for positions 3 and 8.
  std::string attendu;
  for (std::size_t rang = 0; rang < sequence.size(); ++rang) {
    const bool juste = rang != 2 && rang != 7;
    const TNumeroNote note = juste ? sequence[rang] : sequence[rang] % NombreNotes + 1;
    Cliquer(form->Manche[BoutonDeLaNote(note, rang)]);
    attendu += juste ? 'O' : 'N';
  }
  EXPECT_EQ(Verdicts(), attendu);
}
}  // namespace
