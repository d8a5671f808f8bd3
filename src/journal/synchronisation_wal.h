#pragma once
// Puts the journal's write-ahead log on the disk itself, on a thread of its own, after each
// commit; the commit on the window's thread only hands the pages to the system.

#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "journal/fichier_partage.h"

class TSynchronisationWal {
 public:
  // `cheminBase` is the database file as SQLite opened it, links resolved; its log is the same
  // name followed by "-wal", opened here once: a file renamed later keeps its log flushed, and
  // another copy's file put under the name is never touched. `siEchec` is called once, from the
  // thread, when a flush fails.
  TSynchronisationWal(const QString& cheminBase, TIdentiteFichier identite,
                      std::function<void()> siEchec);
  TSynchronisationWal(const TSynchronisationWal&) = delete;
  TSynchronisationWal& operator=(const TSynchronisationWal&) = delete;
  // Flushes what was asked for, then stops.
  ~TSynchronisationWal();

  // After a commit: returns at once.
  void Demander();
  // Returns once everything asked for so far is on the disk, or could not be put there.
  void Attendre();
  // The errno of the first flush that failed, the log's opening included: the answers committed
  // since are not safe on the disk.
  std::optional<int> Erreur() const;

 private:
  void Boucle();
  void Synchroniser();
  void Reporter();

  QString cheminBase_;
  TIdentiteFichier identite_;
  std::function<void()> siEchec_;
  std::atomic<int> erreur_ = 0;  // before journal_: opening the log sets it
  int journal_ = -1;             // the log's descriptor
  std::mutex verrou_;
  std::condition_variable condition_;
  std::uint64_t demandees_ = 0;
  std::uint64_t faites_ = 0;
  bool fin_ = false;
  std::thread fil_;  // last: starts once everything it reads is set
};
