/*
 * Starts a child in its own process group, watches it and stops the whole group. Lancer forks and
 * learns through a close-on-exec pipe whether exec worked; Attendre then polls a readiness test,
 * while Ligne and LignesEcrites cut the child's output into lines through tampon_. Fin looks at an
 * ended child without reaping it, and Arreter alone reaps it, so pid_ stays a valid group id until
 * then. Executer chains these steps for a command that runs to its end, and Echec adds the end of
 * the log to the reason for a failure.
 */
#include "processus.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <thread>
#include <utility>

extern char** environ;

using namespace std::chrono_literals;
using Horloge = std::chrono::steady_clock;

namespace {
constexpr std::size_t FinJournalCitee = 4000;

// Without a log, or with an empty or unreadable one, the result is empty; otherwise it starts with
// a newline, ready to append to a message.
std::string FinJournal(const std::filesystem::path& journal) {
  if (journal.empty()) return {};
  std::ifstream flux(journal);
  std::string texte{std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
  if (texte.size() > FinJournalCitee) texte = "…" + texte.substr(texte.size() - FinJournalCitee);
  return texte.empty() ? std::string() : "\n" + texte;
}

// Expects a waitpid status; the -1 Arreter gives when nothing ran comes out as "status -1".
std::string Statut(int statut) {
  if (WIFEXITED(statut)) return "exit status " + std::to_string(WEXITSTATUS(statut));
  if (WIFSIGNALED(statut)) return std::string("signal ") + ::strsignal(WTERMSIG(statut));
  return "status " + std::to_string(statut);
}

// The test's environment with the child's own variables over it.
std::vector<std::string> Environnement(const TLancement& lancement) {
  std::vector<std::string> variables;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view variable(*e);
    bool remplacee = false;
    for (const auto& [nom, valeur] : lancement.Environnement) {
      // The '=' must follow the name at once: HOME replaces "HOME=/root" but leaves "HOMEPAGE=x".
      // The size test comes first so that the index stays in range.
      remplacee = remplacee || (variable.starts_with(nom) && variable.size() > nom.size() &&
                                variable[nom.size()] == '=');
    }
    if (!remplacee) variables.emplace_back(variable);
  }
  for (const auto& [nom, valeur] : lancement.Environnement) variables.push_back(nom + "=" + valeur);
  return variables;
}

// Resetting to -1 makes a second call harmless, so error paths can pass descriptors that were
// never opened.
void FermerSiOuvert(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}
}  // namespace

TProcessus::~TProcessus() {
  Arreter();
}

void TProcessus::Echec(const std::string& raison) {
  erreur_ = programme_ + " " + raison + FinJournal(journal_);
}

