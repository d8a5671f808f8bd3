// The window as laid out: every component, its place, text, font and colour, and the start.

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <map>
#include <memory>
#include <set>

#include "fenetre_fixture.h"
#include "music/manche.h"

namespace {
// One expected component of the window. The place is relative to the parent, as
// QWidget::geometry() gives it, so parent and place are only meaningful together.
struct TComposant {
  QString nom;
  const char* genre;  // Qt class the component is, or derives from
  QString parent;
  QRect place;    // null for menus and menu commands
  QString texte;  // list items joined by '|'
};

// Gives the visible text of an object whatever its class, in the form the table of expected
// components uses. A list of three items a, b and c comes back as "a|b|c". A class without text
// here, such as the menu bar, gives an empty string, which equals the empty text in its table
// entry.
QString TexteDe(const QObject* objet) {
  if (auto* b = qobject_cast<const QAbstractButton*>(objet)) return b->text();
  if (auto* l = qobject_cast<const QLabel*>(objet)) return l->text();
  if (auto* e = qobject_cast<const QLineEdit*>(objet)) return e->text();
  if (auto* g = qobject_cast<const QGroupBox*>(objet)) return g->title();
  if (auto* m = qobject_cast<const QMenu*>(objet)) return m->title();
  if (auto* a = qobject_cast<const QAction*>(objet)) return a->text();
  if (auto* liste = qobject_cast<const QListWidget*>(objet)) {
    QStringList entrees;
    for (int i = 0; i < liste->count(); ++i) entrees << liste->item(i)->text();
    return entrees.join(u'|');
  }
  return {};
}

// The fretboard as designed, string 1 on top; the number in a name is its note.
const char* const GrilleManche[6][13] = {
    {"25", "26", "27", "28", "29", "30", "31", "32", "33", "34", "35", "36", "37"},
    {"20", "21", "22", "23", "24", "25c", "26c", "27c", "28c", "29c", "30c", "31c", "32c"},
    {"16", "17", "18", "19", "20c", "21c", "22c", "23c", "24b", "25b", "26b", "27b", "28b"},
    {"11", "12", "13", "14", "15", "16c", "17c", "18c", "19b", "20b", "21b", "22b", "23b"},
    {"6", "7", "8", "9", "10", "11c", "12c", "13c", "14b", "15b", "16b", "17b", "18b"},
    {"1", "2", "3", "4", "5", "6b", "7b", "8b", "9b", "10b", "11b", "12b", "13b"},
};

// Builds the expected window: 42 entries written out, then 20 verdict labels and 78 fretboard
// buttons computed from their regular spacing, 140 in all. A component added to the table must
// also be counted in the test that walks it.
std::vector<TComposant> TousLesComposants() {
  const QString client = u"ZoneClient"_qs;
  std::vector<TComposant> c = {
      {u"Button_nouvellenote"_qs, "QPushButton", client, {32, 8, 177, 41}, u"Nouvelle séquence"_qs},
      {u"Button_question"_qs, "QPushButton", client, {256, 8, 75, 41}, u"Ecouter"_qs},
      {u"Label2"_qs, "QLabel", client, {448, 16, 275, 18}, u"www.velmora.example.org"_qs},
      {u"GroupBoxNbNotes"_qs,
       "QGroupBox",
       client,
       {32, 272, 201, 81},
       u"Longueur de la séquence"_qs},
      {u"GroupBoxEtendue"_qs, "QGroupBox", client, {240, 272, 289, 81}, u"Etendue"_qs},
      {u"GroupBoxResultatVisible"_qs,
       "QGroupBox",
       client,
       {536, 272, 217, 81},
       u"Boîte Résultat"_qs},
      {u"GroupBoxBonneReponse"_qs,
       "QGroupBox",
       client,
       {32, 360, 721, 97},
       u"Résultat (Vert = bon   Rouge = faux)"_qs},
      {u"EditLongueurSequence"_qs, "QLineEdit", u"GroupBoxNbNotes"_qs, {24, 32, 41, 28}, u"1"_qs},
      {u"ButtonNbNotes"_qs, "QPushButton", u"GroupBoxNbNotes"_qs, {102, 32, 75, 33}, u"Valider"_qs},
      {u"ListBoxDebut"_qs,
       "QListWidget",
       u"GroupBoxEtendue"_qs,
       {16, 24, 105, 41},
       u"mi1  (E1)|la1   (A1)|ré2  (D2)|sol2 (G2)|si2   (B2)|mi3  (E3)"_qs},
      {u"Label1"_qs, "QLabel", u"GroupBoxEtendue"_qs, {136, 32, 9, 18}, u"à"_qs},
      {u"ListBoxFin"_qs,
       "QListWidget",
       u"GroupBoxEtendue"_qs,
       {168, 24, 105, 41},
       u"la1   (A1)|ré2  (D2)|sol2 (G2)|si2   (B2)|mi3  (E3)|mi4  (E4)"_qs},
      {u"ButtonVoir"_qs,
       "QPushButton",
       u"GroupBoxResultatVisible"_qs,
       {16, 32, 89, 33},
       u"Cacher"_qs},
      {u"ButtonEffacer"_qs,
       "QPushButton",
       u"GroupBoxResultatVisible"_qs,
       {120, 32, 81, 33},
       u"Effacer"_qs},
      {u"MainMenu1"_qs, "QMenuBar", u"Form1"_qs, {}, {}},
      {u"Menu1"_qs, "QMenu", u"MainMenu1"_qs, {}, u"&Menu"_qs},
      {u"Quitter1"_qs, "QAction", u"Menu1"_qs, {}, u"&Quitter"_qs},
      {u"Option1"_qs, "QMenu", u"MainMenu1"_qs, {}, u"&Option"_qs},
      {u"Notationlatine1"_qs, "QAction", u"Option1"_qs, {}, u"&Notation latine"_qs},
      {u"Notationanglosaxonne1"_qs, "QAction", u"Option1"_qs, {}, u"N&otation anglo-saxonne"_qs},
      {u"Manchedegaucher1"_qs, "QAction", u"Option1"_qs, {}, u"&Manche de gaucher"_qs},
      {u"Entreemicro1"_qs, "QAction", u"Option1"_qs, {}, u"&Entrée du micro…"_qs},
      {u"Ciblernotesfaibles1"_qs, "QAction", u"Option1"_qs, {}, u"&Cibler mes notes faibles"_qs},
      {u"Label3"_qs, "QLabel", client, {8, 80, 9, 20}, u"1"_qs},
      {u"Label4"_qs, "QLabel", client, {8, 112, 9, 20}, u"2"_qs},
      {u"Label5"_qs, "QLabel", client, {8, 144, 9, 20}, u"3"_qs},
      {u"Label6"_qs, "QLabel", client, {8, 176, 9, 20}, u"4"_qs},
      {u"Label7"_qs, "QLabel", client, {8, 208, 9, 20}, u"5"_qs},
      {u"Label8"_qs, "QLabel", client, {8, 240, 9, 20}, u"6"_qs},
      {u"Label9"_qs, "QLabel", client, {48, 56, 9, 20}, u"0"_qs},
      {u"Label10"_qs, "QLabel", client, {104, 56, 9, 20}, u"1"_qs},
      {u"Label11"_qs, "QLabel", client, {160, 56, 9, 20}, u"2"_qs},
      {u"Label12"_qs, "QLabel", client, {216, 56, 9, 20}, u"3"_qs},
      {u"Label13"_qs, "QLabel", client, {272, 56, 9, 20}, u"4"_qs},
      {u"Label14"_qs, "QLabel", client, {328, 56, 9, 20}, u"5"_qs},
      {u"Label15"_qs, "QLabel", client, {384, 56, 9, 20}, u"6"_qs},
      {u"Label16"_qs, "QLabel", client, {440, 56, 9, 20}, u"7"_qs},
      {u"Label17"_qs, "QLabel", client, {496, 56, 9, 20}, u"8"_qs},
      {u"Label18"_qs, "QLabel", client, {552, 56, 9, 20}, u"9"_qs},
      {u"Label19"_qs, "QLabel", client, {608, 56, 18, 20}, u"10"_qs},
      {u"Label20"_qs, "QLabel", client, {664, 56, 18, 20}, u"11"_qs},
      {u"Label21"_qs, "QLabel", client, {720, 56, 18, 20}, u"12"_qs},
  };
  // The verdict labels come in ten pairs, numbered from 1.
  const QString resultat = u"GroupBoxBonneReponse"_qs;
  // The left edges are 64 px apart and a label is 57 px wide, which leaves gaps of 7 px.
  const int gauches[] = {16, 80, 144, 208, 272, 336, 400, 464, 528, 592};
  for (int k = 1; k <= 10; ++k) {
    const QRect haut{gauches[k - 1], 24, 57, 25};
    c.push_back({u"LabelNote%1O"_qs.arg(k), "QLabel", resultat, haut, QString::number(k)});
    // The N label has the same number and size as its O twin, one row lower: its top is at 24 + 32
    // = 56.
    c.push_back({u"LabelNote%1N"_qs.arg(k), "QLabel", resultat, haut.translated(0, 32),
                 QString::number(k)});
  }
  for (int ligne = 0; ligne < 6; ++ligne) {
    for (int frette = 0; frette < 13; ++frette) {
      const QString suffixe = QString::fromLatin1(GrilleManche[ligne][frette]);
      // The letter only keeps names unique where the same note occurs on several strings. It has
      // to go before the conversion, since toInt() gives 0 for text such as "25c".
      const int note = QString(suffixe).remove(u'b').remove(u'c').toInt();
      // Frets are 56 px apart and strings 32 px. "25c", on row 1 at fret 5, is expected at x = 32
      // + 56 * 5 = 312 and y = 80 + 32 = 112, with the name of note 25. At fret 12 the button
      // spans 704 to 753, exactly the width of the client area.
      c.push_back({u"Button"_qs + suffixe,
                   "QPushButton",
                   client,
                   {32 + 56 * frette, 80 + 32 * ligne, 49, 25},
                   QString::fromUtf8(NomNote(note, ntLatine).data())});
    }
  }
  return c;
}
// Label3 to Label21: the string and fret numbers.
bool EstNumero(const QString& nom) {
  bool nombre = false;
  // Skips the five letters of "Label". "LabelNote1O" leaves "Note1O", which is no number, while
  // Label1 and Label2 do convert and are turned away by the range below.
  const int n = QStringView(nom).mid(5).toInt(&nombre);
  return nom.startsWith(u"Label"_qs) && nombre && n >= 3 && n <= 21;
}
}  // namespace

