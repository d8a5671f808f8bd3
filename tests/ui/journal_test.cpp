// Answers given through the real window reach a real journal file in a private folder, whatever
// happens to the program or to the file.

#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QAccessible>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdlib>

#include "fichier_journal.h"
#include "journal/schema_journal.h"
#include "journal_fixture.h"
#include "processus.h"
#include "ui/accessibilite.h"

namespace {

// A file system of its own on the folder: the way to have a read-only or a full one that binds
// root too. Taken away when the object goes.
class TMontage {
 public:
  TMontage(const QString& dossier, unsigned long options, const char* taille)
      : dossier_(QFile::encodeName(dossier)) {
    monte_ = ::mount("tmpfs", dossier_.constData(), "tmpfs", options, taille) == 0;
  }
  ~TMontage() {
    if (monte_) ::umount2(dossier_.constData(), MNT_DETACH);
  }
  bool Monte() const { return monte_; }

 private:
  QByteArray dossier_;
  bool monte_ = false;
};
}  // namespace

TEST_F(JournalFenetreTest, AnswersReachTheFileWithEveryColumn) {
  NouvelleFenetre();
  CliquerElement(Trouver<QListWidget>("ListBoxDebut"), 1);  // from la1, note 6
  const qint64 avantTirage = QDateTime::currentMSecsSinceEpoch();
  Preparer("3");
  const qint64 apresTirage = QDateTime::currentMSecsSinceEpoch();
  // The fourth answer opens a new attempt at the same sequence.
  const std::vector<bool> justes{true, false, true, false};
  std::vector<TNumeroNote> donnees;
  for (const bool juste : justes) donnees.push_back(Repondre(juste));
  const qint64 apresReponses = QDateTime::currentMSecsSinceEpoch();
  EXPECT_EQ(VerdictsVisibles(), "1N");

  const TFichierJournal fichier(chemin);
  EXPECT_EQ(fichier.Valeur(u"PRAGMA user_version"_qs).toInt(), VersionSchemaJournal());
  EXPECT_EQ(fichier.Valeur(u"PRAGMA journal_mode"_qs).toString(), u"wal"_qs);
  const auto lignes = fichier.Lignes(
      u"SELECT instant, sequence, rang, note_attendue, note_donnee, juste, maniere, longueur, "
      "note_debut, note_fin FROM reponses ORDER BY rowid"_qs);
  ASSERT_EQ(lignes.size(), justes.size());
  qint64 instantPrecedent = apresTirage;
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    SCOPED_TRACE(i);
    const QVariantList& l = lignes[i];
    const int rang = static_cast<int>(i % 3) + 1;
    EXPECT_GE(l[0].toLongLong(), instantPrecedent);
    EXPECT_LE(l[0].toLongLong(), apresReponses);
    instantPrecedent = l[0].toLongLong();
    EXPECT_GE(l[1].toLongLong(), avantTirage);
    EXPECT_LE(l[1].toLongLong(), apresTirage);
    EXPECT_EQ(l[1], lignes[0][1]);
    EXPECT_EQ(l[2].toInt(), rang);
    EXPECT_EQ(l[3].toInt(), exercice.Sequence(rang));
    EXPECT_EQ(l[4].toInt(), donnees[i]);
    EXPECT_EQ(l[5].toInt(), justes[i] ? 1 : 0);
    EXPECT_EQ(l[6].toString(), u"clic"_qs);
    EXPECT_EQ(l[7].toInt(), 3);
    EXPECT_EQ(l[8].toInt(), 6);
    EXPECT_EQ(l[9].toInt(), 37);
  }
  // The sums the picture reads agree with the rows.
  EXPECT_EQ(fichier.Valeur(u"SELECT sum(reponses) || '/' || sum(justes) FROM bilan_notes"_qs),
            u"4/2"_qs);
  EXPECT_EQ(fichier.Valeur(u"SELECT count(*) FROM sequences"_qs).toInt(), 1);
  EXPECT_TRUE(journal->Panne().isEmpty());
  EXPECT_FALSE(form->LabelProgres->isVisible());
}

