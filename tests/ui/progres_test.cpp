// The "Progrès" window drawn from a prepared journal file: colours, figures and names read back
// offscreen, the curve and totals, the export and the clearing, under every theme.

#include <QAccessible>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QLineSeries>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QValueAxis>

#include "contraste.h"
#include "fichier_journal.h"
#include "journal_fixture.h"
#include "palettes_bureau.h"
#include "ui/accessibilite.h"
#include "ui/fenetre_progres.h"

namespace {
// Local time, because the curve groups answers by local day: noon there falls on the same date in
// whatever zone the test runs.
qint64 Local(int jour, int heure) {
  return QDateTime(QDate(2026, 3, jour), QTime(heure, 0)).toMSecsSinceEpoch();
}

// Note 23 (ré3) found 7 times in 9 over two days, note 37 always, note 1 never.
std::vector<TEntreeJournal> Historique() {
  std::vector<TEntreeJournal> entrees;
  // Adds `reponses` answers to one note, the first `justes` of them right. A wrong answer names
  // the note below, or 2 for note 1, which has none below: (2, 23, 5, 4) gives 23 four times, then
  // 22.
  const auto ajouter = [&](int jour, TNumeroNote note, int reponses, int justes) {
    for (int i = 0; i < reponses; ++i) {
      // The count so far, in seconds, keeps every instant distinct and in the order of insertion:
      // the first answer of day 3 is the ninth, at 12:00:08. The sequence depends on the day
      // alone, hence two sequences in all.
      entrees.push_back({.Instant = Local(jour, 12) + static_cast<qint64>(entrees.size()) * 1000,
                         .Sequence = Local(jour, 11),
                         .Rang = 1 + i % 2,
                         .NoteAttendue = note,
                         .NoteDonnee = i < justes ? note : note - 1 + 2 * (note == 1),
                         .Juste = i < justes,
                         .Maniere = i == 0 ? mnGuitare : mnClic,
                         .Longueur = 2,
                         .NoteDebut = 1,
                         .NoteFin = 37});
    }
  };
  // Day 2 has 4 right out of 8 and day 3 has 5 out of 6; the curve and the totals checked below
  // come from these four calls.
  ajouter(2, 23, 5, 4);
  ajouter(2, 1, 3, 0);
  ajouter(3, 23, 4, 3);
  ajouter(3, 37, 2, 2);
  return entrees;
}

// Strings count from 1 and frets from 0, the open string, so string 2, fret 3 is at NombreFrettes
// + 3.
QLabel* Case(const TFenetreProgres& fenetre, TCorde corde, TFrette frette) {
  return fenetre.Cases[static_cast<std::size_t>((corde - 1) * NombreFrettes + frette)];
}

// The name a screen reader would be given, which may say more than the text painted.
QString NomAccessible(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// Answers the next modal dialog as the user would, once it is up.
void RepondreAuDialogue(const std::function<void(QWidget*)>& reponse) {
  // Must be called before the click that opens the dialog: that click returns only once the dialog
  // is closed, and the timer fires inside the dialog's own event loop. The answer is copied into
  // the timer, which outlives this call.
  QTimer::singleShot(0, [reponse] {
    QWidget* dialogue = QApplication::activeModalWidget();
    if (dialogue == nullptr) {
      ADD_FAILURE() << "no dialog";
      return;
    }
    reponse(dialogue);
  });
}

void CliquerBoutonMessage(QWidget* dialogue, const QString& texte) {
  auto* message = qobject_cast<QMessageBox*>(dialogue);
  ASSERT_NE(message, nullptr);
  for (QAbstractButton* bouton : message->buttons()) {
    if (bouton->text() == texte) {
      bouton->click();
      return;
    }
  }
  ADD_FAILURE() << "no button " << texte.toStdString();
}
}  // namespace

class ProgresTest : public JournalFenetreTest {
 protected:
  void SetUp() override {
    JournalFenetreTest::SetUp();
    {
      // The block closes this journal before the new window opens the same file. Enregistrer's
      // failures are read from Panne once all the answers are in.
      TJournalSqlite prepare(chemin);
      for (const TEntreeJournal& entree : Historique()) prepare.Enregistrer(entree);
      ASSERT_TRUE(prepare.Panne().isEmpty()) << prepare.Panne().toStdString();
    }
    NouvelleFenetre();
  }

