// Option › Langue through the real window: every text and accessible name in English at once, none
// left in French nor clipped, Qt's own texts following, French again exactly as it was, and the
// choice kept between runs.

#include "ui/langue.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <map>

#include "journal_fixture.h"
#include "ui/jauge_niveau.h"

namespace {
// What a widget shows and is called, by a name that tells it apart.
std::map<QString, QString> Textes(const QWidget& fenetre) {
  std::map<QString, QString> textes;
  const auto noter = [&](const QString& cle, const QString& texte) {
    if (!texte.isEmpty()) textes[cle] = texte;
  };
  for (const QWidget* w : fenetre.findChildren<QWidget*>()) {
    const QString nom = w->objectName();
    if (nom.isEmpty()) continue;
    noter(nom + u".accessibleName"_qs, w->accessibleName());
    noter(nom + u".accessibleDescription"_qs, w->accessibleDescription());
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) noter(nom + u".text"_qs, b->text());
    if (auto* l = qobject_cast<const QLabel*>(w)) noter(nom + u".text"_qs, l->text());
    if (auto* g = qobject_cast<const QGroupBox*>(w)) noter(nom + u".title"_qs, g->title());
    if (auto* m = qobject_cast<const QMenu*>(w)) {
      noter(nom + u".title"_qs, m->title());
      for (const QAction* a : m->actions())
        noter(nom + u"/"_qs + a->objectName() + u".text"_qs, a->text());
    }
  }
  return textes;
}

// Texts that are the same in both languages: note names, numbers, the address and the window's
// name, the languages' own names, and the tunings named by their strings' letters.
bool PareilDansLesDeuxLangues(const QString& cle, const QString& texte) {
  static const QRegularExpression note(u"^(do|ré|mi|fa|sol|la|si)#?[1-4]$"_qs);
  static const QRegularExpression nombre(u"^[0-9]+$"_qs);
  return note.match(texte).hasMatch() || nombre.match(texte).hasMatch() ||
         (cle.startsWith(u"ListBox"_qs) && cle.endsWith(u".text"_qs)) ||
         texte == u"www.velmora.example.org"_qs || texte == u"Français"_qs ||
         texte == u"English"_qs || texte == u"&Menu"_qs || texte.startsWith(u"Standard"_qs) ||
         texte == u"DADGAD"_qs || texte.startsWith(u"Position "_qs);
}
}  // namespace

class LangueTest : public FenetreTest {
 protected:
  void TearDown() override {
    InstallerLangue(TLangue::Francais);
    FenetreTest::TearDown();
  }

  // From the keyboard: Alt+O, L, the entry, Enter.
  void Choisir(int entree) {
    QTest::keyClick(form.get(), Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Option1->isVisible(); }));
    QTest::keyClick(form->Option1, Qt::Key_L);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Langue1->isVisible(); }));
    // Opened from the keyboard, the submenu starts on its first entry.
    for (int i = 0; i < entree; ++i) QTest::keyClick(form->Langue1, Qt::Key_Down);
    ASSERT_EQ(form->Langue1->activeAction(), form->Langues1[static_cast<std::size_t>(entree)]);
    QTest::keyClick(form->Langue1, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Option1->isVisible(); }));
    // Qt tells the widgets of a new language by an event it posts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  }
};

