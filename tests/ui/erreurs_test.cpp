// An exception out of a handler is shown and the program goes on; one out of start-up is shown
// once, with no window left, and the exit code stays 0.

#include <QGroupBox>
#include <QTimer>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "fenetre_fixture.h"
#include "ui/demarrage.h"

TEST_F(FenetreTest, ExceptionInAHandlerIsShownAndTheWindowGoesOn) {
  Cliquer("ButtonNbNotes");
  Cliquer("Button_nouvellenote");
  Cliquer("Button_question");
  pendantLecture = [](TNumeroNote, TModeLecture mode, const TPendantAttente&) {
    if (mode == mlAsynchrone) throw std::runtime_error("carte son absente");
  };
  Cliquer("Button14");
  EXPECT_EQ(PrendreErreurs(), std::vector<QString>{u"carte son absente"_qs});
  EXPECT_TRUE(form->isVisible());

  Cliquer("ButtonVoir");
  EXPECT_EQ(Bouton("ButtonVoir")->text(), u"Voir"_qs);
}

TEST_F(FenetreTest, ExceptionDuringPlaybackLeavesInputWorking) {
  Cliquer("ButtonNbNotes");
  Cliquer("Button_nouvellenote");
  pendantLecture = [](TNumeroNote, TModeLecture, const TPendantAttente&) {
    throw std::runtime_error("lecture impossible");
  };
  Cliquer("Button_question");
  EXPECT_EQ(PrendreErreurs(), std::vector<QString>{u"lecture impossible"_qs});
  pendantLecture = nullptr;
  Cliquer("ButtonVoir");
  EXPECT_EQ(Bouton("ButtonVoir")->text(), u"Voir"_qs);
}

namespace {
// The program's own loop, ended with a failure if it is still running after 20 s.
int LancerBorne(TApplication& application, const TFabriqueFenetre& creerFenetre) {
  QTimer garde;
  garde.setSingleShot(true);
  QObject::connect(&garde, &QTimer::timeout, [] {
    ADD_FAILURE() << "the program's loop did not end within 20 s";
    QCoreApplication::exit(1);
  });
  garde.start(std::chrono::seconds(20));
  return LancerVelmora(application, creerFenetre);
}

// Where start-up fails: before the window exists, inside its constructor once it has set Form1
// (its destructor never runs), or once it is built.
enum class TEchecDemarrage { AvantFenetre, DansConstructeur, ApresFenetre };

TJoueurMuet JoueurMuet;

// Fails from inside TForm1's own constructor, after every control is built.
class TFenetreEnEchec : public TForm1 {
  Q_OBJECT

 public:
  explicit TFenetreEnEchec(TExercice& exercice)
      : TForm1(exercice, JoueurMuet, nullptr, [] {
          EXPECT_NE(Form1, nullptr);
          throw std::runtime_error("fenêtre impossible");
        }) {}
};
}  // namespace

TEST_F(FenetreTest, ExceptionAtStartUpShowsOneMessageAndNoWindow) {
  form.reset();
  TExercice exerciceDemarrage;
  for (const auto& [nom, echec] : {std::pair{"before the window", TEchecDemarrage::AvantFenetre},
                                   {"inside its constructor", TEchecDemarrage::DansConstructeur},
                                   {"once it is built", TEchecDemarrage::ApresFenetre}}) {
    SCOPED_TRACE(nom);
    // Captured through a copy: clang before 16 cannot capture a structured binding.
    const int code = LancerBorne(*Application(), [&, echec = echec]() -> std::unique_ptr<TForm1> {
      if (echec == TEchecDemarrage::DansConstructeur) {
        return std::make_unique<TFenetreEnEchec>(exerciceDemarrage);
      }
      if (echec == TEchecDemarrage::ApresFenetre) {
        auto fenetre = std::make_unique<TForm1>(exerciceDemarrage, joueur);
        EXPECT_EQ(Form1, fenetre.get());
      }
      throw std::runtime_error("fenêtre impossible");
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(PrendreErreurs(), std::vector<QString>{u"fenêtre impossible"_qs});
    EXPECT_EQ(Form1, nullptr);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
  }
}

TEST_F(FenetreTest, RunEndsWithCodeZeroWhenTheWindowCloses) {
  form.reset();
  TExercice exerciceProgramme;
  TForm1* creee = nullptr;
  const int code = LancerBorne(*Application(), [&] {
    auto fenetre = std::make_unique<TForm1>(exerciceProgramme, joueur);
    creee = fenetre.get();
    QMetaObject::invokeMethod(
        fenetre.get(), [f = fenetre.get()] { f->Quitter1Click(); }, Qt::QueuedConnection);
    return fenetre;
  });
  EXPECT_EQ(code, 0);
  EXPECT_NE(creee, nullptr);
  EXPECT_EQ(Form1, nullptr);
}

#include "erreurs_test.moc"