  TFenetreProgres& Ouvrir() {
    form->Progres1->trigger();
    EXPECT_NE(form->FenetreProgres, nullptr);
    EXPECT_TRUE(form->FenetreProgres->Fenetre()->isVisible());
    return static_cast<TFenetreProgres&>(*form->FenetreProgres);
  }
};

TEST_F(ProgresTest, NeckShowsEachNotesShareInColourFiguresAndNames) {
  TFenetreProgres& fenetre = Ouvrir();
  const QImage image = fenetre.grab().toImage();
  const auto fond = [&](QLabel* c) { return image.pixelColor(c->mapTo(&fenetre, QPoint(1, 1))); };

  // Every position of note 23 shows its figures; names follow the notation in force.
  for (const auto& [corde, frette] : {std::pair{2, 3}, {3, 7}, {4, 12}}) {
    EXPECT_EQ(Case(fenetre, corde, frette)->text(), u"7/9"_qs);
    EXPECT_EQ(fond(Case(fenetre, corde, frette)), fond(Case(fenetre, 2, 3)));
  }
  // The three notes answered are the ones to review, the least known first, ringed.
  EXPECT_EQ(NomAccessible(Case(fenetre, 2, 3)),
            u"Corde 2, case 3 : ré3, 7 justes sur 9, à revoir"_qs);
  EXPECT_EQ(NomAccessible(Case(fenetre, 6, 0)),
            u"Corde 6, case 0 : mi1, 0 juste sur 3, à revoir"_qs);
  EXPECT_EQ(fenetre.LabelARevoir->text(),
            u"À revoir : mi1 : 0 juste sur 3 ; ré3 : 7 justes sur 9 ; mi4 : 2 justes sur 2"_qs);
  EXPECT_EQ(Case(fenetre, 2, 3)->frameShape(), QFrame::Box);
  EXPECT_EQ(Case(fenetre, 1, 1)->frameShape(), QFrame::NoFrame);
  EXPECT_EQ(NomAccessible(Case(fenetre, 1, 1)), u"Corde 1, case 1 : fa3, aucune réponse"_qs);
  EXPECT_EQ(Case(fenetre, 1, 12)->text(), u"2/2"_qs);
  EXPECT_EQ(Case(fenetre, 1, 1)->text(), u"–"_qs);

  // The scale's ends, as painted, and a share between them painted between them.
  EXPECT_EQ(fond(Case(fenetre, 6, 0)), QColor(68, 1, 84));
  EXPECT_EQ(fond(Case(fenetre, 1, 12)), QColor(253, 231, 37));
  EXPECT_EQ(fond(Case(fenetre, 1, 1)), QColor(208, 208, 208));
  const double milieu = Luminance(fond(Case(fenetre, 2, 3)));
  EXPECT_GT(milieu, Luminance(QColor(33, 144, 140)));  // the 50 % stop
  EXPECT_LT(milieu, Luminance(QColor(253, 231, 37)));
  // The legend is painted in the same scale.
  EXPECT_EQ(fond(fenetre.Legende.front()), QColor(68, 1, 84));
  EXPECT_EQ(fond(fenetre.Legende.back()), QColor(253, 231, 37));

  // One point a local day, at the share of that day; then the totals.
  const QList<QPointF> points = fenetre.Courbe->points();
  ASSERT_EQ(points.size(), 2);
  EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(points[0].x())).date(),
            QDate(2026, 3, 2));
  EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(points[1].x())).date(),
            QDate(2026, 3, 3));
  EXPECT_DOUBLE_EQ(points[0].y(), 50.0);
  EXPECT_NEAR(points[1].y(), 500.0 / 6.0, 1e-9);
  EXPECT_EQ(fenetre.LabelTotaux->text(), u"Réponses : 14    Séquences : 2    Jours : 2"_qs);
  // No note sure: too few answers, or too many wrong, and days ago.
  EXPECT_EQ(fenetre.LabelNotesSures->text(), u"Notes sûres : 0 sur 37"_qs);
  EXPECT_EQ(fenetre.CourbeSures->points().size(), 2);

  // The arrows walk the curve's points, each named with its day, share and sure notes.
  fenetre.VueCourbe->setFocus();
  QTest::keyClick(fenetre.VueCourbe, Qt::Key_Right);
  EXPECT_EQ(NomAccessible(fenetre.VueCourbe),
            u"Réponses justes par jour, 2 mars 2026 : 50 % de réponses justes, 0 note sûre"_qs);
  EXPECT_TRUE(fenetre.Courbe->isPointSelected(0));
  QTest::keyClick(fenetre.VueCourbe, Qt::Key_Right);
  QTest::keyClick(fenetre.VueCourbe, Qt::Key_Right);
  EXPECT_EQ(NomAccessible(fenetre.VueCourbe),
            u"Réponses justes par jour, 3 mars 2026 : 83 % de réponses justes, 0 note sûre"_qs);
  EXPECT_FALSE(fenetre.Courbe->isPointSelected(0));
  QTest::keyClick(fenetre.VueCourbe, Qt::Key_Home);
  EXPECT_TRUE(fenetre.Courbe->isPointSelected(0));

  // The patches are images with their names, left out of what is read of the whole window.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Case(fenetre, 2, 3))->role(),
            QAccessible::Graphic);
  EXPECT_EQ(NomAccessible(fenetre.Legende.front()), u"Réponses justes : 0 %"_qs);
  EXPECT_EQ(NomAccessible(fenetre.LegendeSansReponse), u"Aucune réponse"_qs);

  fenetre.close();
  form->Notationanglosaxonne1->trigger();
  TFenetreProgres& lettres = Ouvrir();
  EXPECT_EQ(NomAccessible(Case(lettres, 2, 3)),
            u"Corde 2, case 3 : D3, 7 justes sur 9, à revoir"_qs);
  EXPECT_EQ(lettres.LabelARevoir->text(),
            u"À revoir : E1 : 0 juste sur 3 ; D3 : 7 justes sur 9 ; E4 : 2 justes sur 2"_qs);
}

