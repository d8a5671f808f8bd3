// The keyboard: arrow keys on the fretboard's grid, and a focus that shows on every control.

#include <QMenuBar>
#include <QScrollArea>

#include "contraste.h"
#include "fenetre_fixture.h"
#include "ui/cadre_focus.h"

TEST_F(FenetreTest, ArrowKeysWalkTheFretboardGridAndStopAtItsEdges) {
  form->ActiverManche(true);
  Bouton("Button25")->setFocus();  // string 1, fret 0
  struct Cas {
    Qt::Key touche;
    const char* focus;
  };
  const Cas cas[] = {
      {Qt::Key_Up, "Button25"},     // top edge
      {Qt::Key_Left, "Button25"},   // left edge
      {Qt::Key_Down, "Button20"},   // string 2, fret 0
      {Qt::Key_Right, "Button21"},  // string 2, fret 1
      {Qt::Key_Down, "Button17"},   // string 3, fret 1
      {Qt::Key_Up, "Button21"},    {Qt::Key_Up, "Button26"},   {Qt::Key_Down, "Button21"},
      {Qt::Key_Down, "Button17"},  {Qt::Key_Down, "Button12"}, {Qt::Key_Down, "Button7"},
      {Qt::Key_Down, "Button2"},  // string 6, fret 1
      {Qt::Key_Down, "Button2"},  // bottom edge
  };
  for (const Cas& c : cas) {
    QTest::keyClick(QApplication::focusWidget(), c.touche);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.focus);
  }
  Bouton("Button13b")->setFocus();  // string 6, fret 12
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), Bouton("Button13b"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  EXPECT_EQ(QApplication::focusWidget(), Bouton("Button12b"));
  // Tab keeps the order of the design.
  Bouton("Button25")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Bouton("Button26"));
}

// Read off the window as drawn: a ring 2 px wide around the focused control, at 3:1 or more
// against what lies on either side of it.
TEST_F(FenetreTest, FocusShowsAsAPlainRingOnEveryControl) {
  form->ActiverManche(true);
  Bouton("Button_question")->setEnabled(true);
  Bouton("Button_nouvellenote")->setEnabled(true);
  const char* const noms[] = {"Button25",
                              "Button13b",
                              "Button_question",
                              "Button_nouvellenote",
                              "EditLongueurSequence",
                              "ButtonNbNotes",
                              "ListBoxDebut",
                              "ListBoxFin",
                              "ButtonVoir",
                              "ButtonEffacer"};
  for (const char* nom : noms) {
    SCOPED_TRACE(nom);
    QWidget* controle = Trouver(nom);
    controle->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controle->hasFocus(); }));
    auto* cadre = form->findChild<TCadreFocus*>();
    ASSERT_NE(cadre, nullptr);
    ASSERT_TRUE(cadre->isVisible());
    ASSERT_EQ(cadre->parentWidget(), controle->parentWidget());
    EXPECT_TRUE(cadre->geometry().contains(controle->geometry()));
    const QImage image = form->grab().toImage();
    const QRect r(cadre->mapTo(form.get(), QPoint()), cadre->size());
    const QPoint milieu = r.center();
    struct Cote {
      QPoint bord;    // the ring's outermost pixel on that side
      QPoint dedans;  // one pixel towards the control
    };
    const Cote cotes[] = {{{r.left(), milieu.y()}, {1, 0}},
                          {{r.right(), milieu.y()}, {-1, 0}},
                          {{milieu.x(), r.top()}, {0, 1}},
                          {{milieu.x(), r.bottom()}, {0, -1}}};
    for (const Cote& c : cotes) {
      const QColor anneau = image.pixelColor(c.bord);
      EXPECT_EQ(image.pixelColor(c.bord + c.dedans), anneau);
      EXPECT_GE(Contraste(anneau, image.pixelColor(c.bord - c.dedans)), 3.0);
      EXPECT_GE(Contraste(anneau, image.pixelColor(c.bord + c.dedans * 2)), 3.0);
    }
  }
  // Nothing is drawn once the focus leaves the window's controls.
  form->MainMenu1->setFocus();
  EXPECT_FALSE(form->findChild<TCadreFocus*>()->isVisible());
}
