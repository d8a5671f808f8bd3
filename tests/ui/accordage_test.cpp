// Option › Accordage through the real window: every button, list entry and menu entry named for
// the tuning chosen, a sequence drawn and answered on the tuned neck, a tuning set by hand, and
// the choice kept between runs.

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QRegularExpression>

#include "fenetre_fixture.h"
#include "music/manche.h"
#include "ui/dialogue_accordage.h"

namespace {
// The tunings as a guitarist writes them, string 6 to string 1, in pitches counted from the
// catalogue's low E (1), and the naming rule, both written apart from the music model.
struct TAccordageAttendu {
  const char* latin;  // the menu entry in Latin names
  const char* lettres;
  std::array<int, 6> cordes;  // string 6 first
};
const TAccordageAttendu Attendus[] = {
    {"Standard (mi la r\u00e9 sol si mi)", "Standard (E A D G B E)", {1, 6, 11, 16, 20, 25}},
    {"R\u00e9 grave (r\u00e9 la r\u00e9 sol si mi)",
     "R\u00e9 grave (D A D G B E)",
     {-1, 6, 11, 16, 20, 25}},
    {"Un demi-ton plus bas", "Un demi-ton plus bas", {0, 5, 10, 15, 19, 24}},
    {"Un ton plus bas", "Un ton plus bas", {-1, 4, 9, 14, 18, 23}},
    {"DADGAD", "DADGAD", {-1, 6, 11, 16, 18, 23}},
    {"Sol ouvert (r\u00e9 sol r\u00e9 sol si r\u00e9)",
     "Sol ouvert (D G D G B D)",
     {-1, 4, 11, 16, 20, 23}},
    {"R\u00e9 ouvert (r\u00e9 la r\u00e9 fa# la r\u00e9)",
     "R\u00e9 ouvert (D A D F# A D)",
     {-1, 6, 11, 15, 18, 23}},
    {"Do grave (do sol do fa la r\u00e9)", "Do grave (C G C F A D)", {-3, 4, 9, 14, 18, 23}},
};

QString NomParLaRegle(int n, TNotation notation) {
  static const char* const Latins[] = {"do",  "do#", "r\u00e9", "r\u00e9#", "mi",  "fa",
                                       "fa#", "sol", "sol#",    "la",       "la#", "si"};
  static const char* const Lettres[] = {"C",  "C#", "D",  "D#", "E",  "F",
                                        "F#", "G",  "G#", "A",  "A#", "B"};
  const int k = n + 3;
  return QString::fromUtf8((notation == ntLatine ? Latins : Lettres)[k % 12]) +
         QString::number(1 + k / 12);
}

int AVide(const TAccordageAttendu& a, TCorde corde) {
  return a.cordes[static_cast<std::size_t>(NombreCordes - corde)];
}

// "ré1  (D1)": the Latin name, one space or more, the letter name in parentheses.
bool EntreeNomme(const QString& entree, int note) {
  const QRegularExpression forme(u"^(\\S+) +\\((\\S+)\\)$"_qs);
  const auto trouve = forme.match(entree);
  return trouve.hasMatch() && trouve.captured(1) == NomParLaRegle(note, ntLatine) &&
         trouve.captured(2) == NomParLaRegle(note, ntAngloSaxonne);
}
}  // namespace

class AccordageTest : public FenetreTest {
 protected:
  // The dialog on show; one closed before may not be deleted yet.
  TDialogueAccordage* DialogueOuvert() const {
    TDialogueAccordage* ouvert = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] {
      for (auto* d : form->findChildren<TDialogueAccordage*>())
        if (d->isVisible()) ouvert = d;
      return ouvert != nullptr;
    }));
    return ouvert;
  }

  // The button at a position, found by its name, which stays that of the standard neck.
  QPushButton* BoutonEn(TCorde corde, TFrette frette) const {
    return Bouton(std::string(BoutonEnPosition(corde, frette)->Nom).c_str());
  }

  // Draws and hears a sequence of `longueur`, then answers each note on a button that sounds it
  // in the tuning given.
  void RepondreJuste(const char* longueur, const TAccordageAttendu& a) {
    Valider(longueur);
    Cliquer("Button_nouvellenote");
    appels.clear();
    Cliquer("Button_question");
    const std::vector<TAppelJoueur> sequence = appels;
    ASSERT_FALSE(sequence.empty());
    for (const TAppelJoueur& appel : sequence) {
      QPushButton* juste = nullptr;
      for (const TBoutonManche& b : BoutonsManche) {
        if (AVide(a, b.Corde) + b.Frette == appel.note) juste = BoutonEn(b.Corde, b.Frette);
      }
      ASSERT_NE(juste, nullptr) << appel.note << " is on no string";
      Cliquer(juste);
      EXPECT_EQ(appels.back().note, appel.note);
    }
  }
};