// Alt+M then p opens it; answers kept while it is closed are in it when it opens again.
TEST_F(ProgresTest, OpensAfreshWithTheAnswersGivenSince) {
  QApplication::setActiveWindow(form.get());
  QTest::keyClick(form.get(), Qt::Key_M, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->Menu1->isVisible(); }));
  QTest::keyClick(form->Menu1, Qt::Key_P);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->FenetreProgres != nullptr; }));
  EXPECT_TRUE(form->FenetreProgres->Fenetre()->isVisible());
  form->FenetreProgres->Fenetre()->close();
  Preparer("1");  // the clock at 0 draws 14 (fa#2), on string 5 fret 8 among others
  Repondre(true);
  TFenetreProgres& fenetre = Ouvrir();
  EXPECT_EQ(Case(fenetre, 5, 8)->text(), u"1/1"_qs);
  EXPECT_EQ(fenetre.LabelTotaux->text().left(14), u"Réponses : 15 "_qs);
}

TEST_F(ProgresTest, ExportWritesEveryAnswerAsCsv) {
  TFenetreProgres& fenetre = Ouvrir();
  const QString cible = dossierDonnees + u"/export.csv"_qs;
  RepondreAuDialogue([&](QWidget* dialogue) {
    auto* fichiers = qobject_cast<QFileDialog*>(dialogue);
    ASSERT_NE(fichiers, nullptr);
    fichiers->selectFile(cible);
    QMetaObject::invokeMethod(fichiers, "accept");
  });
  fenetre.ButtonExporter->click();
  EXPECT_EQ(fenetre.LabelEtat->text(), u"Historique exporté."_qs);
  // Told to a screen reader once the focus is back in the window.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return NomAccessible(fenetre.Annonce) == u"Historique exporté."_qs; }, 5000));
  // Said for that visit only.
  fenetre.close();
  EXPECT_EQ(Ouvrir().LabelEtat->text(), QString());
  QFile fichier(cible);
  ASSERT_TRUE(fichier.open(QIODevice::ReadOnly | QIODevice::Text));
  const QStringList lignes = QString::fromUtf8(fichier.readAll()).split(u'\n', Qt::SkipEmptyParts);
  const std::vector<TEntreeJournal> entrees = Historique();
  ASSERT_EQ(lignes.size(), static_cast<qsizetype>(entrees.size() + 1));
  EXPECT_EQ(lignes[0],
            u"instant,sequence,rang,note_attendue,note_donnee,juste,maniere,longueur,"
            "note_debut,note_fin"_qs);
  for (std::size_t i = 0; i < entrees.size(); ++i) {
    const TEntreeJournal& e = entrees[i];
    const auto iso = [](qint64 ms) {
      return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
    };
    EXPECT_EQ(lignes[static_cast<qsizetype>(i + 1)],
              u"%1,%2,%3,%4,%5,%6,%7,%8,%9,%10"_qs.arg(iso(e.Instant), iso(e.Sequence))
                  .arg(e.Rang)
                  .arg(e.NoteAttendue)
                  .arg(e.NoteDonnee)
                  .arg(e.Juste ? 1 : 0)
                  .arg(e.Maniere == mnGuitare ? u"guitare"_qs : u"clic"_qs)
                  .arg(e.Longueur)
                  .arg(e.NoteDebut)
                  .arg(e.NoteFin));
  }
}

