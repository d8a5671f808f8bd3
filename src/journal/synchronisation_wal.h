#pragma once
// Puts the journal's write-ahead log on the disk itself, on a thread of its own, after each
// commit; the commit on the window's thread only hands the pages to the system.

#include <QString>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class TSynchronisationWal {
 public:
  // `cheminBase` is the database file; its log is the same name followed by "-wal".
  explicit TSynchronisationWal(const QString& cheminBase);
  TSynchronisationWal(const TSynchronisationWal&) = delete;
  TSynchronisationWal& operator=(const TSynchronisationWal&) = delete;
  // Flushes what was asked for, then stops.
  ~TSynchronisationWal();

  // After a commit: returns at once.
  void Demander();
  // Returns once everything asked for so far is on the disk.
  void Attendre();

 private:
  void Boucle();
  void Synchroniser();
  void Reporter();

  QString cheminBase_;
  QByteArray cheminWal_;
  std::mutex verrou_;
  std::condition_variable condition_;
  std::uint64_t demandees_ = 0;
  std::uint64_t faites_ = 0;
  bool fin_ = false;
  std::thread fil_;  // last: starts once everything it reads is set
};
