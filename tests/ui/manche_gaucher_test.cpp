// The left-handed neck: the fretboard mirrored inside its area with everything else in place,
// the arrow keys following what is drawn, the Tab order kept, and the choice kept between runs.

#include <QAction>
#include <QFile>
#include <QMenu>
#include <map>

#include "fenetre_fixture.h"
#include "music/manche.h"
#include "ui/cadre_focus.h"

// Readable failures: "x,y wxh".
static void PrintTo(const QRect& r, std::ostream* flux) {
  *flux << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

namespace {
// The designed place of a fretboard button, written again from the layout's figures.
QRect PlaceDessinee(TCorde corde, TFrette frette) {
  return {32 + 56 * frette, 80 + 32 * (corde - 1), 49, 25};
}

// The neck's area, from the first button to the last, and a rectangle mirrored inside it.
const QRect ZoneManche = PlaceDessinee(1, 0).united(PlaceDessinee(NombreCordes, FretteMax));
QRect Miroir(const QRect& r) {
  return {ZoneManche.left() + ZoneManche.right() - r.right(), r.top(), r.width(), r.height()};
}

struct TEtat {
  QRect place;
  QString texte;
  QString nomAccessible;
};

// Every named widget of the window by name.
std::map<QString, TEtat> Releve(const TForm1& form) {
  std::map<QString, TEtat> etats;
  for (const QWidget* w : form.findChildren<QWidget*>()) {
    if (w->objectName().isEmpty()) continue;
    QString texte;
    if (const auto* bouton = qobject_cast<const QAbstractButton*>(w)) texte = bouton->text();
    if (const auto* label = qobject_cast<const QLabel*>(w)) texte = label->text();
    etats[w->objectName()] = {w->geometry(), texte, w->accessibleName()};
  }
  return etats;
}

QString NomNumeroFrette(TFrette frette) {
  return u"Label%1"_qs.arg(frette + 9);
}
}  // namespace

TEST_F(FenetreTest, LeftHandedNeckMirrorsEveryButtonAndMovesNothingElse) {
  EXPECT_TRUE(form->Manchedegaucher1->isCheckable());
  EXPECT_FALSE(form->Manchedegaucher1->isChecked());
  const std::map<QString, TEtat> dessine = Releve(*form);

  form->Manchedegaucher1->trigger();
  ASSERT_TRUE(form->Manchedegaucher1->isChecked());
  std::map<QString, TEtat> gaucher = Releve(*form);
  form->ActiverManche(true);
  for (const TBoutonManche& b : BoutonsManche) {
    const QString nom = QString::fromLatin1(b.Nom.data(), static_cast<qsizetype>(b.Nom.size()));
    SCOPED_TRACE(nom.toStdString());
    const TEtat avant = dessine.at(nom);
    const TEtat apres = gaucher.at(nom);
    EXPECT_EQ(apres.place, Miroir(PlaceDessinee(b.Corde, b.Frette)));
    EXPECT_EQ(apres.texte, QString::fromUtf8(NomNote(b.Note, ntLatine).data()));
    EXPECT_EQ(apres.texte, avant.texte);
    EXPECT_EQ(apres.nomAccessible, avant.nomAccessible);
    // What is drawn at the mirrored place is this button, and it plays this note.
    const QPoint centre = apres.place.center();
    auto* sous = qobject_cast<QPushButton*>(form->ZoneClient->childAt(centre));
    ASSERT_NE(sous, nullptr);
    EXPECT_EQ(sous->objectName(), nom);
    Cliquer(sous);
    ASSERT_FALSE(appels.empty());
    EXPECT_EQ(appels.back().note, b.Note);
    gaucher.erase(nom);
  }
  // The fret numbers stand over their columns, 16 pixels in from the column's left edge.
  for (TFrette frette = 0; frette <= FretteMax; ++frette) {
    SCOPED_TRACE(frette);
    const TEtat& numero = gaucher.at(NomNumeroFrette(frette));
    EXPECT_EQ(numero.place.topLeft(), QPoint(Miroir(PlaceDessinee(1, frette)).left() + 16, 56));
    EXPECT_EQ(numero.place.size(), dessine.at(NomNumeroFrette(frette)).place.size());
    EXPECT_EQ(numero.texte, QString::number(frette));
    gaucher.erase(NomNumeroFrette(frette));
  }
  // Everything else, string numbers included, is where it was.
  for (const auto& [nom, etat] : gaucher) {
    EXPECT_EQ(etat.place, dessine.at(nom).place) << nom.toStdString();
    EXPECT_EQ(etat.texte, dessine.at(nom).texte) << nom.toStdString();
  }

  // Off again: every place as designed.
  form->Manchedegaucher1->trigger();
  EXPECT_FALSE(form->Manchedegaucher1->isChecked());
  const std::map<QString, TEtat> retour = Releve(*form);
  ASSERT_EQ(retour.size(), dessine.size());
  for (const auto& [nom, etat] : retour)
    EXPECT_EQ(etat.place, dessine.at(nom).place) << nom.toStdString();
}

// Left and Right go to the button drawn on that side, whichever way the neck is drawn; Up and
// Down to the string above and below; at the edge the focus stays.
TEST_F(FenetreTest, ArrowKeysFollowTheNeckAsDrawn) {
  form->ActiverManche(true);
  const auto voisin = [&](QPushButton* depart, Qt::Key touche) {
    QPoint pas;
    switch (touche) {
      case Qt::Key_Left:
        pas = {-56, 0};
        break;
      case Qt::Key_Right:
        pas = {56, 0};
        break;
      case Qt::Key_Up:
        pas = {0, -32};
        break;
      default:
        pas = {0, 32};
        break;
    }
    for (QPushButton* b : form->Manche) {
      if (b->pos() == depart->pos() + pas) return b;
    }
    return depart;
  };
  for (const bool gaucher : {true, false}) {
    form->Manchedegaucher1->trigger();
    ASSERT_EQ(form->Manchedegaucher1->isChecked(), gaucher);
    for (QPushButton* depart : form->Manche) {
      for (const Qt::Key touche : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        depart->setFocus();
        QTest::keyClick(depart, touche);
        ASSERT_EQ(QApplication::focusWidget(), voisin(depart, touche))
            << (gaucher ? "left-handed, " : "right-handed, ") << depart->objectName().toStdString()
            << ", key " << touche;
      }
    }
  }
  // The same walk by name on the mirrored neck: the open string is drawn on the right.
  form->Manchedegaucher1->trigger();
  struct Cas {
    const char* depart;
    Qt::Key touche;
    const char* focus;
  };
  const Cas cas[] = {
      {"Button25", Qt::Key_Right, "Button25"}, {"Button25", Qt::Key_Left, "Button26"},
      {"Button37", Qt::Key_Left, "Button37"},  {"Button37", Qt::Key_Right, "Button36"},
      {"Button25", Qt::Key_Down, "Button20"},  {"Button13b", Qt::Key_Up, "Button18b"},
  };
  for (const Cas& c : cas) {
    Bouton(c.depart)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), c.touche);
    EXPECT_EQ(QApplication::focusWidget(), Bouton(c.focus)) << c.depart << " key " << c.touche;
  }
}

