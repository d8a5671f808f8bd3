// Practice aimed at weak notes through the real window and a real journal file: the switch, the
// draw it changes and the one it leaves alone, the sums the file keeps for it and the times it
// reads, turns for a player with no weak note, a slip, a note left for days, and a journal that
// cannot be read.

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "exercise/poids_revision.h"
#include "fichier_journal.h"
#include "journal/schema_journal.h"
#include "journal_fixture.h"

namespace {
constexpr TNumeroNote Faible = 20;      // always wrong in the prepared file
constexpr TNumeroNote HorsEtendue = 5;  // always wrong too, below the range drawn from

constexpr qint64 Heure = 3'600'000, Jour = 24 * Heure;

class CiblerTest : public JournalFenetreTest {
 protected:
  // `tours` rounds of answers to every note, note 1 to 37, inserted as another program would,
  // with the ten documented columns; `juste` says whether the note's answer in a round is right,
  // `instant` when it was given (ms since 1970; by default a second apart, ending an hour ago).
  void PreparerJournal(int tours, const std::function<bool(int tour, TNumeroNote)>& juste,
                       std::function<qint64(int tour, TNumeroNote)> instant = {}) {
    NouvelleFenetre();
    Journal().Bilan();  // creates the file
    const qint64 fin = QDateTime::currentMSecsSinceEpoch() - Heure;
    if (!instant) {
      instant = [&](int tour, TNumeroNote note) {
        return fin - 1000 * ((tours - tour) * NombreNotes - note);
      };
    }
    const TFichierJournal fichier(chemin);
    fichier.Executer(u"BEGIN"_qs);
    for (int tour = 0; tour < tours; ++tour) {
      for (TNumeroNote note = 1; note <= NombreNotes; ++note) {
        const bool j = juste(tour, note);
        fichier.Executer(u"INSERT INTO reponses VALUES (%1, 1, 1, %2, %3, %4, 'clic', 10, 1, 37)"_qs
                             .arg(instant(tour, note))
                             .arg(note)
                             .arg(j ? note : note % NombreNotes + 1)
                             .arg(j ? 1 : 0));
      }
    }
    fichier.Executer(u"COMMIT"_qs);
  }

  // Twenty answers to every note, right but for the two weak ones.
  void PreparerJournal() {
    PreparerJournal(20,
                    [](int, TNumeroNote note) { return note != Faible && note != HorsEtendue; });
  }

  // The weights the window draws from now, over the range in force.
  std::optional<TPoidsRevision> Poids() {
    const std::optional<TEtatRevision> etat = Journal().EtatRevision();
    if (!etat) return std::nullopt;
    return PoidsRevision(*etat, exercice.NoteDebut(), exercice.NoteFin());
  }

