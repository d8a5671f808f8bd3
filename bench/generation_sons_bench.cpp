// Time to synthesise and write the 37 note files, as the build does.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "sons/generer_sons.h"

namespace fs = std::filesystem;

static void GenerationDes37Sons(benchmark::State& etat) {
  const fs::path dossier =
      fs::temp_directory_path() / ("velmora-bench-sons-" + std::to_string(::getpid()));
  for (auto _ : etat) {
    if (!GenererSons(dossier)) etat.SkipWithError("cannot write the files");
  }
  fs::remove_all(dossier);
}
BENCHMARK(GenerationDes37Sons)->Unit(benchmark::kMillisecond)->MinTime(2.0);
