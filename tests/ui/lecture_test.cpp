// "Ecouter": the sequence is asked for in order, each note to its end, while the window stays
// painted but takes no input, and a close request waits for the last note.

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QWindow>

#include "fenetre_fixture.h"
#include "ui/liste_clic.h"

class LectureTest : public FenetreTest {
 protected:
  void SetUp() override {
    FenetreTest::SetUp();
    Valider("3");
    Cliquer("Button_nouvellenote");
    appels.clear();
  }
};

TEST_F(LectureTest, PlaysTheSequenceInOrderEachNoteToItsEnd) {
  form->LabelsFaux[1]->setVisible(true);
  std::vector<bool> mancheActive;
  pendantLecture = [&](TNumeroNote, TModeLecture, const TPendantAttente&) {
    mancheActive.push_back(Bouton("Button1")->isEnabled());
    EXPECT_EQ(VerdictsVisibles(), "");
  };
  Cliquer("Button_question");
  EXPECT_EQ(appels, (std::vector<TAppelJoueur>{
                        {14, mlSynchrone, true}, {7, mlSynchrone, true}, {29, mlSynchrone, true}}));
  EXPECT_EQ(mancheActive, (std::vector<bool>{false, false, false}));
  for (QPushButton* b : form->Manche) EXPECT_TRUE(b->isEnabled());
  EXPECT_TRUE(Bouton("Button_question")->isEnabled());
  EXPECT_TRUE(Bouton("Button_nouvellenote")->isEnabled());
}

TEST_F(LectureTest, WindowKeepsHandlingItsOwnEventsWhileANotePlays) {
  int peintures = 0;
  struct CompteurPeintures : QObject {
    int* compte;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++*compte;
      return false;
    }
  } compteur;
  compteur.compte = &peintures;
  QPushButton* bouton = Bouton("Button1");
  bouton->installEventFilter(&compteur);

  bool minuterie = false;
  pendantLecture = [&](TNumeroNote note, TModeLecture, const TPendantAttente& attente) {
    if (note != 14) return;
    QTimer::singleShot(0, [&] { minuterie = true; });
    bouton->update();
    attente();
  };
  Cliquer("Button_question");
  EXPECT_TRUE(minuterie);
  EXPECT_GE(peintures, 1);
}

TEST_F(LectureTest, InputDuringPlaybackIsDropped) {
  QPushButton* voir = Bouton("ButtonVoir");
  auto* edit = Trouver<QLineEdit>("EditLongueurSequence");
  pendantLecture = [&](TNumeroNote note, TModeLecture, const TPendantAttente& attente) {
    if (note != 14) return;
    Cliquer(voir);
    Cliquer("ButtonNbNotes");
    Cliquer("Button_nouvellenote");
    CliquerElement(Trouver<QListWidget>("ListBoxFin"), 0);
    QTest::keyClick(edit, Qt::Key_5);
    QTest::keyClick(form.get(), Qt::Key_O, Qt::AltModifier);
    attente();
  };
  Cliquer("Button_question");
  EXPECT_EQ(appels.size(), 3u);
  EXPECT_EQ(voir->text(), u"Cacher"_qs);
  EXPECT_TRUE(form->GroupBoxBonneReponse->isVisible());
  EXPECT_EQ(edit->text(), u"3"_qs);
  EXPECT_EQ(Trouver<QListWidget>("ListBoxFin")->currentRow(), 5);
  EXPECT_FALSE(form->Option1->isVisible());
  EXPECT_TRUE(Bouton("Button_question")->isEnabled());
  EXPECT_TRUE(Bouton("Button14")->isEnabled());

  // Afterwards the window answers again.
  Cliquer(voir);
  EXPECT_EQ(voir->text(), u"Voir"_qs);
}

