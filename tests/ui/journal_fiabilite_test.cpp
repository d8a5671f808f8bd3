// The journal never says it did what it did not: an export or a history read that meets a damaged
// page, a log that cannot reach the disk, copies of the program sharing a file one of them sets
// aside, a newer version's file, and days in time zones half an hour off UTC.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "fichier_journal.h"
#include "journal/schema_journal.h"
#include "journal_fixture.h"
#include "ui/fenetre_progres.h"

// The C library's calls as this test wants them: the journal's flushes recorded by the file they
// reach and failed on demand, a rename refused on demand. The journal is linked into this program,
// so its calls come here first, as through an LD_PRELOAD shim.
namespace {
std::atomic<int> erreurSynchronisation = 0;  // errno to fail fdatasync of a log with; 0 passes
std::atomic<bool> refuserRenommageJournal = false;  // renaming a "-wal" file fails
std::mutex verrouSynchronises;
std::vector<std::string> synchronises;  // the files fdatasync was called on

std::string CheminDescripteur(int descripteur) {
  char chemin[4096];
  const std::string lien = "/proc/self/fd/" + std::to_string(descripteur);
  const ssize_t n = ::readlink(lien.c_str(), chemin, sizeof chemin - 1);
  return n > 0 ? std::string(chemin, static_cast<std::size_t>(n)) : std::string();
}

bool FinitPar(const std::string& texte, const std::string& fin) {
  return texte.size() >= fin.size() &&
         texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
}
}  // namespace

extern "C" int fdatasync(int descripteur) {
  using TFonction = int (*)(int);
  static const auto suivante = reinterpret_cast<TFonction>(::dlsym(RTLD_NEXT, "fdatasync"));
  const std::string chemin = CheminDescripteur(descripteur);
  {
    const std::lock_guard garde(verrouSynchronises);
    synchronises.push_back(chemin);
  }
  if (const int erreur = erreurSynchronisation; erreur != 0 && FinitPar(chemin, "-wal")) {
    errno = erreur;
    return -1;
  }
  return suivante(descripteur);
}

extern "C" int renameat2(int dossierAvant, const char* avant, int dossierApres, const char* apres,
                         unsigned int options) {
  using TFonction = int (*)(int, const char*, int, const char*, unsigned int);
  static const auto suivante = reinterpret_cast<TFonction>(::dlsym(RTLD_NEXT, "renameat2"));
  if (refuserRenommageJournal && FinitPar(avant, "-wal")) {
    errno = EACCES;
    return -1;
  }
  return suivante(dossierAvant, avant, dossierApres, apres, options);
}

extern "C" int rename(const char* avant, const char* apres) {
  return renameat2(AT_FDCWD, avant, AT_FDCWD, apres, 0);
}