// The program is killed right after its last verdict was painted: nothing it showed is lost.
// Two copies at once on the same file both keep everything.
TEST_F(JournalFenetreTest, KilledCopiesLoseNoAnswerShown) {
  constexpr std::size_t Reponses = 40;
  for (const int copies : {1, 2}) {
    SCOPED_TRACE(copies);
    QFile::remove(chemin);
    std::vector<std::unique_ptr<TProcessus>> enfants;
    for (int i = 0; i < copies; ++i) {
      enfants.push_back(std::make_unique<TProcessus>());
      ASSERT_TRUE(enfants.back()->Lancer(
          {.Arguments = {VELMORA_ENFANT_JOURNAL, chemin.toStdString(), std::to_string(Reponses)},
           .LireSortie = true}))
          << enfants.back()->Erreur();
    }
    std::vector<std::vector<std::string>> verdicts(enfants.size());
    for (std::size_t i = 0; i < enfants.size(); ++i) {
      while (verdicts[i].size() < Reponses) {
        const auto ligne = enfants[i]->Ligne(std::chrono::seconds(60));
        ASSERT_TRUE(ligne) << "copy " << i << " stopped after " << verdicts[i].size();
        verdicts[i].push_back(*ligne);
      }
    }
    // Each kills itself right after its last line.
    for (const auto& enfant : enfants) {
      ASSERT_TRUE(enfant->Attendre([&] { return !enfant->EnCours(); }, std::chrono::seconds(60)))
          << enfant->Erreur();
      const int statut = enfant->Arreter();
      EXPECT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == SIGKILL) << statut;
    }
    enfants.clear();
    const TFichierJournal fichier(chemin);
    // Each copy's rows, in the order given, are the verdicts it showed.
    const auto sequences = fichier.Lignes(u"SELECT DISTINCT sequence FROM reponses"_qs);
    EXPECT_EQ(fichier.Valeur(u"SELECT count(*) FROM reponses"_qs).toULongLong(),
              static_cast<std::size_t>(copies) * Reponses);
    if (copies == 1 || sequences.size() == 2) {
      std::vector<std::vector<std::string>> lus;
      for (const QVariantList& sequence : sequences) {
        std::vector<std::string> lignes;
        for (const QVariantList& l : fichier.Lignes(
                 u"SELECT rang, juste FROM reponses WHERE sequence = %1 ORDER BY rowid"_qs.arg(
                     sequence[0].toLongLong()))) {
          lignes.push_back(l[0].toString().toStdString() + " " + l[1].toString().toStdString());
        }
        lus.push_back(lignes);
      }
      std::sort(lus.begin(), lus.end());
      std::sort(verdicts.begin(), verdicts.end());
      EXPECT_EQ(lus, verdicts);
    }
  }
}

namespace {
// A fault the journal meets: how the test brings it about, what the window then says, and
// whether the answers are still kept (in a new file, for a damaged one).
struct TPanne {
  const char* nom;
  TCausePanne cause;
  bool garde;
};
}  // namespace

class PanneJournalTest : public JournalFenetreTest, public testing::WithParamInterface<TPanne> {
 protected:
  // The file already made by this program, closed again.
  void FichierExistant() {
    TJournalSqlite existant(chemin);
    existant.Ouvrir();
    ASSERT_TRUE(existant.Panne().isEmpty());
  }
  std::unique_ptr<TMontage> montage;
  QByteArray contenuAvant;
};

