// An exception out of a handler is shown and the program goes on; one out of start-up is shown
// once, with no window left, and the exit code stays 0.

#include <QGroupBox>
#include <stdexcept>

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
  EXPECT_EQ(erreurs, std::vector<QString>{u"carte son absente"_qs});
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
  EXPECT_EQ(erreurs.size(), 1u);
  pendantLecture = nullptr;
  Cliquer("ButtonVoir");
  EXPECT_EQ(Bouton("ButtonVoir")->text(), u"Voir"_qs);
}

TEST_F(FenetreTest, ExceptionAtStartUpShowsOneMessageAndNoWindow) {
  form.reset();
  TExercice exerciceDemarrage;
  for (const bool apresConstruction : {false, true}) {
    erreurs.clear();
    const int code = LancerVelmora(*Application(), [&]() -> std::unique_ptr<TForm1> {
      if (apresConstruction) {
        auto fenetre = std::make_unique<TForm1>(exerciceDemarrage, joueur);
        EXPECT_EQ(Form1, fenetre.get());
      }
      throw std::runtime_error("fenêtre impossible");
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(erreurs, std::vector<QString>{u"fenêtre impossible"_qs});
    EXPECT_EQ(Form1, nullptr);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
  }
}

TEST_F(FenetreTest, RunEndsWithCodeZeroWhenTheWindowCloses) {
  form.reset();
  TExercice exerciceProgramme;
  TForm1* creee = nullptr;
  const int code = LancerVelmora(*Application(), [&] {
    auto fenetre = std::make_unique<TForm1>(exerciceProgramme, joueur);
    creee = fenetre.get();
    QMetaObject::invokeMethod(
        fenetre.get(), [f = fenetre.get()] { f->Quitter1Click(); }, Qt::QueuedConnection);
    return fenetre;
  });
  EXPECT_EQ(code, 0);
  EXPECT_NE(creee, nullptr);
  EXPECT_EQ(Form1, nullptr);
  EXPECT_TRUE(erreurs.empty());
}