TEST_F(ProgresTest, ClearingAsksFirst) {
  TFenetreProgres& fenetre = Ouvrir();
  RepondreAuDialogue([](QWidget* d) { CliquerBoutonMessage(d, u"Annuler"_qs); });
  fenetre.ButtonEffacerHistorique->click();
  EXPECT_EQ(TFichierJournal(chemin).Valeur(u"SELECT count(*) FROM reponses"_qs).toInt(), 14);
  EXPECT_EQ(Case(fenetre, 2, 3)->text(), u"7/9"_qs);

  RepondreAuDialogue([](QWidget* d) { CliquerBoutonMessage(d, u"Effacer"_qs); });
  fenetre.ButtonEffacerHistorique->click();
  const TFichierJournal fichier(chemin);
  for (const char* table : {"reponses", "bilan_notes", "bilan_heures", "bilan_quarts", "sequences",
                            "revision_notes", "bilan_jours_notes"}) {
    EXPECT_EQ(fichier.Valeur(u"SELECT count(*) FROM "_qs + QString::fromLatin1(table)).toInt(), 0)
        << table;
  }
  EXPECT_EQ(Case(fenetre, 2, 3)->text(), u"–"_qs);
  EXPECT_EQ(fenetre.Courbe->count(), 0);
  EXPECT_EQ(fenetre.CourbeSures->count(), 0);
  EXPECT_EQ(fenetre.LabelNotesSures->text(), u"Notes sûres : 0 sur 37"_qs);
  EXPECT_EQ(fenetre.LabelTotaux->text(), u"Réponses : 0    Séquences : 0    Jours : 0"_qs);
}

// Runs the readability test once per palette; the parameter is an index into the array in SetUp.
class ProgresLisibiliteTest : public ProgresTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    paletteAvant_ = QApplication::palette();
    const QPalette palettes[] = {QApplication::style()->standardPalette(), PaletteSombre(),
                                 PaletteContrasteEleve()};
    // Set before the base SetUp, so that the windows are built under this palette.
    QApplication::setPalette(palettes[GetParam()]);
    ProgresTest::SetUp();
  }
  void TearDown() override {
    ProgresTest::TearDown();
    // Restored last, so that later tests do not inherit a dark or high contrast palette.
    QApplication::setPalette(paletteAvant_);
  }

 private:
  QPalette paletteAvant_;
};