TEST_P(PanneJournalTest, ExerciseGoesOnAndTheWindowSaysWhyOnce) {
  const TPanne& panne = GetParam();
  const bool root = ::geteuid() == 0;
  switch (panne.cause) {
    case cpDossier:
      // Root writes through permissions: a read-only file system binds it.
      if (root) {
        montage = std::make_unique<TMontage>(dossierDonnees, MS_RDONLY, "size=64k");
        if (!montage->Monte()) SAUTER_SANS_SERVEUR("cannot mount a read-only tmpfs");
      } else {
        QFile::setPermissions(dossierDonnees, QFile::ReadOwner | QFile::ExeOwner);
      }
      break;
    case cpIllisible: {
      QFile fichier(chemin);
      ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
      contenuAvant = QByteArray("ceci n'est pas une base de données\n").repeated(200);
      fichier.write(contenuAvant);
      break;
    }
    case cpVersion: {
      const TFichierJournal fichier(chemin);
      fichier.Executer(u"PRAGMA user_version = 99"_qs);
      break;
    }
    case cpDisquePlein:
      if (!root) SAUTER_SANS_SERVEUR("a size-limited tmpfs needs root");
      montage = std::make_unique<TMontage>(dossierDonnees, 0, "size=256k");
      if (!montage->Monte()) SAUTER_SANS_SERVEUR("cannot mount a size-limited tmpfs");
      FichierExistant();
      {
        // Fills what is left: the next page the journal writes finds no room.
        QFile remplissage(dossierDonnees + u"/remplissage"_qs);
        ASSERT_TRUE(remplissage.open(QIODevice::WriteOnly));
        const QByteArray bloc(4096, 'x');
        while (remplissage.write(bloc) == bloc.size() && remplissage.flush()) {
        }
      }
      break;
    // A held lock is no fault: JournalOccupeTest.
    case cpVerrou:
    case cpRemplace:
    case cpAutre:
      FAIL();
  }

  NouvelleFenetre();
  QSignalSpy averti(journal.get(), &TJournal::Averti);
  Preparer("2");
  for (int i = 0; i < 5; ++i) {
    Repondre(i % 2 == 0);
    // The verdict is shown as without a journal.
    EXPECT_EQ(VerdictsVisibles(), i % 2 == 0 ? "1O" : "1O 2N") << "answer " << i;
    const QString annonce = form->AnnonceVerdict->accessibleName();
    EXPECT_EQ(annonce.contains(PhrasePanne(panne.cause)), i == 0) << annonce.toStdString();
  }
  ASSERT_EQ(averti.count(), 1);
  EXPECT_EQ(averti[0][0].toString(), PhrasePanne(panne.cause));
  EXPECT_TRUE(form->LabelProgres->isVisible());
  EXPECT_EQ(form->LabelProgres->text(), PhrasePanne(panne.cause));
  EXPECT_EQ(journal->Panne().isEmpty(), panne.garde);
  form.reset();
  journal.reset();

  switch (panne.cause) {
    case cpIllisible: {
      // Set aside under its date, whole; the answers went to a new file.
      const QStringList misDeCote =
          QDir(dossierDonnees).entryList({u"progres-illisible-*.sqlite"_qs});
      ASSERT_EQ(misDeCote.size(), 1);
      EXPECT_TRUE(
          misDeCote[0].contains(QDateTime::currentDateTimeUtc().toString(u"yyyy-MM-dd"_qs)));
      QFile ancien(dossierDonnees + u"/"_qs + misDeCote[0]);
      ASSERT_TRUE(ancien.open(QIODevice::ReadOnly));
      EXPECT_EQ(ancien.readAll(), contenuAvant);
      EXPECT_EQ(TFichierJournal(chemin).Valeur(u"SELECT count(*) FROM reponses"_qs).toInt(), 5);
      break;
    }
    case cpVersion: {
      const TFichierJournal fichier(chemin);
      EXPECT_EQ(fichier.Valeur(u"PRAGMA user_version"_qs).toInt(), 99);
      EXPECT_TRUE(fichier.Lignes(u"SELECT name FROM sqlite_master"_qs).empty());
      break;
    }
    default:
      break;
  }
  if (panne.cause == cpDossier && !root) {
    QFile::setPermissions(dossierDonnees, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
}

namespace {
std::string NomPanne(const testing::TestParamInfo<TPanne>& parametre) {
  return parametre.param.nom;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Pannes, PanneJournalTest,
                         testing::Values(TPanne{"ReadOnlyFolder", cpDossier, false},
                                         TPanne{"CorruptFile", cpIllisible, true},
                                         TPanne{"NewerUserVersion", cpVersion, false},
                                         TPanne{"FullDisk", cpDisquePlein, false}),
                         NomPanne);