// Looks up each expected component by name in the real window and compares its class, parent,
// place and text. The names are the link between the two, so renaming an object in the window
// means changing the table too.
TEST_F(FenetreTest, EveryComponentHasItsNameKindParentPlaceAndText) {
  const std::vector<TComposant> composants = TousLesComposants();
  // The 137 of the design and the menu commands added since: the left-handed neck, the
  // microphone input, the weak notes.
  ASSERT_EQ(composants.size(), 140u);
  // Collects the names to prove that the table has no duplicates: an entry written twice would
  // still make 140 rows, but fewer distinct names.
  std::set<QString> noms;
  for (const TComposant& attendu : composants) {
    SCOPED_TRACE(attendu.nom.toStdString());
    noms.insert(attendu.nom);
    // The search goes through all levels below the form, so a name used twice anywhere in the
    // window gives two results and stops the test.
    const QList<QObject*> trouves = form->findChildren<QObject*>(attendu.nom);
    ASSERT_EQ(trouves.size(), 1);
    const QObject* objet = trouves.front();
    // inherits() accepts derived classes, so a control may be a specialised button or label and
    // still match.
    EXPECT_TRUE(objet->inherits(attendu.genre)) << objet->metaObject()->className();
    EXPECT_EQ(objet->parent()->objectName(), attendu.parent);
    // Menus and their commands carry a default QRect, which is null, and have no fixed place to
    // compare.
    if (!attendu.place.isNull()) {
      const QRect place = qobject_cast<const QWidget*>(objet)->geometry();
      // The number labels take the width of their text: their left edge and height are fixed.
      if (EstNumero(attendu.nom)) {
        EXPECT_EQ(place.topLeft(), attendu.place.topLeft());
        EXPECT_EQ(place.height(), attendu.place.height());
      } else {
        EXPECT_EQ(place, attendu.place);
      }
    }
    EXPECT_EQ(TexteDe(objet), attendu.texte);
  }
  EXPECT_EQ(noms.size(), 140u);
}