TEST_F(LangueTest, EnglishAtOnceWithNothingLeftInFrenchAndFrenchBackAsItWas) {
  EXPECT_TRUE(form->Langues1[0]->isChecked());
  const std::map<QString, QString> francais = Textes(*form);
  ASSERT_GT(francais.size(), 100u);
  ASSERT_NO_FATAL_FAILURE(Choisir(1));
  EXPECT_TRUE(form->Langues1[1]->isChecked());
  EXPECT_EQ(form->Button_nouvellenote->text(), u"New sequence"_qs);
  EXPECT_EQ(form->Option1->title(), u"&Options"_qs);
  EXPECT_EQ(form->Langue1->title(), u"&Language"_qs);
  EXPECT_EQ(form->NiveauMicro->NomAvecValeur(), u"Microphone level: 0 %"_qs);
  EXPECT_EQ(form->Manche[0]->accessibleName(), u"String 1, fret 0: mi3"_qs);
  EXPECT_EQ(form->AccordagesNommes1[1]->text(), u"Drop D (ré la ré sol si mi)"_qs);
  EXPECT_EQ(form->Notationanglosaxonne1->text(), u"Letter names (&C D E)"_qs);

  const std::map<QString, QString> anglais = Textes(*form);
  for (const auto& [cle, texte] : francais) {
    SCOPED_TRACE(cle.toStdString());
    const auto trouve = anglais.find(cle);
    ASSERT_NE(trouve, anglais.end()) << "empty in English: " << texte.toStdString();
    if (trouve->second == texte) {
      EXPECT_TRUE(PareilDansLesDeuxLangues(cle, texte)) << "still French: " << texte.toStdString();
    }
  }
  // Each caption within its control, at the window's fixed size.
  for (const QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
    if (b->text().isEmpty() || !b->isVisibleTo(form.get())) continue;
    EXPECT_LE(b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&')) + 8, b->width())
        << b->objectName().toStdString() << ": " << b->text().toStdString();
  }
  for (const QGroupBox* g : form->findChildren<QGroupBox*>())
    EXPECT_LE(g->fontMetrics().horizontalAdvance(g->title()) + 16, g->width())
        << g->objectName().toStdString();

  Choisir(0);
  EXPECT_EQ(Textes(*form), francais);
}

// Qt's own texts follow: its standard buttons in French beside the French window, in English
// beside the English one.
TEST_F(LangueTest, QtsOwnTextsFollowTheLanguage) {
  QDialogButtonBox boutons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
  EXPECT_EQ(boutons.button(QDialogButtonBox::Save)->text(), u"Enregistrer"_qs);
  Choisir(1);
  QDialogButtonBox enAnglais(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
  EXPECT_EQ(enAnglais.button(QDialogButtonBox::Save)->text(), u"Save"_qs);
  EXPECT_EQ(enAnglais.button(QDialogButtonBox::Cancel)->text(), u"Cancel"_qs);
}

TEST_F(LangueTest, TheChoiceSurvivesARestartAndIsRefusedDuringPlayback) {
  Choisir(1);
  form.reset();
  // As at a new start: nothing installed but what the new window installs itself.
  InstallerLangue(TLangue::Francais);
  form = std::make_unique<TForm1>(exercice, joueur);
  form->show();
  EXPECT_TRUE(form->Langues1[1]->isChecked());
  EXPECT_EQ(form->Button_question->text(), u"Listen"_qs);

  DeclencherPendantLecture(form->Langues1[0]);
  EXPECT_TRUE(form->Langues1[1]->isChecked());
  EXPECT_EQ(form->Button_question->text(), u"Listen"_qs);
}

// "Progrès" open beside the window and a sentence on the bar both follow the language at once.
class LangueJournalTest : public JournalFenetreTest {
 protected:
  void TearDown() override {
    InstallerLangue(TLangue::Francais);
    JournalFenetreTest::TearDown();
  }
};

TEST_F(LangueJournalTest, ProgresAndTheBarsSentenceSwitchAtOnce) {
  NouvelleFenetre();
  Preparer("3");
  Repondre(true);
  form->SignalerSilence(TCauseSilence::FichierAbsent);
  ASSERT_EQ(form->LabelProgres->text(), u"Aucun son : une note est introuvable."_qs);
  form->Progres1->trigger();
  auto* progres = form->findChild<TFenetreProgres*>();
  ASSERT_NE(progres, nullptr);
  ASSERT_EQ(progres->ButtonFermer->text(), u"Fermer"_qs);

  form->Langues1[1]->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  EXPECT_EQ(form->LabelProgres->text(), u"No sound: a note cannot be found."_qs);
  EXPECT_EQ(progres->windowTitle(), u"Progress"_qs);
  EXPECT_EQ(progres->ButtonFermer->text(), u"Close"_qs);
  EXPECT_EQ(progres->ButtonExporter->text(), u"Export…"_qs);
  EXPECT_TRUE(progres->LabelTotaux->text().startsWith(u"Answers: 1"_qs))
      << progres->LabelTotaux->text().toStdString();
  EXPECT_TRUE(progres->Cases[0]->accessibleName().startsWith(u"String 1, fret 0: mi3"_qs))
      << progres->Cases[0]->accessibleName().toStdString();
  EXPECT_EQ(progres->LegendeSansReponse->accessibleName(), u"No answer"_qs);

  form->Langues1[0]->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  EXPECT_EQ(progres->ButtonFermer->text(), u"Fermer"_qs);
  EXPECT_EQ(form->LabelProgres->text(), u"Aucun son : une note est introuvable."_qs);
}