bool TProcessus::Lancer(const TLancement& lancement) {
  // Must come before the fields are reset: it still needs the former pid_ and sortie_.
  Arreter();
  erreur_.clear();
  tampon_.clear();
  programme_ = lancement.Arguments.empty() ? std::string() : lancement.Arguments.front();
  journal_ = lancement.Journal;
  if (programme_.empty()) {
    erreur_ = "no program to start";
    return false;
  }

  // Everything the child needs is made before fork: after it, only async-signal-safe calls.
  const std::vector<std::string> environnement = Environnement(lancement);
  // These arrays only point into lancement and environnement, which must stay alive and unchanged
  // until the fork.
  std::vector<char*> argv, envp;
  for (const std::string& a : lancement.Arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : environnement) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  int journal = -1;
  if (!journal_.empty()) {
    journal = ::open(journal_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (journal < 0) {
      erreur_ = "cannot open " + journal_.string() + ": " + std::strerror(errno);
      return false;
    }
  }
  int sortie[2] = {-1, -1};
  int echecExec[2] = {-1, -1};  // carries exec's errno; closed by a successful exec
  // If the first pipe2 fails the second is not tried, and descriptors still at -1 are skipped by
  // the cleanup.
  if ((lancement.LireSortie && ::pipe2(sortie, O_CLOEXEC) != 0) ||
      ::pipe2(echecExec, O_CLOEXEC) != 0) {
    erreur_ = std::string("pipe: ") + std::strerror(errno);
    FermerSiOuvert(journal);
    FermerSiOuvert(sortie[0]);
    FermerSiOuvert(sortie[1]);
    return false;
  }

  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no death signal will come; a changed parent id
    // shows it.
    if (::getppid() != parent) ::_exit(127);
    // The copy dup2 makes is not close-on-exec, so it survives exec while the original pipe ends
    // close.
    if (sortie[1] >= 0) ::dup2(sortie[1], STDOUT_FILENO);
    if (journal >= 0) {
      if (sortie[1] < 0) ::dup2(journal, STDOUT_FILENO);
      ::dup2(journal, STDERR_FILENO);
    }
    ::execvpe(argv[0], argv.data(), envp.data());
    const int erreur = errno;
    [[maybe_unused]] const ssize_t ecrits = ::write(echecExec[1], &erreur, sizeof erreur);
    ::_exit(127);
  }
  // The parent must drop its write ends: while it held them, neither the read of exec's result nor
  // the reading of the output would ever meet end of file.
  FermerSiOuvert(journal);
  FermerSiOuvert(sortie[1]);
  FermerSiOuvert(echecExec[1]);
  if (pid < 0) {
    erreur_ = std::string("fork: ") + std::strerror(errno);
    FermerSiOuvert(sortie[0]);
    FermerSiOuvert(echecExec[0]);
    return false;
  }
  ::setpgid(pid, pid);  // also here, so that the group exists whichever runs first
  pid_ = pid;
  sortie_ = sortie[0];
  // Lets LireSortieDisponible get EAGAIN instead of blocking.
  if (sortie_ >= 0) ::fcntl(sortie_, F_SETFL, O_NONBLOCK);

  // Blocks until exec is settled: 0 bytes when the pipe closed without an error, a whole int when
  // exec failed and sent its errno.
  int erreurExec = 0;
  ssize_t lus;
  do {
    lus = ::read(echecExec[0], &erreurExec, sizeof erreurExec);
  } while (lus < 0 && errno == EINTR);
  FermerSiOuvert(echecExec[0]);
  if (lus == sizeof erreurExec) {
    // Reaps the failed child; erreur_ is set afterwards.
    Arreter();
    erreur_ = programme_ + " cannot be run: " + std::strerror(erreurExec);
    return false;
  }
  return true;
}

std::optional<siginfo_t> TProcessus::Fin() {
  // The ended process is left a zombie until Arreter, so that its group id stays its own.
  siginfo_t etat{};
  // With WNOHANG, waitid also succeeds when the child still runs; si_pid, zeroed beforehand, then
  // stays 0. WNOWAIT leaves the child to be reaped later.
  if (pid_ <= 0 ||
      ::waitid(P_PID, static_cast<id_t>(pid_), &etat, WEXITED | WNOHANG | WNOWAIT) != 0 ||
      etat.si_pid == 0) {
    return std::nullopt;
  }
  return etat;
}

bool TProcessus::EnCours() {
  return pid_ > 0 && !Fin();
}

bool TProcessus::Attendre(const std::function<bool()>& pret, std::chrono::milliseconds delai) {
  const auto limite = Horloge::now() + delai;
  while (true) {
    // Tested before the process and the clock, so pret() runs at least once, even with a zero
    // delai.
    if (pret()) return true;
    if (!EnCours()) {
      // Arreter runs before Echec reads the log, so the rest of the group is killed first and its
      // status can be quoted.
      Echec("ended before it was ready (" + Statut(Arreter(SIGKILL, 0ms)) + ")");
      return false;
    }
    if (Horloge::now() >= limite) {
      // The process is left running here; stopping it is up to the caller or the destructor.
      Echec("was not ready within " + std::to_string(delai.count()) + " ms");
      return false;
    }
    std::this_thread::sleep_for(10ms);
  }
}

void TProcessus::LireSortieDisponible(int delaiMs) {
  if (sortie_ < 0) return;
  pollfd attente{sortie_, POLLIN, 0};
  // A timeout or an interrupted poll changes nothing; Ligne loops and computes the remaining time
  // again.
  if (::poll(&attente, 1, delaiMs) <= 0) return;
  char octets[4096];
  const ssize_t lus = ::read(sortie_, octets, sizeof octets);
  if (lus > 0) {
    tampon_.append(octets, static_cast<std::size_t>(lus));
  } else if (lus == 0 || errno != EAGAIN) {
    FermerSiOuvert(sortie_);  // every writer is gone
  }
}