TEST_P(ProgresLisibiliteTest, EveryTextMeetsFourAndAHalfToOne) {
  TFenetreProgres& fenetre = Ouvrir();
  std::vector<std::tuple<QString, QColor, QColor>> paires;
  // Colours are read from the palettes rather than from pixels, where smoothed letters would blur
  // the text's colour. The object name and text identify a label that fails.
  for (const QLabel* l : fenetre.findChildren<QLabel*>()) {
    paires.emplace_back(l->objectName() + l->text(), l->palette().color(QPalette::WindowText),
                        l->palette().color(QPalette::Window));
  }
  for (const QPushButton* b : fenetre.findChildren<QPushButton*>()) {
    paires.emplace_back(b->text(), b->palette().color(QPalette::ButtonText),
                        b->palette().color(QPalette::Button));
  }
  // The chart's axes are not widgets, so the searches above miss them; their colours come from the
  // brushes.
  const QChart* graphique = fenetre.VueCourbe->chart();
  for (const QAbstractAxis* axe : graphique->axes()) {
    paires.emplace_back(u"axis"_qs, axe->labelsBrush().color(),
                        graphique->backgroundBrush().color());
    paires.emplace_back(u"axis title"_qs, axe->titleBrush().color(),
                        graphique->backgroundBrush().color());
  }
  // The warning beside the menu, in the menu bar's colours.
  form->LabelProgres->setText(u"Progrès non enregistré"_qs);
  paires.emplace_back(u"LabelProgres"_qs, form->LabelProgres->palette().color(QPalette::WindowText),
                      form->MainMenu1->palette().color(QPalette::Window));
  // Guards against a search that finds too few widgets, with which the loop below would pass while
  // checking little.
  ASSERT_GT(paires.size(), 78u + 6u);
  for (const auto& [nom, texte, fond] : paires) {
    EXPECT_GE(Contraste(texte, fond), 4.5)
        << nom.toStdString() << ": " << texte.name().toStdString() << " on "
        << fond.name().toStdString();
  }
}

namespace {
// The names follow the order of the palettes in SetUp and of the values below: a palette added
// there needs an entry in all three. They hold only letters, as a test's name allows no spaces or
// hyphens.
std::string NomTheme(const testing::TestParamInfo<int>& parametre) {
  constexpr const char* noms[] = {"Default", "Dark", "HighContrast"};
  return noms[parametre.param];
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Themes, ProgresLisibiliteTest, testing::Values(0, 1, 2), NomTheme);

// With "Manche de gaucher" on, the neck runs from the twelfth fret on the left to the open
// string on the right, numbers included, as on the main window; off again, as before.
TEST_F(ProgresTest, FollowsTheLeftHandedNeck) {
  const auto x = [](QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)).x(); };
  form->Manchedegaucher1->trigger();
  TFenetreProgres& gauche = Ouvrir();
  EXPECT_GT(x(Case(gauche, 1, 0)), x(Case(gauche, 1, 12)));
  EXPECT_GT(x(gauche.NumerosFrettes[0]), x(gauche.NumerosFrettes[12]));
  EXPECT_LT(std::abs(x(gauche.NumerosFrettes[0]) - x(Case(gauche, 1, 0))), 40);
  gauche.close();
  form->Manchedegaucher1->trigger();
  TFenetreProgres& droite = Ouvrir();
  EXPECT_LT(x(Case(droite, 1, 0)), x(Case(droite, 1, 12)));
}

// With a large desktop font, the curve's vertical axis has room for its whole title.
TEST_F(ProgresTest, TheAxisTitleFitsAtALargeFont) {
  const QFont avant = QApplication::font();
  QFont grande = avant;
  grande.setPointSizeF(avant.pointSizeF() * 2.0);
  QApplication::setFont(grande);
  TFenetreProgres& fenetre = Ouvrir();
  QTest::qWait(100);
  auto* axe = qobject_cast<QValueAxis*>(fenetre.VueCourbe->chart()->axes(Qt::Vertical).value(0));
  ASSERT_NE(axe, nullptr);
  const int titre = QFontMetrics(axe->titleFont()).horizontalAdvance(axe->titleText());
  EXPECT_GE(fenetre.VueCourbe->chart()->plotArea().height(), titre) << fenetre.VueCourbe->height();
  // Every text of the window within its label, the neck's figures and the legend's included.
  for (const QLabel* label : fenetre.findChildren<QLabel*>()) {
    if (!label->isVisible() || label->wordWrap() || label->text().isEmpty()) continue;
    const QFontMetrics mesure(label->font());
    EXPECT_LE(mesure.horizontalAdvance(label->text()), label->contentsRect().width())
        << label->objectName().toStdString() << ": " << label->text().toStdString();
    EXPECT_LE(mesure.height(), label->contentsRect().height())
        << label->objectName().toStdString() << ": " << label->text().toStdString();
  }
  fenetre.close();
  QApplication::setFont(avant);
}

// "Notes sûres" over a table of journals, each a fresh file: the count now, of the neck in the
// tuning in force, and the count drawn for each day.
class NotesSuresTest : public JournalFenetreTest {};

