#include "serveur_pulse.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <thread>

#include "dossier_lecture.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
constexpr auto DelaiDemarrage = 10s;

bool PriseAccepte(const fs::path& prise) {
  const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  std::strncpy(adresse.sun_path, prise.c_str(), sizeof(adresse.sun_path) - 1);
  const bool ok = ::connect(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof(adresse)) == 0;
  ::close(s);
  return ok;
}

bool Termine(pid_t pid) {
  int statut;
  return ::waitpid(pid, &statut, WNOHANG) == pid;
}

void Finir(pid_t& pid, int signal) {
  if (pid <= 0) return;
  ::kill(pid, signal);
  int statut;
  ::waitpid(pid, &statut, 0);
  pid = -1;
}

std::string Lire(const fs::path& fichier) {
  std::ifstream flux(fichier);
  return {std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
}
}  // namespace

TServeurPulse::TServeurPulse(TSorteServeur sorte) : sorte_(sorte) {
  char modele[] = "/tmp/velmora-pa-XXXXXX";  // short: a socket path holds at most 107 bytes
  dossier_ = ::mkdtemp(modele);
  fs::create_directories(dossier_ / "run");
  fs::permissions(dossier_ / "run", fs::perms::owner_all, fs::perm_options::replace);
  fs::create_directories(dossier_ / "etat");
  const fs::path prise = dossier_ / "native";
  std::ofstream(dossier_ / "serveur.pa")
      << "load-module module-null-sink sink_name=" << NomSortie
      << " format=s16le rate=44100 channels=1 norewinds=1\n"
      << "load-module module-native-protocol-unix auth-anonymous=1 socket=" << prise.string()
      << "\n"
      << "set-default-sink " << NomSortie << "\n";
  std::ofstream(dossier_ / "client.conf") << "autospawn = no\n";
  // PipeWire's null sink, its graph at the notes' rate (so that the samples pass unchanged), and
  // its pulse server on the same socket as PulseAudio's.
  fs::create_directories(dossier_ / "config/pipewire/pipewire.conf.d");
  fs::create_directories(dossier_ / "config/pipewire/pipewire-pulse.conf.d");
  std::ofstream(dossier_ / "config/pipewire/pipewire.conf.d/velmora.conf")
      << "context.properties = { default.clock.rate = 44100 }\n"
      << "context.objects = [ { factory = adapter args = { factory.name = support.null-audio-sink"
      << " node.name = \"" << NomSortie << "\" media.class = \"Audio/Sink\""
      << " audio.position = [ MONO ] audio.rate = 44100 object.linger = true } } ]\n";
  std::ofstream(dossier_ / "config/pipewire/pipewire-pulse.conf.d/velmora.conf")
      << "pulse.properties = { server.address = [ \"unix:" << prise.string() << "\" ] }\n";
  std::ofstream(dossier_ / "cookie") << std::string(256, 'v');

  // For this process (SDL) and every child (the daemon, the recorder, pactl).
  const std::pair<const char*, std::string> variables[] = {
      {"PULSE_SERVER", "unix:" + prise.string()},
      {"PULSE_CLIENTCONFIG", (dossier_ / "client.conf").string()},
      {"PULSE_COOKIE", (dossier_ / "cookie").string()},
      {"PULSE_RUNTIME_PATH", (dossier_ / "run").string()},
      {"PULSE_STATE_PATH", (dossier_ / "etat").string()},
      {"SDL_AUDIODRIVER", "pulseaudio"},
      {"PIPEWIRE_RUNTIME_DIR", (dossier_ / "run").string()},
  };
  for (const auto& [nom, valeur] : variables) ::setenv(nom, valeur.c_str(), 1);
  for (char** e = environ; *e != nullptr; ++e) environnement_.emplace_back(*e);
  // Only the daemon's children see these: it keeps its files out of the user's folders.
  environnement_.push_back("HOME=" + dossier_.string());
  environnement_.push_back("XDG_RUNTIME_DIR=" + (dossier_ / "run").string());
  environnement_.push_back("XDG_CONFIG_HOME=" + (dossier_ / "config").string());
  // WirePlumber will not run without a session bus: PipeWire gets one of its own.
  environnement_.push_back(sorte_ == TSorteServeur::PipeWire
                               ? "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (dossier_ / "bus").string()
                               : "DBUS_SESSION_BUS_ADDRESS=disabled:");
}

TServeurPulse::~TServeurPulse() {
  Finir(enregistreur_, SIGKILL);
  Tuer();
  for (const char* nom :
       {"PULSE_SERVER", "PULSE_CLIENTCONFIG", "PULSE_COOKIE", "PULSE_RUNTIME_PATH",
        "PULSE_STATE_PATH", "SDL_AUDIODRIVER", "PIPEWIRE_RUNTIME_DIR"}) {
    ::unsetenv(nom);
  }
  std::error_code erreur;
  fs::remove_all(dossier_, erreur);
}

pid_t TServeurPulse::Lancer(const std::vector<std::string>& arguments,
                            const fs::path& sortie) const {
  // Everything the child needs is built before fork: after it, only async-signal-safe calls.
  std::vector<char*> argv, envp;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : environnement_) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const std::string fichier = sortie.string();
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // Dies with the test, whatever way the test ends.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) ::_exit(127);
  const int fd = ::open(fichier.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd >= 0) {
    ::dup2(fd, STDOUT_FILENO);
    ::dup2(fd, STDERR_FILENO);
  }
  ::execvpe(argv[0], argv.data(), envp.data());
  ::_exit(127);
}