TEST_F(AccordageTest, EveryTuningAndNotationNamesEachButtonListEntryAndMenuEntry) {
  ASSERT_EQ(std::size(Attendus), form->AccordagesNommes1.size());
  EXPECT_TRUE(form->AccordagesNommes1[0]->isChecked());
  for (std::size_t i = 0; i < std::size(Attendus); ++i) {
    const TAccordageAttendu& a = Attendus[i];
    SCOPED_TRACE(a.latin);
    form->AccordagesNommes1[i]->trigger();
    EXPECT_TRUE(form->AccordagesNommes1[i]->isChecked());
    EXPECT_FALSE(form->Personnalise1->isChecked());
    for (const TNotation notation : {ntLatine, ntAngloSaxonne}) {
      (notation == ntLatine ? form->Notationlatine1 : form->Notationanglosaxonne1)->trigger();
      for (const TBoutonManche& b : BoutonsManche) {
        const QString nom = NomParLaRegle(AVide(a, b.Corde) + b.Frette, notation);
        QPushButton* bouton = BoutonEn(b.Corde, b.Frette);
        EXPECT_EQ(bouton->text(), nom) << b.Nom;
        EXPECT_EQ(bouton->accessibleName(),
                  u"Corde %1, case %2 : %3"_qs.arg(b.Corde).arg(b.Frette).arg(nom));
      }
      EXPECT_EQ(form->AccordagesNommes1[i]->text(),
                QString::fromUtf8(notation == ntLatine ? a.latin : a.lettres));
    }
    // Lowest first; each end entry the next string up, the last the neck's highest note.
    std::array<int, 6> montantes = a.cordes;
    std::sort(montantes.begin(), montantes.end());
    auto* debut = Trouver<QListWidget>("ListBoxDebut");
    auto* fin = Trouver<QListWidget>("ListBoxFin");
    ASSERT_EQ(debut->count(), 6);
    ASSERT_EQ(fin->count(), 6);
    for (int ligne = 0; ligne < 6; ++ligne) {
      const auto k = static_cast<std::size_t>(ligne);
      EXPECT_TRUE(EntreeNomme(debut->item(ligne)->text(), montantes[k]))
          << debut->item(ligne)->text().toStdString();
      const int haut = ligne < 5 ? montantes[k + 1] : montantes[5] + 12;
      EXPECT_TRUE(EntreeNomme(fin->item(ligne)->text(), haut))
          << fin->item(ligne)->text().toStdString();
    }
  }
  // Back in standard tuning, the entries are the designed ones, spaces and all.
  form->AccordagesNommes1[0]->trigger();
  const QStringList designees{u"mi1  (E1)"_qs, u"la1   (A1)"_qs, u"ré2  (D2)"_qs,
                              u"sol2 (G2)"_qs, u"si2   (B2)"_qs, u"mi3  (E3)"_qs};
  for (int ligne = 0; ligne < 6; ++ligne)
    EXPECT_EQ(Trouver<QListWidget>("ListBoxDebut")->item(ligne)->text(), designees[ligne]);
  EXPECT_EQ(Trouver<QListWidget>("ListBoxFin")->item(5)->text(), u"mi4  (E4)"_qs);
  EXPECT_EQ(Trouver<QListWidget>("ListBoxDebut")->item(0)->text(), u"mi1  (E1)"_qs);
}

// From the keyboard, as a user would: Alt+O, A, down to the second entry, Enter.
TEST_F(AccordageTest, DropDChosenFromTheKeyboardIsDrawnAnsweredGreenAndRemembered) {
  QTest::keyClick(form.get(), Qt::Key_O, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->Option1->isVisible(); }));
  QTest::keyClick(form->Option1, Qt::Key_A);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->Accordage1->isVisible(); }));
  QTest::keyClick(form->Accordage1, Qt::Key_Down);
  ASSERT_EQ(form->Accordage1->activeAction(), form->AccordagesNommes1[1]);
  QTest::keyClick(form->Accordage1, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Option1->isVisible(); }));
  EXPECT_TRUE(form->AccordagesNommes1[1]->isChecked());
  EXPECT_EQ(BoutonEn(6, 0)->text(), u"ré1"_qs);
  EXPECT_EQ(BoutonEn(6, 2)->text(), u"mi1"_qs);
  EXPECT_EQ(BoutonEn(5, 0)->text(), u"la1"_qs);  // the other strings as they were
  EXPECT_EQ(Trouver<QListWidget>("ListBoxDebut")->item(0)->text(), u"ré1  (D1)"_qs);
  EXPECT_EQ(exercice.NoteDebut(), -1);

  // The low string alone, its open D among the notes: all answered green.
  CliquerElement(Trouver<QListWidget>("ListBoxFin"), 0);
  ASSERT_EQ(exercice.NoteFin(), 6);
  RepondreJuste("10", Attendus[1]);
  EXPECT_EQ(VerdictsVisibles(), "1O 2O 3O 4O 5O 6O 7O 8O 9O 10O");
  EXPECT_TRUE(erreurs.empty());

  form.reset();
  form = std::make_unique<TForm1>(exercice, joueur);
  form->show();
  EXPECT_TRUE(form->AccordagesNommes1[1]->isChecked());
  EXPECT_EQ(BoutonEn(6, 0)->text(), u"ré1"_qs);
  EXPECT_EQ(Trouver<QListWidget>("ListBoxDebut")->item(0)->text(), u"ré1  (D1)"_qs);
}