namespace {
TEntreeJournal Reponse(int i, bool juste = true) {
  TEntreeJournal e;
  e.Instant = 1'765'000'000'000 + i;
  e.Sequence = 1'765'000'000'000;
  e.NoteAttendue = 1 + i % NombreNotes;
  e.NoteDonnee = juste ? e.NoteAttendue : 1 + (i + 1) % NombreNotes;
  e.Juste = juste;
  return e;
}

QByteArray Contenu(const QString& chemin) {
  QFile fichier(chemin);
  return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

bool Ecrire(const QString& chemin, const QByteArray& contenu) {
  QFile fichier(chemin);
  return fichier.open(QIODevice::WriteOnly) && fichier.write(contenu) == contenu.size();
}

// A journal file made by this program, then `reponses` answers added in one go as another
// program would, each in a quarter of an hour and a sequence of its own so that every table the
// picture reads spans many pages. Closed, so that everything is in the file itself.
void RemplirFichier(const QString& chemin, int reponses) {
  {
    TJournalSqlite j(chemin);
    j.Ouvrir();
    ASSERT_TRUE(j.Panne().isEmpty());
  }
  const TFichierJournal fichier(chemin);
  ASSERT_TRUE(fichier.Executer(
      u"INSERT INTO reponses WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
      "WHERE i + 1 < %1) SELECT 1765000000000 + i * 900000, i, 1, 1 + i %% 37, 1 + i %% 37, 1, "
      "'clic', 1, 1, 37 FROM n"_qs.arg(reponses)
          .replace(u"%%"_qs, u"%"_qs)));
}

std::uint32_t Lire32(const QByteArray& o, qsizetype p) {
  return (std::uint32_t{static_cast<unsigned char>(o[p])} << 24) |
         (std::uint32_t{static_cast<unsigned char>(o[p + 1])} << 16) |
         (std::uint32_t{static_cast<unsigned char>(o[p + 2])} << 8) |
         std::uint32_t{static_cast<unsigned char>(o[p + 3])};
}

// The leaf pages of a table, in key order, read from the file's b-tree (SQLite's file format:
// an interior table page is 0x05, its cells start with the left child, the rightmost child is
// in its header).
std::vector<std::uint32_t> PagesFeuilles(const QString& chemin, const QString& table) {
  const QByteArray o = Contenu(chemin);
  const qsizetype taillePage =
      ((static_cast<unsigned char>(o[16]) << 8) | static_cast<unsigned char>(o[17])) == 1
          ? 65536
          : (static_cast<unsigned char>(o[16]) << 8) | static_cast<unsigned char>(o[17]);
  std::uint32_t racine;
  {
    const TFichierJournal fichier(chemin);
    racine = fichier.Valeur(u"SELECT rootpage FROM sqlite_master WHERE name = '%1'"_qs.arg(table))
                 .toUInt();
  }
  std::vector<std::uint32_t> feuilles;
  const auto descendre = [&](auto&& soi, std::uint32_t page) -> void {
    const qsizetype debut = (page - 1) * taillePage;
    if (static_cast<unsigned char>(o[debut]) != 0x05) {
      feuilles.push_back(page);
      return;
    }
    const int cellules =
        (static_cast<unsigned char>(o[debut + 3]) << 8) | static_cast<unsigned char>(o[debut + 4]);
    for (int c = 0; c < cellules; ++c) {
      const qsizetype pointeur = debut + 12 + 2 * c;
      const int decalage = (static_cast<unsigned char>(o[pointeur]) << 8) |
                           static_cast<unsigned char>(o[pointeur + 1]);
      soi(soi, Lire32(o, (page - 1) * taillePage + decalage));
    }
    soi(soi, Lire32(o, debut + 8));
  };
  if (racine > 0) descendre(descendre, racine);
  return feuilles;
}

// Overwrites one page with zeros: SQLite then reports the file damaged when a query reaches it.
void AbimerPage(const QString& chemin, std::uint32_t page) {
  QByteArray o = Contenu(chemin);
  const qsizetype taillePage =
      (static_cast<unsigned char>(o[16]) << 8) | static_cast<unsigned char>(o[17]);
  o.replace((page - 1) * taillePage, taillePage, QByteArray(taillePage, '\0'));
  ASSERT_TRUE(Ecrire(chemin, o));
}

class JournalFiabiliteTest : public JournalFenetreTest {
 protected:
  void TearDown() override {
    erreurSynchronisation = 0;
    refuserRenommageJournal = false;
    JournalFenetreTest::TearDown();
  }
};
}  // namespace

// The export reaches a damaged page of `reponses` after writing many rows: it says it failed and
// the file exported before stays whole.
TEST_F(JournalFiabiliteTest, AnExportCutShortFailsAndKeepsTheFileBefore) {
  RemplirFichier(chemin, 3000);
  const std::vector<std::uint32_t> feuilles = PagesFeuilles(chemin, u"reponses"_qs);
  ASSERT_GE(feuilles.size(), 10u);
  AbimerPage(chemin, feuilles[feuilles.size() / 2]);
  const QString csv = dossierDonnees + u"/export.csv"_qs;
  ASSERT_TRUE(Ecrire(csv, "l'export d'avant\n"));

  TJournalSqlite j(chemin);
  EXPECT_FALSE(j.Exporter(csv));
  EXPECT_EQ(Contenu(csv), QByteArray("l'export d'avant\n"));
}

// The picture's sums cannot be read whole: "Progrès" says so instead of drawing a history.
TEST_F(JournalFiabiliteTest, AHistoryThatCannotBeReadIsSaidSo) {
  RemplirFichier(chemin, 3000);
  const std::vector<std::uint32_t> feuilles = PagesFeuilles(chemin, u"bilan_quarts"_qs);
  ASSERT_GE(feuilles.size(), 5u);
  AbimerPage(chemin, feuilles[feuilles.size() / 2]);

  NouvelleFenetre();
  EXPECT_FALSE(Journal().Bilan().has_value());
  TFenetreProgres fenetre(*journal, form.get());
  fenetre.Actualiser(ntLatine);
  EXPECT_EQ(fenetre.LabelTotaux->text(), PhraseHistoriqueIllisible());
  EXPECT_EQ(fenetre.Courbe->count(), 0);
}

// SQLite keeps the log of a linked file beside the file itself: that log is the one flushed.
TEST_F(JournalFiabiliteTest, TheLogOfALinkedFileIsFlushed) {
  const QString cible = dossierDonnees + u"/ailleurs/progres.sqlite"_qs;
  ASSERT_TRUE(QDir().mkpath(dossierDonnees + u"/ailleurs"_qs));
  ASSERT_TRUE(QFile::link(cible, chemin));
  TJournalSqlite j(chemin);
  j.Enregistrer(Reponse(0));
  j.AttendreDisque();
  // SQLite syncs the log itself while it makes the file; an answer's commit alone it does not.
  {
    const std::lock_guard garde(verrouSynchronises);
    synchronises.clear();
  }
  j.Enregistrer(Reponse(1));
  j.AttendreDisque();
  EXPECT_TRUE(j.Panne().isEmpty()) << j.Panne().toStdString();
  const std::lock_guard garde(verrouSynchronises);
  const std::string wal = (QFileInfo(cible).canonicalFilePath() + u"-wal"_qs).toStdString();
  EXPECT_NE(std::find(synchronises.begin(), synchronises.end(), wal), synchronises.end())
      << "flushed: " << testing::PrintToString(synchronises);
}

// A log that cannot reach the disk stops the journal with the cause's sentence, said once; what
// was committed stays in the file.
TEST_F(JournalFiabiliteTest, AFlushThatFailsStopsTheJournal) {
  for (const auto& [erreur, cause] : {std::pair{EIO, cpAutre}, {ENOSPC, cpDisquePlein}}) {
    SCOPED_TRACE(erreur);
    QFile::remove(chemin);
    TJournalSqlite j(chemin);
    QSignalSpy averti(&j, &TJournal::Averti);
    j.Enregistrer(Reponse(0));
    j.AttendreDisque();
    ASSERT_TRUE(j.Panne().isEmpty());
    erreurSynchronisation = erreur;
    j.Enregistrer(Reponse(1));
    j.AttendreDisque();
    erreurSynchronisation = 0;
    EXPECT_EQ(j.Panne(), PhrasePanne(cause));
    j.Enregistrer(Reponse(2));
    QCoreApplication::processEvents();
    ASSERT_EQ(averti.count(), 1);
    EXPECT_EQ(averti[0][0].toString(), PhrasePanne(cause));
    EXPECT_EQ(TFichierJournal(chemin).Valeur(u"SELECT count(*) FROM reponses"_qs).toInt(), 2);
  }
}

// Two copies on one file; the file is damaged. The copy that meets the damage first sets it
// aside and goes on in a new file; the other does not write into the file set aside, does not
// set the new one aside, and says that it stopped.
TEST_F(JournalFiabiliteTest, OnlyTheCopyHoldingADamagedFileSetsItAside) {
  RemplirFichier(chemin, 3000);
  const std::vector<std::uint32_t> feuilles = PagesFeuilles(chemin, u"reponses"_qs);
  ASSERT_FALSE(feuilles.empty());
  AbimerPage(chemin, feuilles.back());  // where the next answer goes
  TJournalSqlite premiere(chemin), seconde(chemin);
  premiere.Ouvrir();
  seconde.Ouvrir();
  ASSERT_TRUE(premiere.Panne().isEmpty());
  ASSERT_TRUE(seconde.Panne().isEmpty());

  premiere.Enregistrer(Reponse(0));
  EXPECT_TRUE(premiere.Panne().isEmpty()) << premiere.Panne().toStdString();
  seconde.Enregistrer(Reponse(1));
  EXPECT_EQ(seconde.Panne(), PhrasePanne(cpRemplace));
  premiere.Enregistrer(Reponse(2));
  EXPECT_TRUE(premiere.Panne().isEmpty());

  EXPECT_EQ(QDir(dossierDonnees).entryList({u"progres-illisible-*.sqlite"_qs}).size(), 1);
  const TFichierJournal fichier(chemin);
  EXPECT_EQ(fichier.Lignes(u"SELECT instant FROM reponses ORDER BY rowid"_qs),
            (std::vector<QVariantList>{{qlonglong{Reponse(0).Instant}},
                                       {qlonglong{Reponse(2).Instant}}}));
}

// A copy whose file was renamed away and replaced by a new journal (as another copy setting it
// aside does, or a user by hand): clearing and exporting fail and say so, the file renamed away
// keeps its answers and the new one its own, and no export is written.
TEST_F(JournalFiabiliteTest, ClearingOrExportingAFileNoLongerTheJournalFails) {
  const QString ancien = chemin + u".ancien"_qs;
  const QString cible = dossierDonnees + u"/export.csv"_qs;
  for (const bool effacer : {true, false}) {
    SCOPED_TRACE(effacer ? "clearing" : "exporting");
    for (const QString& f : {chemin, ancien, cible})
      for (const QString& suffixe : {u""_qs, u"-wal"_qs, u"-shm"_qs}) QFile::remove(f + suffixe);
    RemplirFichier(chemin, 300);
    TJournalSqlite seconde(chemin);
    seconde.Ouvrir();
    ASSERT_TRUE(seconde.Panne().isEmpty());
    for (const QString& suffixe : {u""_qs, u"-wal"_qs, u"-shm"_qs}) {
      if (QFile::exists(chemin + suffixe)) {
        ASSERT_TRUE(QFile::rename(chemin + suffixe, ancien + suffixe));
      }
    }
    {
      TJournalSqlite premiere(chemin);
      premiere.Enregistrer(Reponse(0));
      ASSERT_TRUE(premiere.Panne().isEmpty()) << premiere.Panne().toStdString();
    }
    EXPECT_FALSE(effacer ? seconde.Effacer() : seconde.Exporter(cible));
    EXPECT_EQ(seconde.Panne(), PhrasePanne(cpRemplace));
    EXPECT_FALSE(QFile::exists(cible));
    EXPECT_EQ(TFichierJournal(ancien).Valeur(u"SELECT count(*) FROM reponses"_qs).toInt(), 300);
    EXPECT_EQ(TFichierJournal(chemin).Valeur(u"SELECT count(*) FROM reponses"_qs).toInt(), 1);
  }
}

// A bad file whose log cannot follow it stays where it is, log beside it: a new file started
// beside a stale log would have that log replayed into it.
TEST_F(JournalFiabiliteTest, ABadFileWhoseLogCannotFollowItStays) {
  const QByteArray illisible = QByteArray("ceci n'est pas une base de données\n").repeated(200);
  const QByteArray journalAncien = QByteArray("un journal ancien\n").repeated(100);
  ASSERT_TRUE(Ecrire(chemin, illisible));
  ASSERT_TRUE(Ecrire(chemin + u"-wal"_qs, journalAncien));
  refuserRenommageJournal = true;
  TJournalSqlite j(chemin);
  j.Ouvrir();
  refuserRenommageJournal = false;
  EXPECT_EQ(j.Panne(), PhrasePanne(cpAutre));
  EXPECT_EQ(Contenu(chemin), illisible);
  EXPECT_EQ(Contenu(chemin + u"-wal"_qs), journalAncien);
  EXPECT_TRUE(QDir(dossierDonnees).entryList({u"progres-illisible-*"_qs}).isEmpty());
}

// A file a newer version left with answers still in its log: opened, refused, closed, and the
// file and its log are byte for byte what they were.
TEST_F(JournalFiabiliteTest, ANewerVersionsFileIsLeftAsItWas) {
  const QString modele = dossierDonnees + u"/modele.sqlite"_qs;
  {
    const TFichierJournal fichier(modele);
    fichier.Lignes(u"PRAGMA journal_mode = WAL"_qs);
    fichier.Executer(u"PRAGMA wal_autocheckpoint = 0"_qs);
    fichier.Executer(u"CREATE TABLE futur (x)"_qs);
    fichier.Executer(u"INSERT INTO futur VALUES (1)"_qs);
    fichier.Executer(u"PRAGMA user_version = %1"_qs.arg(VersionSchemaJournal() + 1));
    // Copied while open: the log still holds the answers, as when that version was killed.
    ASSERT_TRUE(QFile::copy(modele, chemin));
    ASSERT_TRUE(QFile::copy(modele + u"-wal"_qs, chemin + u"-wal"_qs));
  }
  const QByteArray base = Contenu(chemin), log = Contenu(chemin + u"-wal"_qs);
  ASSERT_FALSE(log.isEmpty());
  {
    TJournalSqlite j(chemin);
    j.Enregistrer(Reponse(0));
    EXPECT_EQ(j.Panne(), PhrasePanne(cpVersion));
    EXPECT_FALSE(j.Bilan().has_value());
  }
  EXPECT_EQ(Contenu(chemin), base);
  EXPECT_EQ(Contenu(chemin + u"-wal"_qs), log);
}

// "Exporter…" never writes over the journal's own files, however they are named.
TEST_F(JournalFiabiliteTest, AnExportOntoTheJournalIsRefused) {
  TJournalSqlite j(chemin);
  j.Enregistrer(Reponse(0));
  j.Enregistrer(Reponse(1));
  const QString lien = dossierDonnees + u"/lien.csv"_qs;
  ASSERT_TRUE(QFile::link(chemin, lien));
  for (const QString& cible : {chemin, chemin + u"-wal"_qs, chemin + u"-shm"_qs, lien,
                               dossierDonnees + u"/../velmora/progres.sqlite"_qs}) {
    EXPECT_FALSE(j.Exporter(cible)) << cible.toStdString();
  }
  EXPECT_TRUE(j.Panne().isEmpty());
  EXPECT_EQ(TFichierJournal(chemin).Valeur(u"SELECT count(*) FROM reponses"_qs).toInt(), 2);
  const QString csv = dossierDonnees + u"/export.csv"_qs;
  ASSERT_TRUE(j.Exporter(csv));
  EXPECT_EQ(Contenu(csv).count('\n'), 3);
}

// Answers on either side of local midnight in zones a half or three quarters of an hour off UTC
// count for their own local days, whether written by the program or by another.
// A version-5 file brought to version 6: each note's days filled from its answers as the trigger
// keeps them, either side of a local midnight, and an instant past the year 9999 (microseconds,
// written by another program) left out of the days rather than stopping the step or the insert.
TEST_F(JournalFiabiliteTest, Version6FillsEachNotesDaysAsTheTriggerKeepsThem) {
  const QByteArray tzAvant = qgetenv("TZ");
  qputenv("TZ", "Asia/Kolkata");
  ::tzset();
  const QString lignesJours =
      u"SELECT jour, note_attendue, reponses, justes FROM bilan_jours_notes ORDER BY 1, 2"_qs;
  std::vector<QVariantList> attendues;
  {
    TJournalSqlite j(chemin);
    TEntreeJournal e = Reponse(0);
    for (const auto& [quand, note, juste] : {std::tuple{"2026-03-01T18:29:00Z", 7, true},
                                             {"2026-03-01T18:31:00Z", 7, false},
                                             {"2026-03-01T18:31:30Z", 9, true},
                                             {"2026-03-02T10:00:00Z", 7, true}}) {
      e.Instant =
          QDateTime::fromString(QString::fromLatin1(quand), Qt::ISODate).toMSecsSinceEpoch();
      e.NoteAttendue = note;
      e.NoteDonnee = juste ? note : note + 1;
      e.Juste = juste;
      j.Enregistrer(e);
    }
    ASSERT_TRUE(j.Panne().isEmpty()) << j.Panne().toStdString();
    const TFichierJournal fichier(chemin);
    ASSERT_TRUE(fichier.Executer(
        u"INSERT INTO reponses VALUES (1700000000000000, 1, 1, 7, 7, 1, 'clic', 1, 1, 37)"_qs));
    attendues = fichier.Lignes(lignesJours);
    EXPECT_EQ(fichier.Valeur(u"SELECT count(*) FROM reponses"_qs).toInt(), 5);
    // As a version-5 file was.
    fichier.Executer(u"DROP TRIGGER reponses_jours_notes"_qs);
    fichier.Executer(u"DROP TABLE bilan_jours_notes"_qs);
    fichier.Executer(u"PRAGMA user_version = 5"_qs);
  }
  const QDate premier(2026, 3, 1);
  const qint64 jour = QDate(1970, 1, 1).daysTo(premier);
  EXPECT_EQ(attendues,
            (std::vector<QVariantList>{{jour, 7, 1, 1}, {jour + 1, 7, 2, 1}, {jour + 1, 9, 1, 1}}));
  TJournalSqlite j(chemin);
  ASSERT_TRUE(j.Bilan().has_value());
  EXPECT_TRUE(j.Panne().isEmpty()) << j.Panne().toStdString();
  const TFichierJournal fichier(chemin);
  EXPECT_EQ(fichier.Valeur(u"PRAGMA user_version"_qs).toInt(), VersionSchemaJournal());
  EXPECT_EQ(fichier.Lignes(lignesJours), attendues);
  if (tzAvant.isNull())
    qunsetenv("TZ");
  else
    qputenv("TZ", tzAvant);
  ::tzset();
}

TEST_F(JournalFiabiliteTest, DaysFollowTheLocalOffsetToTheMinute) {
  struct TCas {
    const char* zone;
    const char* avant;  // UTC, one minute before local midnight
    const char* apres;  // one minute after
  };
  const QByteArray tzAvant = qgetenv("TZ");
  for (const TCas& c : {TCas{"Asia/Kolkata", "2026-03-01T18:29:00Z", "2026-03-01T18:31:00Z"},
                        TCas{"Asia/Kathmandu", "2026-03-01T18:14:00Z", "2026-03-01T18:16:00Z"},
                        TCas{"America/St_Johns", "2026-03-02T03:29:00Z", "2026-03-02T03:31:00Z"}}) {
    SCOPED_TRACE(c.zone);
    qputenv("TZ", c.zone);
    ::tzset();
    QFile::remove(chemin);
    TJournalSqlite j(chemin);
    TEntreeJournal e = Reponse(0);
    e.Instant =
        QDateTime::fromString(QString::fromLatin1(c.avant), Qt::ISODate).toMSecsSinceEpoch();
    j.Enregistrer(e);
    e.Instant =
        QDateTime::fromString(QString::fromLatin1(c.apres), Qt::ISODate).toMSecsSinceEpoch();
    j.Enregistrer(e);
    const std::optional<TBilan> bilan = j.Bilan();
    ASSERT_TRUE(bilan.has_value());
    const std::vector<TCompteJour> jours = ComptesParJour(bilan->Quarts);
    ASSERT_EQ(jours.size(), 2u);
    EXPECT_EQ(jours[0].Jour, QDate(2026, 3, 1));
    EXPECT_EQ(jours[1].Jour, QDate(2026, 3, 2));
    // Each note's days, which the sure notes are counted by, are the same local days.
    ASSERT_EQ(bilan->JoursNotes.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
      EXPECT_EQ(bilan->JoursNotes[i].Jour, QDate(1970, 1, 1).daysTo(jours[i].Jour));
  }
  if (tzAvant.isNull())
    qunsetenv("TZ");
  else
    qputenv("TZ", tzAvant);
  ::tzset();
}