// The width of a number label depends on the font in use, so it is checked against the measured
// text rather than against a constant.
TEST_F(FenetreTest, NumberLabelsAreAsWideAsTheirText) {
  for (int n = 3; n <= 21; ++n) {
    const auto* label = Trouver<QLabel>(("Label" + std::to_string(n)).c_str());
    const QFontMetrics mesures(label->font());
    // Two measures are needed because the ink of the last character may reach past its advance
    // width.
    EXPECT_GE(label->width(), mesures.horizontalAdvance(label->text())) << n;
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 to turn it into a
    // width.
    EXPECT_GE(label->width(), mesures.boundingRect(label->text()).right() + 1) << n;
  }
}

// Run by ctest on screens of several sizes (offscreen configuration files): a screen that holds
// the window shows it whole and centred, a smaller one holds all of its frame.
TEST_F(FenetreTest, FrameIsPlacedOnTheAvailableArea) {
  const QRect disponible = form->screen()->availableGeometry();
  const QRect cadre = form->frameGeometry();
  // Without a frame both rectangles are equal and the outer sizes below would mean nothing, so the
  // test stops here.
  ASSERT_NE(cadre, form->geometry()) << "the platform gives the window no frame";
  // The outer size on a large enough screen: the 753 by 457 client area plus 15 px across and 62
  // px down for what surrounds it.
  const QSize exterieur(768, 519);
  // boundedTo() takes the smaller value in each direction separately. An available area of 800 by
  // 500 gives an expected frame of 768 by 500.
  EXPECT_EQ(cadre.size(), exterieur.boundedTo(disponible.size()));
  EXPECT_TRUE(disponible.contains(cadre)) << cadre.x() << "," << cadre.y();
  // Taken in screen coordinates, since the available area is too: the menu bar must be within
  // reach on a small screen as well.
  const QRect barre(form->MainMenu1->mapToGlobal(QPoint()), form->MainMenu1->size());
  EXPECT_TRUE(disponible.contains(barre));
  const QSize vue = form->ZoneDefilement->viewport()->size();
  if (disponible.width() >= exterieur.width() && disponible.height() >= exterieur.height()) {
    // Centres are whole pixels, so two rectangles whose sizes differ by an odd number cannot share
    // one exactly; one pixel of difference is allowed.
    EXPECT_LE((cadre.center() - disponible.center()).manhattanLength(), 1);
    EXPECT_GE(vue.width(), 753);
    EXPECT_GE(vue.height(), 457);
  }
  // A bar is expected exactly when the view is smaller than the client area in that direction.
  // Reading the viewport and not the window also counts the room taken by the other bar.
  EXPECT_EQ(form->ZoneDefilement->horizontalScrollBar()->isVisible(), vue.width() < 753);
  EXPECT_EQ(form->ZoneDefilement->verticalScrollBar()->isVisible(), vue.height() < 457);
}

