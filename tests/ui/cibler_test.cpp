// Practice aimed at weak notes through the real window and a real journal file: the switch, the
// draw it changes and the one it leaves alone, the sums the file keeps for it, and a journal that
// cannot be read.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <array>
#include <cmath>

#include "exercise/poids_revision.h"
#include "fichier_journal.h"
#include "journal/schema_journal.h"
#include "journal_fixture.h"

namespace {
constexpr TNumeroNote Faible = 20;      // always wrong in the prepared file
constexpr TNumeroNote HorsEtendue = 5;  // always wrong too, below the range drawn from

class CiblerTest : public JournalFenetreTest {
 protected:
  // Twenty answers to every note, right but for the two weak ones; inserted as another program
  // would, with the ten documented columns.
  void PreparerJournal() {
    NouvelleFenetre();
    Journal().Bilan();  // creates the file
    const TFichierJournal fichier(chemin);
    fichier.Executer(u"BEGIN"_qs);
    for (int tour = 0; tour < 20; ++tour) {
      for (TNumeroNote note = 1; note <= NombreNotes; ++note) {
        const bool juste = note != Faible && note != HorsEtendue;
        fichier.Executer(u"INSERT INTO reponses VALUES (%1, 1, 1, %2, %3, %4, 'clic', 10, 1, 37)"_qs
                             .arg(tour * 100 + note)
                             .arg(note)
                             .arg(juste ? note : note % NombreNotes + 1)
                             .arg(juste ? 1 : 0));
      }
    }
    fichier.Executer(u"COMMIT"_qs);
  }

  void Allumer() {
    form->Ciblernotesfaibles1->trigger();
    ASSERT_TRUE(form->Ciblernotesfaibles1->isChecked());
  }

  std::vector<TNumeroNote> Tirer() {
    Cliquer("Button_nouvellenote");
    std::vector<TNumeroNote> notes;
    for (int k = 1; k <= exercice.LongueurSequence(); ++k) notes.push_back(exercice.Sequence(k));
    return notes;
  }

  // What a fresh exercise at the same clock draws with these weights, or uniformly.
  // `indexDebut`: the row of "Etendue"'s first list, the last row of the second.
  std::vector<TNumeroNote> Reference(std::optional<TPoidsRevision> poids, int indexDebut = 0) {
    TExercice reference{[] { return std::int64_t{0}; }};
    reference.ValiderLongueur("10");
    reference.ChoisirDebut(indexDebut, Trouver<QListWidget>("ListBoxFin")->count() - 1);
    if (poids) reference.FixerPoids(poids->Poids, poids->Tirees);
    reference.NouvelleSequence();
    std::vector<TNumeroNote> notes;
    for (int k = 1; k <= 10; ++k) notes.push_back(reference.Sequence(k));
    return notes;
  }
};
}  // namespace

// Alt+O, C: off at the first start, then remembered; refused while a sequence plays.
TEST_F(CiblerTest, TheSwitchFromTheKeyboardIsRememberedAndWaitsForThePlayback) {
  NouvelleFenetre();
  EXPECT_FALSE(form->Ciblernotesfaibles1->isChecked());
  EXPECT_TRUE(form->Ciblernotesfaibles1->isEnabled());
  QApplication::setActiveWindow(form.get());
  QTest::keyClick(form.get(), Qt::Key_O, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->Option1->isVisible(); }));
  QTest::keyClick(form->Option1, Qt::Key_C);
  EXPECT_TRUE(form->Ciblernotesfaibles1->isChecked());
  NouvelleFenetre();
  EXPECT_TRUE(form->Ciblernotesfaibles1->isChecked());

  DeclencherPendantLecture(form->Ciblernotesfaibles1, "3");
  EXPECT_TRUE(form->Ciblernotesfaibles1->isChecked());
  form->Ciblernotesfaibles1->trigger();
  EXPECT_FALSE(form->Ciblernotesfaibles1->isChecked());
  NouvelleFenetre();
  EXPECT_FALSE(form->Ciblernotesfaibles1->isChecked());
}

// On: the weak note in the range comes far more often than its share, the one below the range
// never, and the same journal and clock draw the same sequence. Off: the uniform draw, value for
// value.
TEST_F(CiblerTest, WeakNotesComeMoreOftenInsideTheRange) {
  PreparerJournal();
  Valider("10");
  CliquerElement(Trouver<QListWidget>("ListBoxDebut"), 1);  // from la1, note 6
  ASSERT_EQ(exercice.NoteDebut(), 6);
  EXPECT_EQ(Tirer(), Reference(std::nullopt, 1));

  Allumer();
  const std::optional<TPoidsRevision> poids = Journal().PoidsRevision();
  ASSERT_TRUE(poids.has_value());
  for (const double p : poids->Poids) EXPECT_TRUE(std::isfinite(p) && p > 0.0) << p;
  const std::vector<TNumeroNote> premiere = Tirer();
  EXPECT_EQ(premiere, Reference(poids, 1));
  std::array<int, NombreNotes + 1> compte{};
  int tirees = 0;
  for (const TNumeroNote note : premiere) ++compte[static_cast<std::size_t>(note)];
  tirees += 10;
  for (int s = 1; s < 50; ++s) {
    for (const TNumeroNote note : Tirer()) {
      ASSERT_GE(note, 6);
      ASSERT_LE(note, NombreNotes);
      ++compte[static_cast<std::size_t>(note)];
      ++tirees;
    }
  }
  EXPECT_EQ(compte[HorsEtendue], 0);
  // 32 notes in the range: the weak one at more than four times its uniform share.
  EXPECT_GT(compte[Faible], 4 * tirees / 32) << compte[Faible] << " of " << tirees;
}

