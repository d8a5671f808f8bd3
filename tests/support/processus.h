#pragma once
// A child process a test starts (a private server, a recorder, a client): its environment, its
// output, the wait until it is ready, and a clean stop of it and of everything it started.
//
// Use:
//   TProcessus serveur;
//   if (!serveur.Lancer({.Arguments = {"Xvfb", "-displayfd", "1"}, .LireSortie = true}))
//     SAUTER_SANS_SERVEUR(serveur.Erreur());
//   const auto ecran = serveur.Ligne(10s);  // nothing: Erreur() says why
//
// The child runs in a process group of its own and is sent SIGKILL if the test process dies
// first, so no server outlives a crashed test. Not thread-safe: one thread drives each object.

#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TLancement {
  // The program (looked up in PATH) and its arguments.
  std::vector<std::string> Arguments{};
  // Set for the child only, over the test's own environment.
  std::vector<std::pair<std::string, std::string>> Environnement{};
  // Standard error, and standard output unless it is read, are appended here; empty: both are
  // the test's own. Erreur() quotes its end when the process fails.
  std::filesystem::path Journal{};
  // Standard output is read line by line through Ligne() and LignesEcrites().
  bool LireSortie = false;
};

class TProcessus {
 public:
  TProcessus() = default;
  TProcessus(const TProcessus&) = delete;
  TProcessus& operator=(const TProcessus&) = delete;
  // Stops it as Arreter() does.
  ~TProcessus();

  // Starts the program; false, with the reason in Erreur(), when it cannot be run (not installed,
  // not executable). A process still running from an earlier Lancer is stopped first.
  bool Lancer(const TLancement& lancement);

  // Waits, at most delai, until pret() holds (checked every 10 ms); false, with the reason in
  // Erreur(), when the process ended first or the time ran out.
  bool Attendre(const std::function<bool()>& pret, std::chrono::milliseconds delai);

  // The next line of its output (the last may lack its newline), waiting at most delai; nothing,
  // with the reason in Erreur(), when the output closed or the time ran out first.
  std::optional<std::string> Ligne(std::chrono::milliseconds delai);
  // The lines already written, without waiting.
  std::vector<std::string> LignesEcrites();

  // Whether it still runs. An ended process stays unreaped until Arreter, which keeps its group
  // id from being reused.
  bool EnCours();

  // Sends signal to its process group, gives it grace to end, then kills whatever is left of the
  // group and reaps the process. Its status as waitpid gives it; -1 if nothing was running.
  int Arreter(int signal = SIGTERM,
              std::chrono::milliseconds grace = std::chrono::milliseconds(2000));
  // Kills the group at once, as a crash would.
  void Tuer() { Arreter(SIGKILL, std::chrono::milliseconds(0)); }
  // Sends signal to its process group and returns at once (SIGSTOP freezes it, SIGCONT wakes it).
  void Signaler(int signal) const {
    if (pid_ > 0) ::kill(-pid_, signal);
  }

  const std::string& Erreur() const { return erreur_; }

  // Runs a command to its end (at most delai) and returns its standard output; nothing, with the
  // reason in erreur, when it cannot run, fails or takes longer.
  static std::optional<std::string> Executer(const TLancement& lancement,
                                             std::chrono::milliseconds delai, std::string& erreur);

 private:
  // How it ended, if it has, without reaping it.
  std::optional<siginfo_t> Fin();
  void LireSortieDisponible(int delaiMs);
  void Echec(const std::string& raison);

  std::string programme_;
  std::filesystem::path journal_;
  pid_t pid_ = -1;
  int sortie_ = -1;
  std::string tampon_;
  std::string erreur_;
};

// Whether a server takes clients on the Unix socket at prise.
bool PriseAccepte(const std::filesystem::path& prise);

// Whether every private server must start (CI=true): a test that cannot have one fails there.
bool ServeursExiges();

// In a GoogleTest test: a test whose server could not start is skipped with the reason, or fails
// with it under CI=true.
#define SAUTER_SANS_SERVEUR(raison)                               \
  do {                                                            \
    const std::string raisonSaut_ = (raison);                     \
    if (ServeursExiges()) FAIL() << "no server: " << raisonSaut_; \
    GTEST_SKIP() << "skipped, no server here: " << raisonSaut_;   \
  } while (false)