TEST_F(FenetreTest, LeftHandedNeckKeepsTheTabOrder) {
  form->ActiverManche(true);
  Bouton("Button_question")->setEnabled(true);
  Bouton("Button_nouvellenote")->setEnabled(true);
  const auto tour = [&] {
    Bouton("Button25")->setFocus();
    QStringList visites;
    do {
      visites << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    } while (QApplication::focusWidget() != Bouton("Button25") && visites.size() < 200);
    return visites;
  };
  const QStringList dessine = tour();
  ASSERT_EQ(dessine.size(), 78 + 2 + 6);
  form->Manchedegaucher1->trigger();
  EXPECT_EQ(tour(), dessine);
}

// Alt+O, then M, the first letter of its caption that the menu leaves free.
TEST_F(FenetreTest, LeftHandedNeckFromTheKeyboardAndTheFocusRingFollows) {
  form->ActiverManche(true);
  QPushButton* bouton = Bouton("Button25");
  bouton->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return bouton->hasFocus(); }));
  QTest::keyClick(form.get(), Qt::Key_O, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->Option1->isVisible(); }));
  QTest::keyClick(form->Option1, Qt::Key_M);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Option1->isVisible(); }));
  EXPECT_TRUE(form->Manchedegaucher1->isChecked());
  EXPECT_EQ(bouton->geometry(), Miroir(PlaceDessinee(1, 0)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bouton->hasFocus(); }));
  const auto* cadre = form->findChild<TCadreFocus*>();
  ASSERT_NE(cadre, nullptr);
  EXPECT_TRUE(cadre->isVisible());
  EXPECT_TRUE(cadre->geometry().contains(bouton->geometry()));
}

// A new window stands for the next run: the choice comes back from the settings file.
TEST_F(FenetreTest, LeftHandedNeckIsKeptAcrossARestart) {
  const QString fichier = qEnvironmentVariable("XDG_CONFIG_HOME") + u"/velmora/velmora.conf"_qs;
  const auto redemarrer = [&] {
    form.reset();
    form = std::make_unique<TForm1>(exercice, joueur);
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  };
  const auto lireFichier = [&] {
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  };
  for (const bool gaucher : {true, false}) {
    SCOPED_TRACE(gaucher);
    form->Manchedegaucher1->trigger();
    EXPECT_TRUE(lireFichier().contains(gaucher ? u"Gaucher=true"_qs : u"Gaucher=false"_qs))
        << lireFichier().toStdString();
    redemarrer();
    EXPECT_EQ(form->Manchedegaucher1->isChecked(), gaucher);
    const QRect place = PlaceDessinee(1, 0);
    EXPECT_EQ(Bouton("Button25")->geometry(), gaucher ? Miroir(place) : place);
    // The arrow keys know the neck they start with.
    form->ActiverManche(true);
    Bouton("Button26")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), Bouton(gaucher ? "Button27" : "Button25"));
  }
}
