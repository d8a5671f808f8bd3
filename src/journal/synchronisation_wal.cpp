#include "journal/synchronisation_wal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

#include "journal/diagnostic_journal.h"

namespace {
// The window's connection never checkpoints (each checkpoint waits for the disk twice): this
// thread does, every so many commits, so that the log stays a few hundred pages long.
constexpr std::uint64_t SynchronisationsParReport = 64;
}  // namespace

TSynchronisationWal::TSynchronisationWal(const QString& cheminBase)
    : cheminBase_(cheminBase),
      cheminWal_(QFile::encodeName(cheminBase + u"-wal"_qs)),
      fil_([this] { Boucle(); }) {}

TSynchronisationWal::~TSynchronisationWal() {
  {
    const std::lock_guard garde(verrou_);
    fin_ = true;
  }
  condition_.notify_all();
  fil_.join();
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

// Any descriptor of the file flushes its pages, whoever wrote them.
void TSynchronisationWal::Synchroniser() {
  const int fd = ::open(cheminWal_.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;  // no log: the commit went to the database file, synced by its checkpoint
  if (::fdatasync(fd) != 0) qCDebug(CategorieJournal) << "fdatasync of the log failed";
  ::close(fd);
}

// A passive checkpoint waits for no one; it syncs the log before and the database after.
void TSynchronisationWal::Reporter() {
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
