// The window with the real player: when no sound can be heard the exercise goes on, and a close
// request made while the sequence plays halts it and ends the program.

#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <optional>

#include "fenetre_fixture.h"
#include "fenetre_joueur_reel.h"
#include "journal_son.h"
#include "sound/diagnostic_son.h"
#include "ui/accessibilite.h"
#include "ui/demarrage.h"
#include "ui/diagnostic_qt.h"

namespace {
constexpr std::size_t FramesNote = 441;  // 10 ms

struct TCasSansSon {
  const char* Nom;
  bool AvecFichiers;  // every note's file in the current directory
  bool AvecPeripherique;
  const char* Journal;  // how the one line told to a developer starts
  const char* Phrase;   // what the window says of it
  friend void PrintTo(const TCasSansSon& cas, std::ostream* flux) { *flux << cas.Nom; }
};

// Without files, there is no sound folder anywhere: the current directory is empty and there is
// no fallback.
class SansSonTest : public AvecJoueurReel<>, public testing::WithParamInterface<TCasSansSon> {
 protected:
  void PreparerSons() override {
    if (GetParam().AvecFichiers) EcrireToutesLesNotes(FramesNote);
    if (!GetParam().AvecPeripherique) ::setenv("SDL_AUDIODRIVER", "velmora-aucun", 1);
    RemplacerDiagnosticSon(&diagnostic);
    diagnostic.Avertir = [this](TCauseSilence cause) { form->SignalerSilence(cause); };
  }
  void TearDown() override {
    AvecJoueurReel::TearDown();
    RemplacerDiagnosticSon(nullptr);
  }

  TDiagnosticQt diagnostic;
  TJournalSon journal;
};

TEST_P(SansSonTest, ListeningEndsWithTheFretboardOpenAndClicksAreStillJudged) {
  Valider("3");
  Cliquer("Button_nouvellenote");
  Cliquer("Button_question");
  EXPECT_EQ(appels.size(), 3u);
  for (QPushButton* b : form->Manche) ASSERT_TRUE(b->isEnabled());
  // Said once, beside the menu and to a screen reader.
  const QString phrase = QString::fromUtf8(GetParam().Phrase);
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->LabelProgres->text() == phrase; }, 5000))
      << form->LabelProgres->text().toStdString();
  EXPECT_TRUE(form->LabelProgres->isVisible());
  EXPECT_LE(QFontMetrics(form->LabelProgres->font()).horizontalAdvance(phrase),
            form->LabelProgres->contentsRect().width());
  EXPECT_EQ(form->AnnonceVerdict->accessibleName(), phrase);

  // The clock stands at 0: 14, 7, 29 were drawn.
  Cliquer("Button14");
  Cliquer("Button8");
  EXPECT_EQ(VerdictsVisibles(), "1O 2N");
  Cliquer("Button29");
  Cliquer("Button29");  // opens a new attempt: wrong at position 1
  EXPECT_EQ(VerdictsVisibles(), "1N");
  EXPECT_TRUE(erreurs.empty());
  EXPECT_TRUE(SegmentsSonores(sortie->Enregistrement()).empty());
  ASSERT_EQ(journal.Lignes.size(), 1u);
  EXPECT_TRUE(journal.Lignes[0].startsWith(QLatin1StringView(GetParam().Journal)))
      << journal.Lignes[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cas, SansSonTest,
    testing::Values(TCasSansSon{"NoSoundFolder", false, true, "sound file not found: 14_",
                                "Aucun son : une note est introuvable."},
                    TCasSansSon{"NoAudioDevice", true, false,
                                "no audio device: Audio target 'velmora-aucun'",
                                "Aucun son : aucun serveur de son ne répond."}),
    [](const auto& cas) { return std::string(cas.param.Nom); });

// The program's own start-up, from the creation of the window to the end of its loop, with the
// close box used while "Ecouter" plays ten notes of two seconds each.
TEST(FermetureTest, CloseDuringPlaybackHaltsTheSequenceAndEndsTheLoopWithCodeZero) {
  const TSortieEnregistree sortie;
  constexpr std::size_t FramesLongues = 200 * FramesNote;  // 2 s
  EcrireToutesLesNotes(FramesLongues);
  TExercice exercice{[] { return std::int64_t{0}; }};
  auto* application = qobject_cast<TApplication*>(qApp);
  application->DefinirAfficheurErreur([](const QString& message) {
    ADD_FAILURE() << "unexpected error: " << message.toStdString();
  });

  // The SDL player, asking for the window to close while the first note of the sequence plays.
  struct TJoueurFermant final : TJoueurNotes {
    void JouerNote(TNumeroNote note, TModeLecture mode, const TPendantAttente& attente) override {
      if (mode == mlSynchrone && NotesFinies == 0) {
        // Queued now, so that it is handled while the first note plays.
        QTimer::singleShot(0, [this] {
          FiniesALaDemande = NotesFinies;
          Form1->windowHandle()->close();
        });
      }
      Sdl.JouerNote(note, mode, attente);
      if (mode == mlSynchrone) ++NotesFinies;
    }
    void Arreter() override { Sdl.Arreter(); }
    TJoueurSdl Sdl;
    int NotesFinies = 0;
    std::optional<int> FiniesALaDemande;
  } joueur;
  std::optional<int> finiesALaFermeture;

  QObject contexte;
  QObject::connect(application, &QGuiApplication::lastWindowClosed, &contexte,
                   [&] { finiesALaFermeture = joueur.NotesFinies; });
  QTimer::singleShot(0, &contexte, [] {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    Form1->EditLongueurSequence->setText(u"10"_qs);
    QTest::mouseClick(Form1->ButtonNbNotes, Qt::LeftButton);
    QTest::mouseClick(Form1->Button_nouvellenote, Qt::LeftButton);
    QTest::mouseClick(Form1->Button_question, Qt::LeftButton);
  });
  // Should the held request be lost, the loop would never end.
  QTimer garde;
  garde.setSingleShot(true);
  QObject::connect(&garde, &QTimer::timeout, &contexte, [] {
    ADD_FAILURE() << "the window never closed";
    if (Form1) Form1->close();
    // A window that ignores its close must not hold the loop either.
    QCoreApplication::exit(1);
  });
  garde.start(std::chrono::seconds(60));

  const int code =
      LancerVelmora(*application, [&] { return std::make_unique<TForm1>(exercice, joueur); });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(joueur.FiniesALaDemande, 0);
  // The first note halted, and no other played.
  EXPECT_EQ(finiesALaFermeture, 1);
  EXPECT_EQ(joueur.NotesFinies, 1);
  EXPECT_EQ(Form1, nullptr);
  std::size_t frames = 0;
  for (const TSegment& s : SegmentsSonores(sortie.Enregistrement())) frames += s.Longueur;
  EXPECT_LT(frames, FramesLongues);
}
}  // namespace
