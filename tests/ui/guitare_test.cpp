// Answering on the guitar: the switch, the indicator, and notes heard through a capture source
// that plays the generated notes, judged as clicks are and never taken from the program's own
// sound.

#include <QAccessible>
#include <QAction>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>

#include "enregistrements_guitare.h"
#include "fenetre_fixture.h"
#include "jeux_varies.h"
#include "source_factice.h"
#include "ui/accessibilite.h"
#include "ui/dialogue_entree_micro.h"
#include "ui/jauge_niveau.h"
#include "ui/parametres.h"

namespace {
// Each line of the label's text fits its width, and all its lines, accents included, its height.
void TexteTient(const QLabel* label) {
  const QFontMetrics mesure(label->font());
  const QRect place = label->contentsRect();
  for (const QString& ligne : label->text().split(u'\n'))
    EXPECT_LE(mesure.horizontalAdvance(ligne), place.width()) << ligne.toStdString();
  const QRect besoin = mesure.boundingRect(
      place, static_cast<int>(label->alignment()) | Qt::TextWordWrap, label->text());
  EXPECT_LE(besoin.height(), place.height()) << label->text().toStdString();
  // The tallest glyphs, an accented capital, within the label.
  EXPECT_LE(mesure.boundingRect(u"É"_qs).height() * label->text().count(u'\n') + mesure.height(),
            place.height() + mesure.leading())
      << label->text().toStdString();
}

const TAtelierGuitare& Atelier() {
  static const TAtelierGuitare atelier(VELMORA_DOSSIER_SONS);
  return atelier;
}
}  // namespace

class GuitareTest : public FenetreTest {
 protected:
  void SetUp() override {
    TParametres().remove(u"Guitare"_qs);
    FenetreTest::SetUp();
    ASSERT_TRUE(Atelier().Complet());
  }
  void TearDown() override {
    FenetreTest::TearDown();
    TParametres().remove(u"Guitare"_qs);
  }

  // Three notes drawn at clock 0 (14, 7, 29), heard: the fretboard waits for answers.
  void Repondre() {
    Valider("3");
    Cliquer("Button_nouvellenote");
    Cliquer("Button_question");
    ASSERT_TRUE(form->Manche.front()->isEnabled());
  }

  void Allumer() {
    form->BrancherMicro(source, DetecteurLie());
    form->Repondreguitare1->trigger();
    ASSERT_TRUE(form->Repondreguitare1->isChecked());
  }

  // Waits until the queued sound has been heard, and half a second more.
  void Entendre() {
    EXPECT_TRUE(QTest::qWaitFor([this] { return source.Vide(); }, 30000));
    QTest::qWait(500);
  }

  QString Indicateur() const { return form->IndicateurMicro->text(); }

  TSourceFactice source;
};

TEST_F(GuitareTest, OffAtFirstStartAndRemembered) {
  EXPECT_FALSE(form->Repondreguitare1->isChecked());
  EXPECT_EQ(Indicateur(), QString());
  EXPECT_EQ(form->IndicateurMicro->accessibleName(), u"Micro : éteint"_qs);
  const QList<QAction*> entrees = form->Option1->actions();
  ASSERT_GE(entrees.size(), 3);
  EXPECT_EQ(entrees[2], form->Repondreguitare1);
  EXPECT_EQ(form->Repondreguitare1->text(), u"&Répondre à la guitare"_qs);
  // A screen reader says the switch is unchecked, and follows the arrows onto it.
  QAccessibleInterface* entree = QAccessible::queryAccessibleInterface(form->Repondreguitare1);
  ASSERT_NE(entree, nullptr);
  EXPECT_EQ(entree->role(), QAccessible::MenuItem);
  EXPECT_TRUE(entree->state().checkable);
  EXPECT_FALSE(entree->state().checked);
  EXPECT_TRUE(entree->state().focusable);
  EXPECT_EQ(entree->text(QAccessible::Name), u"Répondre à la guitare"_qs);
  EXPECT_EQ(entree->parent()->object(), form->Option1);

  Allumer();
  EXPECT_TRUE(source.Ouverte);
  form = std::make_unique<TForm1>(exercice, joueur);
  EXPECT_TRUE(form->Repondreguitare1->isChecked());
  form->Repondreguitare1->trigger();
  form = std::make_unique<TForm1>(exercice, joueur);
  EXPECT_FALSE(form->Repondreguitare1->isChecked());
}