// The client area keeps its designed size whatever the window does around it, and sits in the
// viewport of the scroll area.
TEST_F(FenetreTest, ClientAreaHoldsTheDesignedLayout) {
  EXPECT_EQ(form->windowTitle(), u"Velmora 1.2.0"_qs);
  // QScrollArea moves its widget into its viewport, so the parent is the viewport and not the
  // scroll area itself.
  EXPECT_EQ(form->ZoneClient->parentWidget(), form->ZoneDefilement->viewport());
  EXPECT_EQ(form->ZoneClient->size(), QSize(753, 457));
  EXPECT_FALSE(form->windowIcon().isNull());
  // QIcon does not enlarge an image beyond its own size, so getting the full 32 by 32 shows that
  // the icon holds one at least that large.
  EXPECT_EQ(form->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
}

// Resizing must never move or squeeze the controls: a small window scrolls over the layout, and a
// large one leaves it at the top left with plain background around it.
TEST_F(FenetreTest, SmallerWindowScrollsAndLargerShowsAqua) {
  // This button ends at the right edge of the client area, well outside a window 400 px wide, so
  // it would be among the first to move if the layout were squeezed.
  QPushButton* coin = Bouton("Button32c");
  const QRect place = coin->geometry();

  form->resize(400, 300);
  // The resize reaches the scroll area and its bars through events; they have to be handled before
  // the state is read.
  QApplication::processEvents();
  EXPECT_TRUE(form->ZoneDefilement->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(form->ZoneDefilement->verticalScrollBar()->isVisible());
  EXPECT_EQ(coin->geometry(), place);
  EXPECT_EQ(form->ZoneClient->size(), QSize(753, 457));

  form->resize(1000, 700);
  QApplication::processEvents();
  EXPECT_FALSE(form->ZoneDefilement->horizontalScrollBar()->isVisible());
  // The client area is not centred in the spare room, which is why the points sampled below lie to
  // its right and beneath it.
  EXPECT_EQ(form->ZoneClient->pos(), QPoint(0, 0));
  const QImage image = form->grab().toImage();
  // Both points are outside the 753 by 457 client area, one past its bottom right corner and one
  // only to its right, so they show the background of the view.
  EXPECT_EQ(image.pixelColor(990, 690), QColor(0, 255, 255));
  EXPECT_EQ(image.pixelColor(900, 100), QColor(0, 255, 255));
}

// Checks the font each control requests, which does not depend on the fonts installed.
TEST_F(FenetreTest, FontsAreAskedForByNameAtSixteenPixels) {
  struct Cas {
    const char* nom;
    const char* famille;
    bool gras;
    bool italique;
  };
  const Cas cas[] = {
      {"ZoneClient", "MS Sans Serif", false, false},
      {"Label3", "MS Sans Serif", false, false},
      {"Button_nouvellenote", "Arial", true, false},
      {"Button_question", "Arial", true, false},
      {"Label2", "Arial", true, true},
      {"Button25", "Arial", true, false},
      {"Button13b", "Arial", true, false},
      {"GroupBoxNbNotes", "Arial", false, false},
      {"GroupBoxEtendue", "Arial", false, false},
      {"GroupBoxBonneReponse", "Arial", false, false},
      {"GroupBoxResultatVisible", "MS Sans Serif", false, false},
      {"EditLongueurSequence", "MS Sans Serif", true, false},
      {"ButtonNbNotes", "MS Sans Serif", true, false},
      {"ListBoxDebut", "Arial", false, false},
      {"ListBoxFin", "Arial", false, false},
      {"Label1", "Arial", false, false},
      {"ButtonVoir", "MS Sans Serif", true, false},
      {"ButtonEffacer", "MS Sans Serif", true, false},
      {"LabelNote1O", "Arial", true, false},
      {"LabelNote10N", "Arial", true, false},
  };
  for (const Cas& c : cas) {
    // font() keeps the family name as requested even when another face is drawn in its place; the
    // face really used is what QFontInfo reports at the end of the test.
    const QFont police = Trouver(c.nom)->font();
    EXPECT_EQ(police.family(), QString::fromLatin1(c.famille)) << c.nom;
    // pixelSize() is -1 for a font set in points, so this also proves that the size was given in
    // pixels and does not vary with the screen's resolution.
    EXPECT_EQ(police.pixelSize(), 16) << c.nom;
    EXPECT_EQ(police.bold(), c.gras) << c.nom;
    EXPECT_EQ(police.italic(), c.italique) << c.nom;
  }
  // The metric-compatible face stands in for Arial.
  EXPECT_EQ(QFontInfo(Bouton("Button25")->font()).family(), u"Liberation Sans"_qs);
}

// Checks colours twice, first as the palettes hold them, then as they come out in a picture of the
// window, because a palette colour is not painted unless the control fills its background.
TEST_F(FenetreTest, ColoursArePaintedAsDesigned) {
  const QColor infoBk(255, 255, 225);
  struct Cas {
    const char* nom;
    QPalette::ColorRole role;
    QColor couleur;
  };
  const Cas cas[] = {
      {"Label2", QPalette::WindowText, QColor(128, 0, 128)},
      {"Label2", QPalette::Window, QColor(0, 255, 255)},
      {"Label3", QPalette::Window, QColor(0, 255, 255)},
      {"EditLongueurSequence", QPalette::Text, QColor(0, 0, 255)},
      {"GroupBoxNbNotes", QPalette::Window, infoBk},
      {"GroupBoxNbNotes", QPalette::WindowText, QColor(0, 0, 0)},
      {"GroupBoxResultatVisible", QPalette::Window, infoBk},
      {"Label1", QPalette::Window, infoBk},
      {"ListBoxDebut", QPalette::Text, QColor(0, 0, 0)},
      {"LabelNote3O", QPalette::Window, QColor(0, 255, 0)},
      {"LabelNote3N", QPalette::Window, QColor(255, 0, 0)},
  };
  for (const Cas& c : cas) {
    // The Active group is named explicitly so that the result does not depend on whether the
    // window is active while the test runs.
    EXPECT_EQ(Trouver(c.nom)->palette().color(QPalette::Active, c.role), c.couleur) << c.nom;
  }

  // What is painted: labels fill their background, the group boxes are tooltip coloured.
  form->LabelsJustes[0]->setVisible(true);
  const QImage image = form->grab().toImage();
  // Takes a point in the control's own coordinates and reads it from the picture of the whole
  // window. The picture is taken once, so a later change to a control would not be seen here.
  const auto pixel = [&](const char* nom, QPoint point) {
    QWidget* w = Trouver(nom);
    return image.pixelColor(w->mapTo(form.get(), point));
  };
  // The box is 201 px wide, so x = 195 falls near its right end, clear of the title.
  EXPECT_EQ(pixel("GroupBoxNbNotes", {195, 2}), infoBk);
  EXPECT_EQ(pixel("LabelNote1O", {2, 22}), QColor(0, 255, 0));
  EXPECT_EQ(pixel("Label21", {17, 19}), QColor(0, 255, 255));
  // Label1 is 9 by 18, which makes (8, 17) its very last pixel: the fill has to reach the corner.
  EXPECT_EQ(pixel("Label1", {8, 17}), infoBk);
}

// Navy captions while enabled; disabled ones stay greyed so that the fretboard looks disabled.
TEST_F(FenetreTest, FretboardCaptionsAreNavyOnlyWhileEnabled) {
  // Counts only pixels of the exact navy. Smoothed edges of the letters have blended colours and
  // are left out, so the test asks for more than 10 pixels and not for a precise number.
  const auto pixelsNavy = [&](const char* nom) {
    QWidget* bouton = Trouver(nom);
    const QImage image = bouton->grab().toImage();
    int compte = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) compte += image.pixelColor(x, y) == QColor(0, 0, 128);
    }
    return compte;
  };
  // The fretboard starts disabled, so this reading comes before ActiverManche and gives the greyed
  // state.
  EXPECT_EQ(pixelsNavy("Button25"), 0);
  form->ActiverManche(true);
  EXPECT_GT(pixelsNavy("Button25"), 10);
  EXPECT_GT(pixelsNavy("Button12b"), 10);
  // An enabled button outside the fretboard has no navy at all, which shows that the colour is
  // confined to the fretboard.
  EXPECT_EQ(pixelsNavy("ButtonVoir"), 0);
}