// A request to close, by the close box or by "Quitter", halts the note sounding and the rest of the
// sequence; the window closes once the handler has returned, not in the middle of it.
TEST_F(LectureTest, CloseRequestHaltsTheSequence) {
  for (const bool quitter : {false, true}) {
    SCOPED_TRACE(quitter ? "Quitter" : "close box");
    if (quitter) {
      // A window afresh, the first one closed.
      form = std::make_unique<TForm1>(exercice, joueur);
      form->show();
      QApplication::setActiveWindow(form.get());
      ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
      Valider("3");
      Cliquer("Button_nouvellenote");
    }
    appels.clear();
    joueur.Arrets = 0;
    std::vector<bool> visible;
    pendantLecture = [&](TNumeroNote note, TModeLecture, const TPendantAttente& attente) {
      if (note == 14) {
        if (quitter)
          form->Quitter1->trigger();
        else
          form->windowHandle()->close();
      }
      attente();
      visible.push_back(form->isVisible());
    };
    Cliquer("Button_question");
    EXPECT_EQ(appels.size(), 1u);
    EXPECT_EQ(visible, std::vector<bool>{true});
    EXPECT_GE(joueur.Arrets, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }));
    pendantLecture = nullptr;
  }
}

// A screen reader acts through accessibility actions, which no input filter sees: pressed during
// the playback, the buttons and a list entry change nothing, then or later.
TEST_F(LectureTest, AccessibilityActionsDuringPlaybackChangeNothing) {
  pendantLecture = [&](TNumeroNote note, TModeLecture mode, const TPendantAttente& attente) {
    if (note != 14 || mode != mlSynchrone) return;
    for (const char* nom : {"ButtonNbNotes", "Button_nouvellenote", "Button_question", "ButtonVoir",
                            "ButtonEffacer"}) {
      QAccessibleActionInterface* actions =
          QAccessible::queryAccessibleInterface(Bouton(nom))->actionInterface();
      ASSERT_NE(actions, nullptr) << nom;
      ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
      actions->doAction(QAccessibleActionInterface::pressAction());
    }
    QAccessibleInterface* entree =
        QAccessible::queryAccessibleInterface(form->ListBoxFin)->child(0);
    entree->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    attente();
  };
  Cliquer("Button_question");
  // Qt's own press action clicks 100 ms later: long enough for one to land.
  QTest::qWait(300);
  EXPECT_EQ(appels.size(), 3u);
  EXPECT_EQ(Bouton("ButtonVoir")->text(), u"Cacher"_qs);
  EXPECT_TRUE(Bouton("Button_question")->isEnabled());
  for (QPushButton* b : form->Manche) ASSERT_TRUE(b->isEnabled());
  EXPECT_EQ(form->ListBoxFin->currentRow(), 5);
  EXPECT_EQ(form->ListBoxFin->selectedItems().size(), 1);
  EXPECT_EQ(exercice.NoteFin(), 37);
  // The first answer is judged at position 1: no press restarted or cleared anything.
  Cliquer("Button14");
  EXPECT_EQ(VerdictsVisibles(), "1O");
}

// The checkable menu entries are refused like every handler while the sequence plays: the check
// mark goes back and nothing changes; afterwards they work.
TEST_F(LectureTest, CheckableEntriesWaitForTheEndOfThePlayback) {
  for (QAction* entree : {form->Manchedegaucher1, form->Repondreguitare1}) {
    SCOPED_TRACE(entree->objectName().toStdString());
    const QRect place = Bouton("Button25")->geometry();
    const QString micro = form->IndicateurMicro->accessibleName();
    appels.clear();
    pendantLecture = [&](TNumeroNote note, TModeLecture mode, const TPendantAttente& attente) {
      if (note != 14 || mode != mlSynchrone) return;
      entree->trigger();
      attente();
    };
    Cliquer("Button_question");
    EXPECT_EQ(appels.size(), 3u);
    EXPECT_FALSE(entree->isChecked());
    EXPECT_EQ(Bouton("Button25")->geometry(), place);
    EXPECT_EQ(form->IndicateurMicro->accessibleName(), micro);
    pendantLecture = nullptr;
    entree->trigger();
    EXPECT_TRUE(entree->isChecked());
    entree->trigger();
    EXPECT_FALSE(entree->isChecked());
  }
}