  // A sequence drawn, heard and answered right through the window, which the journal keeps.
  std::vector<TNumeroNote> Jouer() {
    const std::vector<TNumeroNote> notes = Tirer();
    Cliquer("Button_question");
    for (std::size_t k = 0; k < notes.size(); ++k) Repondre(true);
    return notes;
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
  const std::optional<TPoidsRevision> poids = Poids();
  ASSERT_TRUE(poids.has_value());
  for (TNumeroNote n = 6; n <= NombreNotes; ++n)
    EXPECT_TRUE(std::isfinite(poids->Poids[n]) && poids->Poids[n] > 0.0) << n;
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
  // 32 notes in the range: the weak one in every sequence, three times its uniform share and more.
  EXPECT_GE(compte[Faible], 50) << compte[Faible] << " of " << tirees;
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
  ASSERT_TRUE(Journal().EtatRevision().has_value());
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
  for (const auto& [note, juste, instant] :
       {std::tuple{7, false, 1}, {7, true, 1}, {9, true, 1}, {7, false, 1}, {7, false, 2}})
    CompterReponse(attendus[note], juste, ++numero, instant);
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
  // Read back with each note's last time, looked up by its answer's number.
  const std::optional<TEtatRevision> etat = Journal().EtatRevision();
  ASSERT_TRUE(etat.has_value());
  EXPECT_EQ(etat->Reponses, 5);
  EXPECT_NEAR(static_cast<double>(etat->Instant),
              static_cast<double>(QDateTime::currentMSecsSinceEpoch()), 60'000.0);
  for (const TNumeroNote note : {7, 9}) {
    const TBilanNote &lu = etat->Bilans[note], &attendu = attendus[note];
    EXPECT_EQ(lu.Demandes, attendu.Demandes) << note;
    EXPECT_EQ(lu.DerniereDemande, attendu.DerniereDemande) << note;
    EXPECT_EQ(lu.DernierInstant, attendu.DernierInstant) << note;
    EXPECT_EQ(lu.Erreurs, attendu.Erreurs) << note;
  }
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

// A player with no weak note, right three times in four: over thirty sequences drawn and
// answered in the window, no note of the range waits longer than the bound.
TEST_F(CiblerTest, APlayerWithNoWeakNoteHasEveryNoteBackWithinTheBound) {
  PreparerJournal(8, [](int tour, TNumeroNote note) { return (tour + note) % 4 != 0; });
  Valider("10");
  Allumer();
  std::map<TNumeroNote, int> derniere;  // each note's last answer, counted from the test's first
  int reponse = 0, ecart = 0;
  for (int s = 0; s < 30; ++s) {
    for (const TNumeroNote note : Jouer()) {
      ++reponse;
      ecart = std::max(ecart, reponse - derniere[note] - 1);
      derniere[note] = reponse;
    }
  }
  for (TNumeroNote note = 1; note <= NombreNotes; ++note)
    ecart = std::max(ecart, reponse - derniere[note]);
  EXPECT_LE(ecart, EcartMaximal(NombreNotes) + LongueurSequenceMax);
  EXPECT_EQ(Journal().Bilan()->Reponses, 8 * NombreNotes + 300);
}

// Fifty-one rounds of every note: six notes missed one time in eight, the others right, but for
// note 1's answer at the start of the last round. That slip, the longest unasked of all, is not
// the heaviest: one of the notes missed now and then is; the window draws from these weights.
TEST_F(CiblerTest, ANoteMissedOnceAfterFiftyRightAnswersIsNotTheHeaviest) {
  constexpr TNumeroNote Glissade = 1;
  const std::vector<TNumeroNote> parfois{3, 9, 17, 22, 28, 33};
  PreparerJournal(51, [&](int tour, TNumeroNote note) {
    if (note == Glissade) return tour != 50;
    const bool parfoisFausse = std::find(parfois.begin(), parfois.end(), note) != parfois.end();
    return !parfoisFausse || tour % 8 != note % 8;
  });
  Valider("10");
  Allumer();
  const std::optional<TPoidsRevision> poids = Poids();
  ASSERT_TRUE(poids.has_value());
  TNumeroNote plusLourde = 1;
  for (TNumeroNote note = 1; note <= NombreNotes; ++note)
    if (poids->Poids[note] > poids->Poids[plusLourde]) plusLourde = note;
  EXPECT_NE(plusLourde, Glissade);
  EXPECT_NE(std::find(parfois.begin(), parfois.end(), plusLourde), parfois.end()) << plusLourde;
  EXPECT_EQ(Tirer(), Reference(poids));
}

// Twenty right answers to every note in rounds, ending an hour ago; note 37, asked last in each
// round, has its answers' times set four days earlier. Just asked by number but long ago by time,
// it comes back within the next two sequences.
TEST_F(CiblerTest, ANoteNotAskedForFourDaysComesBackInTheNextSequences) {
  constexpr TNumeroNote Oubliee = NombreNotes;
  const qint64 fin = QDateTime::currentMSecsSinceEpoch() - Heure;
  PreparerJournal(
      20, [](int, TNumeroNote) { return true; },
      [&](int tour, TNumeroNote note) {
        return fin - 1000 * ((20 - tour) * NombreNotes - note) - (note == Oubliee ? 4 * Jour : 0);
      });
  Valider("10");
  Allumer();
  std::vector<TNumeroNote> tirees = Jouer();
  const std::vector<TNumeroNote> seconde = Jouer();
  tirees.insert(tirees.end(), seconde.begin(), seconde.end());
  EXPECT_NE(std::find(tirees.begin(), tirees.end(), Oubliee), tirees.end());
}
