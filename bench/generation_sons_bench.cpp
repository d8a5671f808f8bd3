// Time to synthesise and write the 43 note files (the standard neck's 37 and the six other tunings
// reach), as the build does.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "sons/generer_sons.h"

namespace fs = std::filesystem;

static void GenerationDesSons(benchmark::State& etat) {
  const fs::path dossier =
      fs::temp_directory_path() / ("velmora-bench-sons-" + std::to_string(::getpid()));
  for (auto _ : etat) {
    if (!GenererSons(dossier)) etat.SkipWithError("cannot write the files");
  }
  fs::remove_all(dossier);
}
BENCHMARK(GenerationDesSons)->Unit(benchmark::kMillisecond)->MinTime(2.0);
