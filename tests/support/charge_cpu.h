#pragma once
// Keeps the machine busy as a build or a browser would: processes that spin at normal priority.

#include <sys/types.h>

#include <vector>

class TChargeCpu {
 public:
  // Starts `processus` children that burn CPU until the object goes (or the caller dies).
  explicit TChargeCpu(int processus);
  ~TChargeCpu();
  TChargeCpu(const TChargeCpu&) = delete;
  TChargeCpu& operator=(const TChargeCpu&) = delete;

 private:
  std::vector<pid_t> enfants_;
};