// Some styles draw the focus apart from the button face: the fretboard must still show it.
TEST_F(FenetreTest, KeyboardFocusShowsOnAFretboardButtonInEveryStyle) {
  // A disabled button cannot take the focus, so the fretboard is enabled first.
  form->ActiverManche(true);
  QWidget* bouton = Trouver("Button25");
  const std::unique_ptr<QStyle> styleWindows(QStyleFactory::create(u"Windows"_qs));
  // create() gives null for a style it does not know, and setStyle(nullptr) would then quietly
  // test the application's own style.
  ASSERT_NE(styleWindows, nullptr);
  // setStyle() does not take ownership: the unique_ptr keeps the style and must outlive its use by
  // the button.
  bouton->setStyle(styleWindows.get());
  // The reference picture is taken in the new style and before the focus moves, so that the focus
  // is the only difference between the two pictures.
  const QImage sansFocus = bouton->grab().toImage();
  // Some styles draw the focus only when it came from the keyboard, which the Tab reason stands
  // for.
  bouton->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return bouton->hasFocus(); }));
  EXPECT_NE(bouton->grab().toImage(), sansFocus);
  // Returns the button to the application's style before the local one is destroyed at the end of
  // the test.
  bouton->setStyle(nullptr);
}

// Describes the state before anything is done: the fretboard and the two exercise buttons are
// disabled, the settings can be used, and the full range of notes is selected.
TEST_F(FenetreTest, StartsWithOnlyTheSettingsUsable) {
  EXPECT_EQ(Form1, form.get());
  for (QPushButton* bouton : form->Manche) EXPECT_FALSE(bouton->isEnabled());
  EXPECT_FALSE(Bouton("Button_nouvellenote")->isEnabled());
  EXPECT_FALSE(Bouton("Button_question")->isEnabled());
  for (const char* nom : {"ButtonNbNotes", "ButtonVoir", "ButtonEffacer", "EditLongueurSequence",
                          "ListBoxDebut", "ListBoxFin"}) {
    EXPECT_TRUE(Trouver(nom)->isEnabled()) << nom;
  }
  for (QAction* action : {form->Quitter1, form->Notationlatine1, form->Notationanglosaxonne1}) {
    EXPECT_TRUE(action->isEnabled());
    // The notation commands act when triggered and carry no check mark.
    EXPECT_FALSE(action->isCheckable());
    EXPECT_TRUE(action->shortcut().isEmpty());
  }
  auto* debut = Trouver<QListWidget>("ListBoxDebut");
  auto* fin = Trouver<QListWidget>("ListBoxFin");
  EXPECT_EQ(debut->currentRow(), 0);
  EXPECT_EQ(fin->currentRow(), 5);
  // The current row and the selection are separate in a list widget, so both are checked: the last
  // row must also be the one shown as selected.
  ASSERT_EQ(fin->selectedItems().size(), 1);
  EXPECT_EQ(fin->selectedItems().front()->text(), u"mi4  (E4)"_qs);
  // The padding spaces belong to the text: "la1   (A1)" has three and makes 10 characters, while
  // "sol2 (G2)" has one and makes 9.
  EXPECT_EQ(debut->item(1)->text().size(), 10);
  EXPECT_EQ(debut->item(3)->text().size(), 9);
  // With rows of 18 px, a list 41 px high shows no more than two whole rows.
  EXPECT_EQ(debut->visualItemRect(debut->item(0)).height(), 18);

  EXPECT_TRUE(form->GroupBoxBonneReponse->isVisible());
  EXPECT_EQ(VerdictsVisibles(), "");
  EXPECT_EQ(QApplication::focusWidget(), Trouver("EditLongueurSequence"));
  // The selections above were the program's: the exercise has not been touched.
  EXPECT_TRUE(appels.empty());
  // Notes 1 and 37 are the two ends of the fretboard grid, string 6 open and string 1 at fret 12,
  // and match the rows selected in the two lists.
  EXPECT_EQ(exercice.NoteDebut(), 1);
  EXPECT_EQ(exercice.NoteFin(), 37);
}