// The sums the draw reads are kept by the file itself: brought up from a version-1 file with its
// answers, and followed by each row another program inserts, as the exercise's own count says.
TEST_F(CiblerTest, TheFileKeepsTheSumsFromOldAndForeignAnswers) {
  {
    const TFichierJournal fichier(chemin);
    fichier.Executer(
        u"CREATE TABLE reponses (instant INTEGER NOT NULL, sequence INTEGER NOT NULL, rang "
        "INTEGER NOT NULL, note_attendue INTEGER NOT NULL, note_donnee INTEGER NOT NULL, juste "
        "INTEGER NOT NULL, maniere TEXT NOT NULL, longueur INTEGER NOT NULL, note_debut INTEGER "
        "NOT NULL, note_fin INTEGER NOT NULL)"_qs);
    fichier.Executer(
        u"CREATE TABLE bilan_notes (note_attendue INTEGER PRIMARY KEY, reponses INTEGER NOT "
        "NULL, justes INTEGER NOT NULL)"_qs);
    fichier.Executer(
        u"CREATE TABLE bilan_heures (heure INTEGER PRIMARY KEY, reponses INTEGER NOT NULL, "
        "justes INTEGER NOT NULL)"_qs);
    fichier.Executer(u"CREATE TABLE sequences (sequence INTEGER PRIMARY KEY)"_qs);
    for (const auto& [note, juste] : {std::pair{7, 0}, {7, 1}, {9, 1}, {7, 0}})
      fichier.Executer(
          u"INSERT INTO reponses VALUES (1, 1, 1, %1, %1, %2, 'clic', 1, 1, 37)"_qs.arg(note).arg(
              juste));
    fichier.Executer(u"PRAGMA user_version = 1"_qs);
  }
  NouvelleFenetre();
  ASSERT_TRUE(Journal().PoidsRevision().has_value());
  {
    const TFichierJournal fichier(chemin);
    EXPECT_EQ(fichier.Valeur(u"PRAGMA user_version"_qs).toInt(), VersionSchemaJournal());
    EXPECT_EQ(fichier.Valeur(u"SELECT count(*) FROM reponses"_qs).toInt(), 4);
    // The local days' sums, by quarter of an hour, from the answers already there.
    EXPECT_EQ(
        fichier.Valeur(u"SELECT quart || ':' || reponses || '/' || justes FROM bilan_quarts"_qs)
            .toString(),
        u"0:4/2"_qs);
    fichier.Executer(u"INSERT INTO reponses VALUES (2, 2, 1, 7, 8, 0, 'guitare', 1, 1, 37)"_qs);
  }
  // The same answers counted by the exercise's own rule, numbered as the file numbers them.
  TBilansNotes attendus{};
  int numero = 0;
  for (const auto& [note, juste] :
       {std::pair{7, false}, {7, true}, {9, true}, {7, false}, {7, false}})
    CompterReponse(attendus[note], juste, ++numero);
  const TFichierJournal fichier(chemin);
  const auto lignes = fichier.Lignes(
      u"SELECT note_attendue, demandes, erreurs_ponderees, demandes_ponderees, derniere, erreurs "
      "FROM revision_notes ORDER BY note_attendue"_qs);
  ASSERT_EQ(lignes.size(), 2u);
  for (const QVariantList& ligne : lignes) {
    const TBilanNote& attendu = attendus[ligne[0].toInt()];
    SCOPED_TRACE(ligne[0].toInt());
    EXPECT_EQ(ligne[1].toLongLong(), attendu.Demandes);
    EXPECT_NEAR(ligne[2].toDouble(), attendu.ErreursPonderees, 1e-9);
    EXPECT_NEAR(ligne[3].toDouble(), attendu.DemandesPonderees, 1e-9);
    EXPECT_EQ(ligne[4].toLongLong(), attendu.DerniereDemande);
    EXPECT_EQ(ligne[5].toLongLong(), attendu.Erreurs);
  }
  const std::optional<TPoidsRevision> poids = Journal().PoidsRevision();
  ASSERT_TRUE(poids.has_value());
  EXPECT_EQ(poids->Poids, PoidsRevision(attendus, 5));
  EXPECT_EQ(poids->Tirees, PoidsRevisionTirees(attendus));
  // Cleared with the rest of the history.
  ASSERT_TRUE(Journal().Effacer());
  EXPECT_EQ(fichier.Valeur(u"SELECT count(*) FROM revision_notes"_qs).toInt(), 0);
}

// A file the journal cannot use leaves the draw uniform, and the window says so once.
TEST_F(CiblerTest, AnUnusableJournalDrawsUniformlyAndSaysSoOnce) {
  {
    const TFichierJournal fichier(chemin);
    fichier.Executer(u"PRAGMA user_version = 99"_qs);
  }
  NouvelleFenetre();
  Allumer();
  Valider("10");
  EXPECT_EQ(Tirer(), Reference(std::nullopt));
  const QString phrase = u"Notes faibles inconnues : notes tirées au hasard."_qs;
  EXPECT_EQ(form->LabelProgres->text(), phrase);
  form->LabelProgres->setText({});
  Tirer();
  EXPECT_EQ(form->LabelProgres->text(), QString());
}
