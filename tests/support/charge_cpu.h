#pragma once
// Keeps the machine busy as a build or a browser would: processes that spin at normal priority.

#include <memory>
#include <vector>

#include "processus.h"

class TChargeCpu {
 public:
  // Starts `processus` shells that spin until the object goes (or the caller dies).
  explicit TChargeCpu(int processus);

 private:
  std::vector<std::unique_ptr<TProcessus>> enfants_;
};