TEST_F(FenetreTest, MenuBarOrderAndAccessKeys) {
  const QList<QAction*> barre = form->MainMenu1->actions();
  ASSERT_EQ(barre.size(), 2);
  EXPECT_EQ(barre[0]->menu(), form->Menu1);
  EXPECT_EQ(barre[1]->menu(), form->Option1);
  // Compares whole lists, so a command added, removed or moved in either menu fails the test until
  // its place is stated here.
  EXPECT_EQ(form->Menu1->actions(), (QList<QAction*>{form->Progres1, form->Quitter1}));
  EXPECT_EQ(
      form->Option1->actions(),
      (QList<QAction*>{form->Notationlatine1, form->Notationanglosaxonne1, form->Repondreguitare1,
                       form->Manchedegaucher1, form->Entreemicro1, form->Ciblernotesfaibles1,
                       form->Accordage1->menuAction(), form->Langue1->menuAction()}));
  EXPECT_EQ(form->Accordage1->title(), u"&Accordage"_qs);
  EXPECT_EQ(form->Langue1->title(), u"&Langue"_qs);

  // Alt+O opens "Option", and o picks its second command.
  QTest::keyClick(form.get(), Qt::Key_O, Qt::AltModifier);
  // The key press only starts the opening of the menu; the next key is sent to the menu itself and
  // needs it on screen.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->Option1->isVisible(); }));
  QTest::keyClick(form->Option1, Qt::Key_O);
  // The command is recognised by its effect: the button of note 25 changes from mi3 to E3.
  EXPECT_EQ(Bouton("Button25")->text(), u"E3"_qs);
}