// Right notes green at their positions, a wrong one red, nothing played back, and the
// indicator names the last note heard, with its cents for a screen reader.
TEST_F(GuitareTest, PlayedNotesAreJudgedAsClicks) {
  Allumer();
  Repondre();
  const std::size_t joues = appels.size();
  EXPECT_TRUE(QTest::qWaitFor([this] { return Indicateur() == u"Écoute"_qs; }, 10000));
  // Past the guard that follows the sequence.
  QTest::qWait(300);
  source.Jouer(Atelier().Note(14));
  Entendre();
  source.Jouer(Atelier().Note(8));
  Entendre();
  EXPECT_EQ(VerdictsVisibles(), "1O 2N");
  EXPECT_EQ(appels.size(), joues);
  EXPECT_EQ(Indicateur(), u"Écoute\nEntendu : si1"_qs);
  EXPECT_TRUE(
      form->IndicateurMicro->accessibleName().startsWith(u"Micro : Écoute, Entendu : si1 +"_qs))
      << form->IndicateurMicro->accessibleName().toStdString();
  EXPECT_TRUE(form->IndicateurMicro->accessibleName().endsWith(u" c"_qs));
  EXPECT_EQ(form->findChild<TJaugeNiveau*>(u"NiveauMicro"_qs), form->NiveauMicro);
}

// The sequence the program plays reaches the microphone; it is never an answer, nor is a
// clicked answer's own note, nor a note while the fretboard waits for "Ecouter".
TEST_F(GuitareTest, TheProgramsOwnSoundIsNeverAnAnswer) {
  Allumer();
  Valider("3");
  Cliquer("Button_nouvellenote");
  source.Jouer(Atelier().Note(14));  // before the sequence is heard: no answer expected
  Entendre();
  pendantLecture = [this](TNumeroNote note, TModeLecture mode, const TPendantAttente& attente) {
    if (mode != mlSynchrone) {
      source.Jouer(Atelier().Note(note));
      return;
    }
    source.Jouer(Atelier().Note(note));
    QElapsedTimer duree;
    duree.start();
    while (!source.Vide() && duree.elapsed() < 10000) attente();
  };
  Cliquer("Button_question");
  Entendre();
  EXPECT_EQ(VerdictsVisibles(), "");
  Cliquer("Button14");
  Entendre();
  EXPECT_EQ(VerdictsVisibles(), "1O");
}

// No capture device: said in the indicator, looked for again, and clicks still answer.
// Each state that stops the answers is said once as it comes, with the switch as it is turned.
TEST_F(GuitareTest, NoMicrophone) {
  source.Present = false;
  Allumer();
  EXPECT_EQ(Indicateur(), u"Aucun micro"_qs);
  TexteTient(form->IndicateurMicro);
  EXPECT_EQ(form->AnnonceVerdict->accessibleName(),
            u"Répondre à la guitare : activé. Aucun micro."_qs);
  Repondre();
  Cliquer("Button14");
  EXPECT_EQ(VerdictsVisibles(), "1O");
  source.Present = true;
  EXPECT_TRUE(QTest::qWaitFor([this] { return Indicateur() == u"Écoute"_qs; }, 10000));
  source.Present = false;
  EXPECT_TRUE(QTest::qWaitFor([this] { return Indicateur() == u"Aucun micro"_qs; }, 10000));
  EXPECT_EQ(form->AnnonceVerdict->accessibleName(), u"Aucun micro."_qs);
  form->Repondreguitare1->trigger();
  EXPECT_FALSE(source.Ouverte);
  EXPECT_EQ(Indicateur(), QString());
  EXPECT_EQ(form->AnnonceVerdict->accessibleName(), u"Répondre à la guitare : désactivé."_qs);
}