bool TServeurPulse::Demarrer() {
  Tuer();
  if (sorte_ == TSorteServeur::PipeWire) return DemarrerPipeWire();
  const fs::path journal = dossier_ / "serveur.log";
  serveurs_.push_back(
      Lancer({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
              "--use-pid-file=no", "--realtime=no", "--high-priority=no", "--log-target=stderr",
              "-F", (dossier_ / "serveur.pa").string()},
             journal));
  return AttendrePrise(dossier_ / "native", journal);
}

bool TServeurPulse::DemarrerPipeWire() {
  serveurs_.push_back(Lancer({"dbus-daemon", "--session", "--nofork", "--nopidfile",
                              "--address=unix:path=" + (dossier_ / "bus").string()},
                             dossier_ / "dbus.log"));
  if (!AttendrePrise(dossier_ / "bus", dossier_ / "dbus.log")) return false;
  serveurs_.push_back(Lancer({"pipewire"}, dossier_ / "pipewire.log"));
  if (!AttendrePrise(dossier_ / "run/pipewire-0", dossier_ / "pipewire.log")) return false;
  serveurs_.push_back(Lancer({"wireplumber"}, dossier_ / "wireplumber.log"));
  serveurs_.push_back(Lancer({"pipewire-pulse"}, dossier_ / "serveur.log"));
  if (!AttendrePrise(dossier_ / "native", dossier_ / "serveur.log")) return false;
  // Streams play once WirePlumber has found the sink and made it the default.
  const auto limite = std::chrono::steady_clock::now() + DelaiDemarrage;
  while (std::chrono::steady_clock::now() < limite) {
    if (Commande({"pactl", "get-default-sink"}).find(NomSortie) != std::string::npos) return true;
    std::this_thread::sleep_for(50ms);
  }
  Tuer();
  erreur_ = "WirePlumber chose no default sink within 10 s: " + Lire(dossier_ / "wireplumber.log");
  return false;
}

bool TServeurPulse::AttendrePrise(const fs::path& prise, const fs::path& journal) {
  const auto limite = std::chrono::steady_clock::now() + DelaiDemarrage;
  while (std::chrono::steady_clock::now() < limite) {
    if (PriseAccepte(prise)) return true;
    if (Termine(serveurs_.back())) {
      serveurs_.pop_back();
      Tuer();
      erreur_ = prise.filename().string() + ": the server did not start: " + Lire(journal);
      return false;
    }
    std::this_thread::sleep_for(10ms);
  }
  Tuer();
  erreur_ = prise.filename().string() + ": no client taken within 10 s: " + Lire(journal);
  return false;
}

void TServeurPulse::Tuer() {
  while (!serveurs_.empty()) {
    Finir(serveurs_.back(), SIGKILL);
    serveurs_.pop_back();
  }
  std::error_code erreur;
  for (const char* prise : {"native", "bus", "run/pipewire-0", "run/pipewire-0.lock"})
    fs::remove(dossier_ / prise, erreur);
}

bool TServeurPulse::Enregistrer() {
  Finir(enregistreur_, SIGKILL);
  fs::remove(dossier_ / "monitor.raw");
  // A small fragment, so that what is recorded reaches the file at once.
  enregistreur_ = Lancer(
      {"parec", "--raw", "--format=s16le", "--rate=44100", "--channels=1", "--latency-msec=5", "-d",
       std::string(NomSortie) + ".monitor", (dossier_ / "monitor.raw").string()},
      dossier_ / "parec.log");
  // The recorder is connected once the server lists it.
  const auto limite = std::chrono::steady_clock::now() + DelaiDemarrage;
  while (std::chrono::steady_clock::now() < limite) {
    // Any line: the recorder is the only client that records.
    if (!Commande({"pactl", "list", "short", "source-outputs"}).empty()) return true;
    if (Termine(enregistreur_)) break;
    std::this_thread::sleep_for(10ms);
  }
  erreur_ = "parec did not record: " + Lire(dossier_ / "parec.log");
  return false;
}

std::vector<std::int16_t> TServeurPulse::FinirEnregistrement() {
  // SIGINT lets parec write out what it holds.
  Finir(enregistreur_, SIGINT);
  return LireEnregistrementBrut(dossier_ / "monitor.raw");
}

std::string TServeurPulse::Commande(const std::vector<std::string>& arguments) const {
  const fs::path sortie = dossier_ / "commande.out";
  pid_t pid = Lancer(arguments, sortie);
  int statut;
  ::waitpid(pid, &statut, 0);
  return Lire(sortie);
}

std::optional<TServeurPulse::TLatences> TServeurPulse::LatencesFlux() const {
  const std::string liste = Commande({"pactl", "list", "sink-inputs"});
  std::smatch tampon, sortie;
  static const std::regex Tampon(R"(Buffer Latency: ([0-9.]+) usec)"),
      Sortie(R"(Sink Latency: ([0-9.]+) usec)");
  if (!std::regex_search(liste, tampon, Tampon) || !std::regex_search(liste, sortie, Sortie)) {
    return std::nullopt;
  }
  return TLatences{std::stod(tampon[1]), std::stod(sortie[1])};
}
