/*
 * Starts a child whose standard output feeds a pipe, and cuts what arrives into lines. Lancer
 * keeps the pipe's reading end in sortie_; Lire moves bytes from it to tampon_, and Ligne takes
 * whole lines off the front, so an unfinished line stays for a later call. LignesEcrites does the
 * same without waiting.
 */
#include "processus.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

TProcessus::~TProcessus() {
  // pid_ stays -1 unless Lancer succeeded. The signal goes to the child's whole group, but only
  // the child itself is waited for.
  if (pid_ > 0) {
    ::kill(-pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  if (sortie_ >= 0) ::close(sortie_);
}

bool TProcessus::Lancer(const std::vector<std::string>& arguments) {
  int tube[2];
  if (::pipe2(tube, O_CLOEXEC) != 0) return false;
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::setpgid(0, 0);
    ::dup2(tube[1], STDOUT_FILENO);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::setpgid(pid, pid);
  ::close(tube[1]);
  pid_ = pid;
  sortie_ = tube[0];
  ::fcntl(sortie_, F_SETFL, O_NONBLOCK);
  return true;
}

void TProcessus::Lire(int delaiMs) {
  pollfd attente{sortie_, POLLIN, 0};
  if (::poll(&attente, 1, delaiMs) <= 0) return;
  char octets[4096];
  const ssize_t lus = ::read(sortie_, octets, sizeof octets);
  if (lus > 0) tampon_.append(octets, static_cast<std::size_t>(lus));
}

std::optional<std::string> TProcessus::Ligne(std::chrono::milliseconds delai) {
  const auto fin = std::chrono::steady_clock::now() + delai;
  while (sortie_ >= 0) {
    const std::size_t finLigne = tampon_.find('\n');
    if (finLigne != std::string::npos) {
      std::string ligne = tampon_.substr(0, finLigne);
      tampon_.erase(0, finLigne + 1);
      return ligne;
    }
    const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
        fin - std::chrono::steady_clock::now());
    if (reste.count() <= 0) break;
    Lire(static_cast<int>(reste.count()));
  }
  return std::nullopt;
}

std::vector<std::string> TProcessus::LignesEcrites() {
  std::vector<std::string> lignes;
  // Ligne with no time left gives up before reading, so this one read, of at most 4096 bytes, must
  // come first.
  Lire(0);
  while (auto ligne = Ligne(std::chrono::milliseconds(0))) lignes.push_back(*ligne);
  return lignes;
}
