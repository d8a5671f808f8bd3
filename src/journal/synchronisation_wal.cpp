#include "journal/synchronisation_wal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>
#include <cstring>

#include "journal/diagnostic_journal.h"

namespace {
// The window's connection never checkpoints (each checkpoint waits for the disk twice): this
// thread does, every so many commits, so that the log stays a few hundred pages long.
constexpr std::uint64_t SynchronisationsParReport = 64;
}  // namespace

namespace {
int OuvrirJournal(const QString& cheminBase, std::atomic<int>& erreur) {
  const int descripteur =
      ::open(QFile::encodeName(cheminBase + u"-wal"_qs).constData(), O_RDONLY | O_CLOEXEC);
  // In WAL mode the log is there from the first read on: a missing one is a fault.
  if (descripteur < 0) {
    erreur = errno;
    qCDebug(CategorieJournal) << "cannot open the log of" << cheminBase << ":"
                              << std::strerror(errno);
  }
  return descripteur;
}
}  // namespace

TSynchronisationWal::TSynchronisationWal(const QString& cheminBase, TIdentiteFichier identite,
                                         std::function<void()> siEchec)
    : cheminBase_(cheminBase),
      identite_(identite),
      siEchec_(std::move(siEchec)),
      journal_(OuvrirJournal(cheminBase, erreur_)),
      fil_([this] { Boucle(); }) {}

TSynchronisationWal::~TSynchronisationWal() {
  {
    const std::lock_guard garde(verrou_);
    fin_ = true;
  }
  condition_.notify_all();
  fil_.join();
  if (journal_ >= 0) ::close(journal_);
}

void TSynchronisationWal::Demander() {
  {
    const std::lock_guard garde(verrou_);
    ++demandees_;
  }
  condition_.notify_all();
}

void TSynchronisationWal::Attendre() {
  std::unique_lock garde(verrou_);
  const std::uint64_t cible = demandees_;
  condition_.wait(garde, [&] { return faites_ >= cible; });
}

void TSynchronisationWal::Boucle() {
  std::uint64_t depuisReport = 0;
  std::unique_lock garde(verrou_);
  for (;;) {
    condition_.wait(garde, [&] { return fin_ || demandees_ > faites_; });
    if (demandees_ == faites_ && fin_) break;
    // Every commit made up to here is covered by one flush.
    const std::uint64_t cible = demandees_;
    garde.unlock();
    Synchroniser();
    depuisReport += cible - faites_;
    if (depuisReport >= SynchronisationsParReport) {
      Reporter();
      depuisReport = 0;
    }
    garde.lock();
    faites_ = cible;
    condition_.notify_all();
  }
  garde.unlock();
  if (depuisReport > 0) Reporter();
}

std::optional<int> TSynchronisationWal::Erreur() const {
  const int erreur = erreur_;
  return erreur != 0 ? std::optional(erreur) : std::nullopt;
}

// Any descriptor of the file flushes its pages, whoever wrote them. After a failure nothing more
// is flushed: the journal stops keeping answers.
void TSynchronisationWal::Synchroniser() {
  if (erreur_ != 0) return;
  if (::fdatasync(journal_) == 0) return;
  erreur_ = errno;
  qCDebug(CategorieJournal) << "fdatasync of the log of" << cheminBase_
                            << "failed:" << std::strerror(erreur_);
  if (siEchec_) siEchec_();
}

// A passive checkpoint waits for no one; it syncs the log before and the database after. It is
// made on the file under the name only while that is still this journal's own.
void TSynchronisationWal::Reporter() {
  if (erreur_ != 0 || IdentiteFichier(cheminBase_) != identite_) return;
  static std::atomic<int> compteur = 0;
  const QString nom = u"velmora-report-%1"_qs.arg(compteur++);
  {
    QSqlDatabase base = QSqlDatabase::addDatabase(u"QSQLITE"_qs, nom);
    base.setDatabaseName(cheminBase_);
    base.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=0"_qs);
    if (base.open()) {
      QSqlQuery requete(base);
      if (!requete.exec(u"PRAGMA wal_checkpoint(PASSIVE)"_qs))
        qCDebug(CategorieJournal) << "checkpoint:" << requete.lastError().text();
    }
  }
  QSqlDatabase::removeDatabase(nom);
}