// The spoken name gives string, fret and note. Only the note part changes with the notation, and
// the names of the verdict labels stay as they are.
TEST_F(FenetreTest, AccessibleNamesFollowTheNotation) {
  EXPECT_EQ(Bouton("Button25")->accessibleName(), u"Corde 1, case 0 : mi3"_qs);
  // "12b" is in the last row of the grid at index 11, hence string 6 and fret 11, and its note is
  // eleven semitones above mi1.
  EXPECT_EQ(Bouton("Button12b")->accessibleName(), u"Corde 6, case 11 : ré#2"_qs);
  form->Notationanglosaxonne1->trigger();
  EXPECT_EQ(Bouton("Button12b")->accessibleName(), u"Corde 6, case 11 : D#2"_qs);
  EXPECT_EQ(Trouver("LabelNote4O")->accessibleName(), u"juste"_qs);
  EXPECT_EQ(Trouver("LabelNote4N")->accessibleName(), u"faux"_qs);
}

// At the start only six controls take part. The focus begins on EditLongueurSequence, so the sixth
// Tab has to come back to it.
TEST_F(FenetreTest, TabWalksTheEnabledControlsAndWraps) {
  std::vector<std::string> visites;
  for (int i = 0; i < 6; ++i) {
    // Each key goes to the control that has the focus at that moment; sending them all to one
    // widget would not walk the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visites.push_back(QApplication::focusWidget()->objectName().toStdString());
  }
  EXPECT_EQ(visites,
            (std::vector<std::string>{"ButtonNbNotes", "ListBoxDebut", "ListBoxFin", "ButtonVoir",
                                      "ButtonEffacer", "EditLongueurSequence"}));
}