// A click is judged by the pitch its position sounds now, not by the button's standard note.
TEST_F(AccordageTest, AClickIsJudgedByThePitchItsPositionSounds) {
  form->AccordagesNommes1[1]->trigger();  // drop D
  RepondreJuste("3", Attendus[1]);
  EXPECT_EQ(VerdictsVisibles(), "1O 2O 3O");
  // The low string's open position sounds D, two semitones below the standard neck's E.
  Cliquer(BoutonEn(6, 0));
  ASSERT_FALSE(appels.empty());
  EXPECT_EQ(appels.back().note, -1);
}

TEST_F(AccordageTest, RefusedWhileASequencePlays) {
  DeclencherPendantLecture(form->AccordagesNommes1[7]);
  EXPECT_TRUE(form->AccordagesNommes1[0]->isChecked());
  EXPECT_FALSE(form->AccordagesNommes1[7]->isChecked());
  EXPECT_EQ(BoutonEn(6, 0)->text(), u"mi1"_qs);
  EXPECT_TRUE(Bouton("Button_question")->isEnabled());
  // The tuning in force chosen again keeps the sequence drawn.
  form->AccordagesNommes1[0]->trigger();
  EXPECT_TRUE(Bouton("Button_question")->isEnabled());
  form->AccordagesNommes1[7]->trigger();
  EXPECT_FALSE(Bouton("Button_question")->isEnabled());
}

// "Personnalisé…": six lists of seven notes each, named in the notation shown; OK applies them,
// Escape leaves the tuning as it was.
TEST_F(AccordageTest, ACustomTuningIsSetStringByStringAndEscapeCancels) {
  form->Notationanglosaxonne1->trigger();
  form->Personnalise1->trigger();
  auto* dialogue = DialogueOuvert();
  ASSERT_NE(dialogue, nullptr);
  EXPECT_TRUE(form->AccordagesNommes1[0]->isChecked());  // until OK
  for (TCorde corde = 1; corde <= NombreCordes; ++corde) {
    QComboBox* choix = dialogue->Cordes[static_cast<std::size_t>(corde - 1)];
    EXPECT_EQ(choix->accessibleName(), u"Corde %1"_qs.arg(corde));
    ASSERT_EQ(choix->count(), 7);
    const int standard = AVide(Attendus[0], corde);
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(choix->itemText(i), NomParLaRegle(standard - 4 + i, ntAngloSaxonne));
    EXPECT_EQ(choix->currentIndex(), 4);
  }
  // Tab from the first string walks them all, then OK, then Annuler.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogue->Cordes[0]->hasFocus(); }));
  std::vector<QWidget*> ordre;
  for (int i = 0; i < 7; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ordre.push_back(QApplication::focusWidget());
  }
  EXPECT_EQ(ordre,
            (std::vector<QWidget*>{dialogue->Cordes[1], dialogue->Cordes[2], dialogue->Cordes[3],
                                   dialogue->Cordes[4], dialogue->Cordes[5], dialogue->ButtonOK,
                                   dialogue->ButtonAnnuler}));
  dialogue->Cordes[0]->setCurrentIndex(6);  // string 1 up a whole step: F#
  dialogue->Cordes[5]->setCurrentIndex(0);  // string 6 down a major third: C
  Cliquer(dialogue->ButtonOK);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogue->isVisible(); }));
  EXPECT_EQ(BoutonEn(1, 12)->text(), u"F#4"_qs);
  EXPECT_EQ(BoutonEn(6, 0)->text(), u"C1"_qs);
  EXPECT_TRUE(form->Personnalise1->isChecked());
  EXPECT_EQ(exercice.NoteFin(), 39);
  form->ActiverManche(true);
  Cliquer(BoutonEn(1, 12));  // sounds the note the neck plays there, off the standard neck
  ASSERT_FALSE(appels.empty());
  EXPECT_EQ(appels.back().note, 39);

  form->Personnalise1->trigger();
  dialogue = DialogueOuvert();
  ASSERT_NE(dialogue, nullptr);
  EXPECT_EQ(dialogue->Cordes[0]->currentIndex(), 6);  // opens on the tuning in force
  dialogue->Cordes[0]->setCurrentIndex(0);
  QTest::keyClick(dialogue, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogue->isVisible(); }));
  EXPECT_EQ(BoutonEn(1, 12)->text(), u"F#4"_qs);
  EXPECT_TRUE(form->Personnalise1->isChecked());
  EXPECT_EQ(TParametres().value(CleAccordage).toString(), u"-3,6,11,16,20,27"_qs);
}

// A setting no possible tuning matches is read as standard.
TEST_F(AccordageTest, AnUnreadableSettingStartsInStandardTuning) {
  TParametres().setValue(CleAccordage, u"-9,6,11,16,20,25"_qs);
  form.reset();
  form = std::make_unique<TForm1>(exercice, joueur);
  EXPECT_TRUE(form->AccordagesNommes1[0]->isChecked());
  EXPECT_EQ(BoutonEn(6, 0)->text(), u"mi1"_qs);
}