TEST_F(NotesSuresTest, CountsTheSureNotesNowAndAtTheEndOfEachDay) {
  // Today's answers lie within 70 s from ten minutes ago, and never before today's local midnight
  // (the test waits for it to be 70 s past).
  if (QTime::currentTime() < QTime(0, 1, 15))
    QTest::qWait(QTime::currentTime().msecsTo(QTime(0, 1, 15)));
  const qint64 maintenant = QDateTime::currentMSecsSinceEpoch();
  const qint64 minuit = QDateTime(QDate::currentDate(), QTime(0, 0)).toMSecsSinceEpoch();
  const qint64 debut = std::max(maintenant - 600'000, minuit + 1000);
  constexpr qint64 Jour = 86'400'000;
  struct TReponses {
    TNumeroNote Note;
    const char* Justes;  // 'j' right, 'f' wrong, one a second apart
    qint64 Decalage;     // the first answer's time after `debut`
  };
  struct TCas {
    const char* Nom;
    std::vector<TReponses> Journal;
    bool ReGrave;  // drop D: the neck has 39 notes
    QString Texte;
    std::vector<double> ParJour;  // the curve's sure notes, day by day
  };
  const std::vector<TCas> cas{
      {"empty", {}, false, u"Notes sûres : 0 sur 37"_qs, {}},
      {"five right", {{7, "jjjjj", 0}}, false, u"Notes sûres : 1 sur 37"_qs, {1}},
      {"four right", {{7, "jjjj", 0}}, false, u"Notes sûres : 0 sur 37"_qs, {0}},
      {"just missed", {{7, "jjjjjjjjjf", 0}}, false, u"Notes sûres : 0 sur 37"_qs, {0}},
      {"sure a month ago, not now",
       {{7, "jjjjj", -30 * Jour}, {9, "jjjjj", 0}},
       false,
       u"Notes sûres : 1 sur 37"_qs,
       {1, 1}},
      {"two sure, a slip, a weak one",
       {{7, "jjjjj", 0},
        {9, "jjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjf", 5'000},
        {12, "fjfjfjfj", 60'000}},
       false,
       u"Notes sûres : 2 sur 37"_qs,
       {2}},
      {"drop D's lowest note", {{-1, "jjjjj", 0}}, true, u"Notes sûres : 1 sur 39"_qs, {1}},
      {"another tuning's note is not on this neck",
       {{-1, "jjjjj", 0}},
       false,
       u"Notes sûres : 0 sur 37"_qs,
       {0}},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    form.reset();
    journal.reset();
    for (const QString& suffixe : {u""_qs, u"-wal"_qs, u"-shm"_qs}) QFile::remove(chemin + suffixe);
    {
      TJournalSqlite prepare(chemin);
      for (const TReponses& r : c.Journal) {
        const std::string justes = r.Justes;
        for (std::size_t k = 0; k < justes.size(); ++k) {
          const qint64 instant = debut + r.Decalage + static_cast<qint64>(k) * 1000;
          const bool juste = justes[k] == 'j';
          prepare.Enregistrer({.Instant = instant,
                               .Sequence = instant,
                               .Rang = 1,
                               .NoteAttendue = r.Note,
                               .NoteDonnee = juste ? r.Note : r.Note + 1,
                               .Juste = juste,
                               .Maniere = mnClic,
                               .Longueur = 1,
                               .NoteDebut = -3,
                               .NoteFin = 39});
        }
      }
      ASSERT_TRUE(prepare.Panne().isEmpty()) << prepare.Panne().toStdString();
    }
    NouvelleFenetre();
    form->AccordagesNommes1[c.ReGrave ? 1 : 0]->trigger();
    form->Progres1->trigger();
    auto& fenetre = static_cast<TFenetreProgres&>(*form->FenetreProgres);
    EXPECT_EQ(fenetre.LabelNotesSures->text(), c.Texte);
    EXPECT_TRUE(fenetre.LabelNotesSures->isVisible());
    std::vector<double> parJour;
    for (const QPointF& point : fenetre.CourbeSures->points()) parJour.push_back(point.y());
    EXPECT_EQ(parJour, c.ParJour);
    fenetre.close();
  }
}
