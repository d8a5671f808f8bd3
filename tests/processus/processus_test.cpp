// The child-process helper every private server of the tests goes through: what it reports when
// a server cannot start, and that stopping leaves nothing of it running.

#include "processus.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {
// Whether a process is gone or only a zombie waiting for its new parent to reap it.
bool Disparu(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidLu, nom, etat;
  return !(stat >> pidLu >> nom >> etat) || etat == "Z";
}

class ProcessusTest : public testing::Test {
 protected:
  void SetUp() override {
    char modele[] = "/tmp/velmora-processus-XXXXXX";
    dossier_ = ::mkdtemp(modele);
  }
  void TearDown() override { fs::remove_all(dossier_); }
  fs::path dossier_;
};

TEST_F(ProcessusTest, LinesAndEnvironmentReachTheTestAndTheEndIsTold) {
  ::setenv("VELMORA_HERITEE", "du test", 1);
  ::setenv("VELMORA_REMPLACEE", "du test", 1);
  TProcessus p;
  ASSERT_TRUE(p.Lancer({.Arguments = {"sh", "-c",
                                      "echo \"$VELMORA_HERITEE\"; echo \"$VELMORA_REMPLACEE\"; "
                                      "printf sans-fin; exit 3"},
                        .Environnement = {{"VELMORA_REMPLACEE", "de l'enfant"}},
                        .LireSortie = true}))
      << p.Erreur();
  EXPECT_EQ(p.Ligne(10s), "du test");
  EXPECT_EQ(p.Ligne(10s), "de l'enfant");
  EXPECT_EQ(p.Ligne(10s), "sans-fin");
  EXPECT_EQ(p.Ligne(10s), std::nullopt);
  EXPECT_EQ(p.Erreur(), "sh ended (exit status 3)");
  ::unsetenv("VELMORA_HERITEE");
  ::unsetenv("VELMORA_REMPLACEE");
}

// Each way a server fails to start, told with what its log holds.
TEST_F(ProcessusTest, AServerThatCannotStartSaysWhy) {
  TProcessus p;
  EXPECT_FALSE(p.Lancer({.Arguments = {"velmora-programme-absent"}}));
  EXPECT_EQ(p.Erreur(), "velmora-programme-absent cannot be run: No such file or directory");

  const fs::path journal = dossier_ / "serveur.log";
  ASSERT_TRUE(
      p.Lancer({.Arguments = {"sh", "-c", "echo port pris >&2; exit 4"}, .Journal = journal}));
  EXPECT_FALSE(p.Attendre([] { return false; }, 10s));
  EXPECT_EQ(p.Erreur(), "sh ended before it was ready (exit status 4)\nport pris\n");

  ASSERT_TRUE(p.Lancer({.Arguments = {"sleep", "60"}}));
  EXPECT_FALSE(p.Attendre([] { return false; }, 50ms));
  EXPECT_EQ(p.Erreur(), "sleep was not ready within 50 ms");
  EXPECT_FALSE(p.Ligne(0ms));  // its output is not read
  int appels = 0;
  EXPECT_TRUE(p.Attendre([&] { return ++appels == 3; }, 10s));
}

// A server that ignores SIGTERM, and the process it started, are gone once it is stopped.
TEST_F(ProcessusTest, StoppingEndsTheWholeGroupAfterTheGrace) {
  TProcessus p;
  ASSERT_TRUE(p.Lancer(
      {.Arguments = {"sh", "-c", "trap '' TERM; sleep 60 & echo $!; wait"}, .LireSortie = true}));
  const auto enfant = p.Ligne(10s);
  ASSERT_TRUE(enfant) << p.Erreur();
  const pid_t pidEnfant = std::stoi(*enfant);
  EXPECT_TRUE(p.EnCours());
  const auto debut = std::chrono::steady_clock::now();
  const int statut = p.Arreter(SIGTERM, 300ms);
  EXPECT_GE(std::chrono::steady_clock::now() - debut, 300ms);  // the grace was given
  ASSERT_TRUE(WIFSIGNALED(statut));
  EXPECT_EQ(WTERMSIG(statut), SIGKILL);
  EXPECT_FALSE(p.EnCours());
  bool disparu = false;
  for (int i = 0; i < 500 && !(disparu = Disparu(pidEnfant)); ++i) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(disparu) << "the server's own child outlived it";
  EXPECT_EQ(p.Arreter(), -1);
}

TEST_F(ProcessusTest, ACommandRunsToItsEnd) {
  std::string erreur;
  EXPECT_EQ(TProcessus::Executer({.Arguments = {"sh", "-c", "echo un; echo deux"}}, 10s, erreur),
            "un\ndeux\n");
  EXPECT_EQ(TProcessus::Executer({.Arguments = {"sh", "-c", "echo un; exit 2"}}, 10s, erreur),
            std::nullopt);
  EXPECT_EQ(erreur, "sh failed (exit status 2)");
  EXPECT_EQ(TProcessus::Executer({.Arguments = {"sleep", "60"}}, 50ms, erreur), std::nullopt);
  EXPECT_EQ(erreur, "sleep did not finish within 50 ms");
}
}  // namespace
