// A journal whose file another copy holds for a while is busy, not dead: a copy bringing a
// history of a million answers up to date, and a program holding the write lock for good.

#include <QLabel>
#include <QSignalSpy>
#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>

#include "fichier_journal.h"
#include "journal/schema_journal.h"
#include "journal_fixture.h"

using namespace std::chrono_literals;

namespace {
constexpr int MillionDeReponses = 1'000'000;

// A file as the first version made it, holding a million answers.
void FichierVersion1(const QString& chemin) {
  const TFichierJournal fichier(chemin);
  ASSERT_TRUE(fichier.Executer(u"PRAGMA journal_mode = WAL"_qs));
  ASSERT_TRUE(fichier.Executer(u"BEGIN"_qs));
  for (const QString& instruction : MigrationsJournal()[0])
    ASSERT_TRUE(fichier.Executer(instruction));
  ASSERT_TRUE(fichier.Executer(u"PRAGMA user_version = 1"_qs));
  ASSERT_TRUE(fichier.Executer(
      u"INSERT INTO reponses WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
      "WHERE i + 1 < %1) SELECT 1700000000000 + i * 1000, 1700000000000 + (i / 5) * 5000, "
      "1 + i % 5, 1 + i % 37, 1 + (i * 7) % 37, (i * 7) % 37 = i % 37, 'clic', 5, 1, 37 "
      "FROM n"_qs.arg(MillionDeReponses)));
  ASSERT_TRUE(fichier.Executer(u"COMMIT"_qs));
}

int Reponses(const QString& chemin) {
  return TFichierJournal(chemin).Valeur(u"SELECT count(*) FROM reponses"_qs).toInt();
}

class JournalOccupeTest : public JournalFenetreTest {};
}  // namespace

// Copy A brings a version-1 file of a million answers up to date (a second or more under the
// write lock); copy B, started 100 ms later, answers meanwhile. B's answers are shown as ever,
// nothing is said, and they reach the file once A is done. B used to say "un autre programme
// bloque le fichier." and keep nothing for the rest of its run.
TEST_F(JournalOccupeTest, AnswersGivenWhileAnotherCopyMigratesReachTheFile) {
  FichierVersion1(chemin);
  std::atomic<bool> aFini = false;
  QString panneA;
  std::thread copieA([&] {
    TJournalSqlite journalA(chemin);
    journalA.Ouvrir();
    panneA = journalA.Panne();
    aFini = true;
  });
  std::this_thread::sleep_for(100ms);
  NouvelleFenetre();
  QSignalSpy averti(journal.get(), &TJournal::Averti);
  Preparer("3");
  std::chrono::steady_clock::duration plusLongue{};
  for (int i = 0; i < 3; ++i) {
    const auto debut = std::chrono::steady_clock::now();
    Repondre(i != 1);
    plusLongue = std::max(plusLongue, std::chrono::steady_clock::now() - debut);
  }
  const bool pendantMigration = !aFini;
  copieA.join();
  ASSERT_TRUE(panneA.isEmpty()) << panneA.toStdString();
  ASSERT_TRUE(pendantMigration) << "the migration ended before copy B answered: nothing was shown";
  EXPECT_EQ(VerdictsVisibles(), "1O 2N 3O");
  std::cout << "copy B's longest answer during the migration: "
            << std::chrono::duration_cast<std::chrono::milliseconds>(plusLongue).count() << " ms\n";
  EXPECT_TRUE(QTest::qWaitFor([&] { return Reponses(chemin) == MillionDeReponses + 3; }, 10000))
      << Reponses(chemin);
  EXPECT_EQ(averti.count(), 0);
  EXPECT_TRUE(journal->Panne().isEmpty()) << journal->Panne().toStdString();
  const TFichierJournal fichier(chemin);
  EXPECT_EQ(fichier.Valeur(u"PRAGMA user_version"_qs).toInt(), VersionSchemaJournal());
  EXPECT_EQ(fichier.Valeur(u"SELECT sum(reponses) FROM bilan_notes"_qs).toInt(),
            MillionDeReponses + 3);
}

// A program that holds the write lock and never lets go: the answers wait in memory, the lock is
// said once after a while (15 s), and when it is let go the answers kept reach the file.
TEST_F(JournalOccupeTest, ALockNeverLetGoIsSaidOnceAndItsAnswersWrittenWhenItIs) {
  {
    TJournalSqlite existant(chemin);
    existant.Ouvrir();
    ASSERT_TRUE(existant.Panne().isEmpty());
  }
  auto bloqueur = std::make_unique<TFichierJournal>(chemin);
  ASSERT_TRUE(bloqueur->Executer(u"BEGIN IMMEDIATE"_qs));
  ASSERT_TRUE(bloqueur->Executer(u"DELETE FROM sequences"_qs));
  NouvelleFenetre();
  QSignalSpy averti(journal.get(), &TJournal::Averti);
  Preparer("3");
  Repondre(true);
  Repondre(false);
  EXPECT_EQ(VerdictsVisibles(), "1O 2N");
  EXPECT_EQ(averti.count(), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return averti.count() > 0; }, 30000));
  ASSERT_EQ(averti.count(), 1);
  EXPECT_EQ(averti[0][0].toString(), PhrasePanne(cpVerrou));
  EXPECT_EQ(form->LabelProgres->text(), PhrasePanne(cpVerrou));
  Repondre(true);
  QTest::qWait(2500);
  EXPECT_EQ(averti.count(), 1);
  EXPECT_EQ(VerdictsVisibles(), "1O 2N 3O");

  bloqueur.reset();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Reponses(chemin) == 3; }, 10000)) << Reponses(chemin);
  EXPECT_EQ(averti.count(), 1);
  EXPECT_TRUE(journal->Panne().isEmpty()) << journal->Panne().toStdString();
}