// With everything enabled the walk covers 86 controls: 78 fretboard buttons, the two exercise
// buttons and the six settings.
TEST_F(FenetreTest, TabOrderOfTheWholeWindowWhenEverythingIsEnabled) {
  // The order does not follow the rows of the grid: Button_question, for example, comes between
  // Button27 and Button28. Button25 stands at both ends to show that the walk wraps. The pieces of
  // text are joined as they are, so each needs its final space to keep two names apart.
  const QString ordre =
      u"Button25 Button26 Button27 Button_question Button28 Button29 Button30 Button31 Button32 "
      "Button33 Button34 Button35 Button36 Button37 Button_nouvellenote Button20 Button21 "
      "Button22 Button23 Button16 Button17 Button18 Button11 Button12 Button13 Button14 Button1 "
      "Button6 Button7 Button8 Button9 Button2 Button3 Button4 Button5 Button10 Button15 "
      "Button19 Button24 Button6b Button7b Button8b Button9b Button10b Button11b Button12b "
      "Button11c Button12c Button13c Button14b Button15b Button16b Button17b Button16c "
      "Button17c Button18c Button19b Button20b Button21b Button22b Button20c Button21c "
      "Button22c Button23c Button24b Button25b Button26b Button27b Button25c Button26c "
      "Button27c Button28c Button29c Button30c Button31c Button13b Button18b Button23b "
      "Button28b Button32c EditLongueurSequence ButtonNbNotes ListBoxDebut ListBoxFin "
      "ButtonVoir ButtonEffacer Button25"_qs;
  const QStringList attendu = ordre.split(u' ');
  form->ActiverManche(true);
  // Tab skips disabled controls, and these two start disabled, so they would be missing from the
  // walk.
  Bouton("Button_question")->setEnabled(true);
  Bouton("Button_nouvellenote")->setEnabled(true);
  Bouton("Button25")->setFocus();
  QStringList visites{QApplication::focusWidget()->objectName()};
  // Starts at 1 because the first name was recorded before any Tab: 87 names take 86 key presses.
  for (qsizetype i = 1; i < attendu.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visites << QApplication::focusWidget()->objectName();
  }
  // Compared as one list, so that a failure shows the whole path and not only the first step that
  // differs.
  EXPECT_EQ(visites, attendu);
}
