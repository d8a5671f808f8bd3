#include "serveur_pulse.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>

#include "dossier_lecture.h"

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
}  // namespace

TServeurPulse::TServeurPulse() {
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
  std::ofstream(dossier_ / "cookie") << std::string(256, 'v');

  // For this process (SDL) and every child (the daemon, the recorder, pactl).
  const std::pair<const char*, std::string> variables[] = {
      {"PULSE_SERVER", "unix:" + prise.string()},
      {"PULSE_CLIENTCONFIG", (dossier_ / "client.conf").string()},
      {"PULSE_COOKIE", (dossier_ / "cookie").string()},
      {"PULSE_RUNTIME_PATH", (dossier_ / "run").string()},
      {"PULSE_STATE_PATH", (dossier_ / "etat").string()},
      {"SDL_AUDIODRIVER", "pulseaudio"},
  };
  for (const auto& [nom, valeur] : variables) ::setenv(nom, valeur.c_str(), 1);
  environnement_ = {{"HOME", dossier_.string()},
                    {"XDG_RUNTIME_DIR", (dossier_ / "run").string()},
                    {"XDG_CONFIG_HOME", (dossier_ / "config").string()},
                    {"DBUS_SESSION_BUS_ADDRESS", "disabled:"}};
}

TServeurPulse::~TServeurPulse() {
  enregistreur_.Tuer();
  Tuer();
  for (const char* nom : {"PULSE_SERVER", "PULSE_CLIENTCONFIG", "PULSE_COOKIE",
                          "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH", "SDL_AUDIODRIVER"}) {
    ::unsetenv(nom);
  }
  std::error_code erreur;
  fs::remove_all(dossier_, erreur);
}

TLancement TServeurPulse::Lancement(std::vector<std::string> arguments, const char* journal) const {
  return {.Arguments = std::move(arguments),
          .Environnement = environnement_,
          .Journal = journal == nullptr ? fs::path() : dossier_ / journal};
}

bool TServeurPulse::Demarrer() {
  Tuer();
  fs::remove(dossier_ / "serveur.log");
  const bool pret =
      serveur_.Lancer(
          Lancement({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                     "--use-pid-file=no", "--realtime=no", "--high-priority=no",
                     "--log-target=stderr", "-F", (dossier_ / "serveur.pa").string()},
                    "serveur.log")) &&
      serveur_.Attendre([&] { return PriseAccepte(dossier_ / "native"); }, DelaiDemarrage);
  if (!pret) {
    erreur_ = serveur_.Erreur();
    Tuer();
  }
  return pret;
}

void TServeurPulse::Tuer() {
  serveur_.Tuer();
  std::error_code erreur;
  fs::remove(dossier_ / "native", erreur);
}

bool TServeurPulse::Enregistrer() {
  enregistreur_.Tuer();
  fs::remove(dossier_ / "monitor.raw");
  fs::remove(dossier_ / "parec.log");
  // A small fragment, so that what is recorded reaches the file at once.
  const bool pret =
      enregistreur_.Lancer(Lancement(
          {"parec", "--raw", "--format=s16le", "--rate=44100", "--channels=1", "--latency-msec=5",
           "-d", std::string(NomSortie) + ".monitor", (dossier_ / "monitor.raw").string()},
          "parec.log")) &&
      // The recorder is connected once the server lists it.
      enregistreur_.Attendre(
          [&] {
            std::string erreur;
            const auto liste = TProcessus::Executer(
                Lancement({"pactl", "list", "short", "source-outputs"}, nullptr), DelaiDemarrage,
                erreur);
            return liste && liste->find("protocol-native") != std::string::npos;
          },
          DelaiDemarrage);
  if (!pret) erreur_ = "parec did not record: " + enregistreur_.Erreur();
  return pret;
}

std::vector<std::int16_t> TServeurPulse::FinirEnregistrement() {
  // SIGINT lets parec write out what it holds.
  enregistreur_.Arreter(SIGINT);
  return LireEnregistrementBrut(dossier_ / "monitor.raw");
}

std::optional<TServeurPulse::TLatences> TServeurPulse::LatencesFlux() const {
  std::string erreur;
  const std::string liste =
      TProcessus::Executer(Lancement({"pactl", "list", "sink-inputs"}, nullptr), DelaiDemarrage,
                           erreur)
          .value_or("");
  std::smatch tampon, sortie;
  static const std::regex Tampon(R"(Buffer Latency: ([0-9.]+) usec)"),
      Sortie(R"(Sink Latency: ([0-9.]+) usec)");
  if (!std::regex_search(liste, tampon, Tampon) || !std::regex_search(liste, sortie, Sortie)) {
    return std::nullopt;
  }
  return TLatences{std::stod(tampon[1]), std::stod(sortie[1])};
}
