#pragma once
// What the listening benchmarks share: the nearest-rank quantile of latencies, and the CPU time
// of the calling thread.

#include <time.h>

#include <algorithm>
#include <vector>

// The q-quantile by nearest rank; 0 for none.
inline double Quantile(std::vector<double> valeurs, double q) {
  if (valeurs.empty()) return 0.0;
  std::sort(valeurs.begin(), valeurs.end());
  const auto i = static_cast<std::size_t>(q * static_cast<double>(valeurs.size() - 1) + 0.5);
  return valeurs[std::min(i, valeurs.size() - 1)];
}

// Seconds of CPU the calling thread has used.
inline double TempsProcesseur() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