// A level refreshed every 10 ms tells a screen reader nothing while unfocused, and at most twice
// a second while focused; its name says what it measures with the value.
TEST_F(GuitareTest, TheLevelMeterSpeaksSeldomAndWithItsName) {
  QWidget fenetre;
  auto* champ = new QLineEdit(&fenetre);
  auto* jauge = new TJaugeNiveau(u"Niveau du micro"_qs, &fenetre);
  jauge->setFocusPolicy(Qt::StrongFocus);
  jauge->move(0, 40);
  fenetre.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
  champ->setFocus();
  const auto varier = [&] {
    for (int i = 0; i < 100; ++i) {
      jauge->setValue(i % 2 == 0 ? 13 : 40);
      QTest::qWait(10);
    }
  };
  varier();
  EXPECT_EQ(jauge->Avis(), 0);
  fenetre.activateWindow();
  jauge->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return jauge->hasFocus(); }, 5000));
  QElapsedTimer duree;
  duree.start();
  varier();
  QTest::qWait(TJaugeNiveau::IntervalleAvisMs + 100);
  EXPECT_GE(jauge->Avis(), 1);
  EXPECT_LE(jauge->Avis(), duree.elapsed() / TJaugeNiveau::IntervalleAvisMs + 1) << duree.elapsed();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(jauge)->text(QAccessible::Name),
            u"Niveau du micro : 40 %"_qs);
}

// A pluck the detector cannot be sure of gives no verdict: the indicator asks for it again and a
// screen reader is told; the next clear note answers as usual and is named.
TEST_F(GuitareTest, AnUnclearPluckAsksToPlayAgainInsteadOfAVerdict) {
  Allumer();
  Repondre();
  EXPECT_TRUE(QTest::qWaitFor([this] { return Indicateur() == u"Écoute"_qs; }, 10000));
  QTest::qWait(300);
  source.Jouer(PincementAmbigu(14, 0.12));
  Entendre();
  EXPECT_EQ(VerdictsVisibles(), "");
  EXPECT_EQ(Indicateur(), u"Note incertaine :\nrejouez-la."_qs);
  EXPECT_EQ(form->IndicateurMicro->accessibleName(), u"Micro : Note incertaine : rejouez-la."_qs);
  EXPECT_EQ(form->AnnonceVerdict->accessibleName(), u"Note incertaine : rejouez-la."_qs);
  TexteTient(form->IndicateurMicro);
  source.Jouer(Atelier().Note(14));
  Entendre();
  EXPECT_EQ(VerdictsVisibles(), "1O");
  EXPECT_EQ(Indicateur(), u"Écoute\nEntendu : fa2"_qs);
  TexteTient(form->IndicateurMicro);
  // The longest note name, in either notation.
  for (const bool lettres : {false, true}) {
    if (lettres) form->Notationanglosaxonne1->trigger();
    source.Jouer(Atelier().Note(17));
    Entendre();
    EXPECT_EQ(Indicateur(), lettres ? u"Écoute\nEntendu : G#2"_qs : u"Écoute\nEntendu : sol#2"_qs);
    TexteTient(form->IndicateurMicro);
  }
}

// The input dialog's level in words, from the recent peak.
TEST(AvisNiveauTest, TooLowRightOrClipping) {
  EXPECT_EQ(AvisNiveau(0.0), u"Niveau trop faible : jouez plus fort ou montez le gain."_qs);
  EXPECT_EQ(AvisNiveau(0.005), AvisNiveau(0.0));
  EXPECT_EQ(AvisNiveau(0.01), u"Niveau correct."_qs);
  EXPECT_EQ(AvisNiveau(0.5), u"Niveau correct."_qs);
  EXPECT_EQ(AvisNiveau(0.95), u"Saturation : baissez le gain."_qs);
  EXPECT_EQ(AvisNiveau(1.0), u"Saturation : baissez le gain."_qs);
}

// With only outputs on offer, the dialog says why its list is empty, Tab reaches what can be
// used, and Enter closes it instead of pressing a greyed OK.
TEST_F(GuitareTest, AnEmptyInputListSaysWhyAndEnterCloses) {
  TDialogueEntreeMicro dialogue(form.get(), {}, {}, {});
  dialogue.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogue));
  EXPECT_TRUE(dialogue.AvisListe->isVisible());
  EXPECT_EQ(dialogue.AvisListe->text(), PhraseSansEntree());
  EXPECT_EQ(dialogue.ListeEntrees->accessibleDescription(), PhraseSansEntree());
  auto* ok = dialogue.findChild<QPushButton*>(u"BoutonOK"_qs);
  auto* annuler = dialogue.findChild<QPushButton*>(u"BoutonAnnuler"_qs);
  EXPECT_FALSE(ok->isEnabled());
  EXPECT_TRUE(annuler->isDefault());
  QApplication::setActiveWindow(&dialogue);
  dialogue.ListeEntrees->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), dialogue.NiveauEntree);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), annuler);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(dialogue.result(), QDialog::Rejected);
  EXPECT_FALSE(dialogue.isVisible());
}
