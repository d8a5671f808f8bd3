// Time from process start to the end of the main window's first paint, and the process's peak
// memory: the program (at a first start, and with the guitar switch left on), its window alone,
// and bare Qt windows with as many widgets.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

// Passed to posix_spawn, so each child inherits the QT_QPA_PLATFORM that Demarrage sets in this
// process.
extern char** environ;

namespace {
// One launch: seconds from just before the spawn to the child's first byte, and its ru_maxrss,
// which Linux gives in KiB.
struct TMesure {
  double secondes;
  long picKio;
};

// The child's stdout is a pipe whose first byte means "painted". Throws if the pipe or spawn
// fails, or if the child ends without a byte or with a failure status.
TMesure Lancer(const char* programme) {
  int tube[2];
  if (pipe(tube) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, tube[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, tube[0]);
  char* arguments[] = {const_cast<char*>(programme), nullptr};

  const auto debut = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int erreur = posix_spawn(&pid, programme, &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end: otherwise a child that dies silently would leave the read
  // below waiting forever instead of returning 0.
  close(tube[1]);
  if (erreur != 0) {
    close(tube[0]);
    throw std::runtime_error(std::string("cannot start ") + programme);
  }

  char signal = 0;
  const ssize_t lus = read(tube[0], &signal, 1);
  // Taken before wait4, so the child's shutdown is not timed; its peak memory, however, covers its
  // whole life.
  const auto affichee = std::chrono::steady_clock::now();
  close(tube[0]);
  int etat = 0;
  rusage usage{};
  // wait4 reaps the child and gives the usage of that child alone, so successive launches do not
  // mix.
  wait4(pid, &etat, 0, &usage);
  if (lus != 1 || !WIFEXITED(etat) || WEXITSTATUS(etat) != 0) {
    throw std::runtime_error(std::string(programme) + " did not show its window");
  }
  return {std::chrono::duration<double>(affichee - debut).count(), usage.ru_maxrss};
}

// Settings and journal of the benchmark's own, so that the user's are neither read nor written:
// a first start's, or one with "Répondre à la guitare" left on.
void Parametres(bool guitareLaissee) {
  static std::string dossier;
  if (dossier.empty()) {
    char modele[] = "/tmp/velmora-bench-demarrage-XXXXXX";
    if (mkdtemp(modele) == nullptr) throw std::runtime_error("mkdtemp");
    dossier = modele;
  }
  const std::string config = dossier + "/config";
  std::filesystem::create_directories(config + "/velmora");
  std::ofstream(config + "/velmora/velmora.conf")
      << (guitareLaissee ? "[Guitare]\nRepondre=true\n" : "");
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("XDG_DATA_HOME", (dossier + "/donnees").c_str(), 1);
}

void Demarrage(benchmark::State& etat, const char* programme, bool guitareLaissee) {
  // Without a display the children draw offscreen; with one, they draw on it.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Parametres(guitareLaissee);
  long pic = 0;
  for (auto _ : etat) {
    try {
      const TMesure mesure = Lancer(programme);
      etat.SetIterationTime(mesure.secondes);
      pic = std::max(pic, mesure.picKio);
    } catch (const std::runtime_error& erreur) {
      etat.SkipWithError(erreur.what());
      break;
    }
  }
  etat.counters["peak_MiB"] = static_cast<double>(pic) / 1024.0;
}
}  // namespace

int main(int argc, char** argv) {
  const std::tuple<const char*, const char*, bool> programmes[] = {
      {"Demarrage/velmora", VELMORA_DEMARRAGE, false},
      {"Demarrage/velmora_guitare_laissee", VELMORA_DEMARRAGE, true},
      {"Demarrage/fenetre_sans_lecteur", VELMORA_DEMARRAGE_FENETRE, false},
      {"Demarrage/qt_nu", VELMORA_DEMARRAGE_QT_NU, false},
      {"Demarrage/qt_texte", VELMORA_DEMARRAGE_QT_TEXTE, false},
  };
  for (const auto& [nom, programme, guitare] : programmes) {
    benchmark::RegisterBenchmark(nom, Demarrage, programme, guitare)
        ->UseManualTime()
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