std::optional<std::string> TProcessus::Ligne(std::chrono::milliseconds delai) {
  const auto limite = Horloge::now() + delai;
  while (true) {
    // Buffered lines are served first, without touching the pipe or the clock.
    const std::size_t finLigne = tampon_.find('\n');
    if (finLigne != std::string::npos) {
      std::string ligne = tampon_.substr(0, finLigne);
      tampon_.erase(0, finLigne + 1);
      return ligne;
    }
    // The output is closed, so no newline can follow: what remains is the last line, and the
    // buffer is left empty.
    if (sortie_ < 0 && !tampon_.empty()) return std::exchange(tampon_, {});
    if (sortie_ < 0) {
      // A process closes its output as it ends: wait a little, to say how it ended.
      const auto attente = Horloge::now() + 500ms;
      while (EnCours() && Horloge::now() < attente) std::this_thread::sleep_for(5ms);
      const auto fin = Fin();
      Echec(!fin ? "closed its output"
                 : "ended (" +
                       (fin->si_code == CLD_EXITED
                            ? "exit status " + std::to_string(fin->si_status)
                            : std::string("signal ") + ::strsignal(fin->si_status)) +
                       ")");
      return std::nullopt;
    }
    // Rounded up so that 0.4 ms left polls for 1 ms, rather than counting as expired.
    const auto reste = std::chrono::ceil<std::chrono::milliseconds>(limite - Horloge::now());
    if (reste <= 0ms) {
      Echec("wrote no line within " + std::to_string(delai.count()) + " ms");
      return std::nullopt;
    }
    LireSortieDisponible(static_cast<int>(reste.count()));
  }
}

std::vector<std::string> TProcessus::LignesEcrites() {
  std::vector<std::string> lignes;
  // One read of at most 4096 bytes; an unfinished line stays in tampon_ for the next call.
  LireSortieDisponible(0);
  for (std::size_t fin; (fin = tampon_.find('\n')) != std::string::npos;) {
    lignes.push_back(tampon_.substr(0, fin));
    tampon_.erase(0, fin + 1);
  }
  return lignes;
}

int TProcessus::Arreter(int signal, std::chrono::milliseconds grace) {
  int statut = -1;
  if (pid_ > 0) {
    ::kill(-pid_, signal);
    const auto limite = Horloge::now() + grace;
    while (EnCours() && Horloge::now() < limite) std::this_thread::sleep_for(5ms);
    // The process is a zombie or still running: either way its group id is not reused yet.
    ::kill(-pid_, SIGKILL);
    while (::waitpid(pid_, &statut, 0) < 0 && errno == EINTR) {
    }
    // Makes a further Arreter, such as the destructor's, send no signal and return -1.
    pid_ = -1;
  }
  FermerSiOuvert(sortie_);
  return statut;
}

std::optional<std::string> TProcessus::Executer(const TLancement& lancement,
                                                std::chrono::milliseconds delai,
                                                std::string& erreur) {
  // A copy, because the output must be read whatever the caller set.
  TLancement lecture = lancement;
  lecture.LireSortie = true;
  TProcessus commande;
  if (!commande.Lancer(lecture)) {
    erreur = commande.Erreur();
    return std::nullopt;
  }
  std::string sortie;
  const auto limite = Horloge::now() + delai;
  // All lines share one deadline: with 30 s allowed and 12 s gone, the next Ligne gets 18 s. The
  // floor at zero keeps a late pass from asking for a negative wait.
  while (auto ligne = commande.Ligne(std::chrono::ceil<std::chrono::milliseconds>(
             std::max(limite - Horloge::now(), Horloge::duration::zero())))) {
    sortie += *ligne + "\n";
  }
  // Taken before Arreter, which closes sortie_ and would make a timeout look like a finished
  // command.
  const bool complete = commande.sortie_ < 0;
  // After the output closes, Ligne waits up to 500 ms for the end, so a command that ended by then
  // keeps its own exit status despite the signal.
  const int statut = commande.Arreter();
  if (!complete || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0) {
    erreur = lecture.Arguments.front() +
             (complete ? " failed (" + Statut(statut) + ")"
                       : " did not finish within " + std::to_string(delai.count()) + " ms") +
             FinJournal(lecture.Journal);
    return std::nullopt;
  }
  return sortie;
}

bool PriseAccepte(const std::filesystem::path& prise) {
  const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  // adresse starts zeroed and its last byte is never written, so the path stays terminated.
  std::strncpy(adresse.sun_path, prise.c_str(), sizeof(adresse.sun_path) - 1);
  const bool ok = ::connect(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof(adresse)) == 0;
  ::close(s);
  return ok;
}

bool ServeursExiges() {
  // Only the exact value "true" counts; "1" or "TRUE" does not.
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string_view(ci) == "true";
}
