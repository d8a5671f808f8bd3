#include "serveur_pulse.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <regex>
#include <thread>

#include "dossier_lecture.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
constexpr auto DelaiDemarrage = 10s;
}  // namespace

TServeurPulse::TServeurPulse(TSorteServeur sorte, TReglagesPulse reglages)
    : sorte_(sorte), reglages_(reglages) {
  char modele[] = "/tmp/velmora-pa-XXXXXX";  // short: a socket path holds at most 107 bytes
  dossier_ = ::mkdtemp(modele);
  fs::create_directories(dossier_ / "run");
  fs::permissions(dossier_ / "run", fs::perms::owner_all, fs::perm_options::replace);
  fs::create_directories(dossier_ / "etat");
  const fs::path prise = dossier_ / "native";
  std::ofstream(dossier_ / "serveur.pa")
      << "load-module module-null-sink sink_name=" << NomSortie
      << " format=s16le rate=44100 channels=1 norewinds=" << (reglages_.Rembobinage ? 0 : 1) << "\n"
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
  environnement_ = {{"HOME", dossier_.string()},
                    {"XDG_RUNTIME_DIR", (dossier_ / "run").string()},
                    {"XDG_CONFIG_HOME", (dossier_ / "config").string()},
                    // WirePlumber will not run without a session bus: PipeWire has its own.
                    {"DBUS_SESSION_BUS_ADDRESS", sorte_ == TSorteServeur::PipeWire
                                                     ? "unix:path=" + (dossier_ / "bus").string()
                                                     : "disabled:"}};
}

TServeurPulse::~TServeurPulse() {
  enregistreur_.Tuer();
  Tuer();
  for (const char* nom :
       {"PULSE_SERVER", "PULSE_CLIENTCONFIG", "PULSE_COOKIE", "PULSE_RUNTIME_PATH",
        "PULSE_STATE_PATH", "SDL_AUDIODRIVER", "PIPEWIRE_RUNTIME_DIR"}) {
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

bool TServeurPulse::DemarrerPartie(std::vector<std::string> arguments, const char* journal,
                                   const fs::path& prise) {
  fs::remove(dossier_ / journal);
  auto& partie = *serveur_.emplace_back(std::make_unique<TProcessus>());
  const bool pret = partie.Lancer(Lancement(std::move(arguments), journal)) &&
                    partie.Attendre([&] { return PriseAccepte(prise); }, DelaiDemarrage);
  if (!pret) {
    erreur_ = partie.Erreur();
    Tuer();
  }
  return pret;
}

bool TServeurPulse::Demarrer() {
  Tuer();
  if (sorte_ == TSorteServeur::PipeWire) return DemarrerPipeWire();
  return DemarrerPartie(
      {"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
       "--use-pid-file=no", "--realtime=no", "--high-priority=no", "--log-target=stderr", "-F",
       (dossier_ / "serveur.pa").string()},
      "serveur.log", dossier_ / "native");
}

bool TServeurPulse::DemarrerPipeWire() {
  if (!DemarrerPartie({"dbus-daemon", "--session", "--nofork", "--nopidfile",
                       "--address=unix:path=" + (dossier_ / "bus").string()},
                      "dbus.log", dossier_ / "bus") ||
      !DemarrerPartie({"pipewire"}, "pipewire.log", dossier_ / "run/pipewire-0")) {
    return false;
  }
  auto& wireplumber = *serveur_.emplace_back(std::make_unique<TProcessus>());
  if (!wireplumber.Lancer(Lancement({"wireplumber"}, "wireplumber.log"))) {
    erreur_ = wireplumber.Erreur();
    Tuer();
    return false;
  }
  if (!DemarrerPartie({"pipewire-pulse"}, "serveur.log", dossier_ / "native")) return false;
  // Streams play once WirePlumber has found the sink and made it the default.
  if (!wireplumber.Attendre(
          [&] {
            return Commande({"pactl", "get-default-sink"}).find(NomSortie) != std::string::npos;
          },
          DelaiDemarrage)) {
    erreur_ = "WirePlumber chose no default sink: " + wireplumber.Erreur();
    Tuer();
    return false;
  }
  return true;
}

void TServeurPulse::Tuer() {
  // The last started first: the pulse server and the session manager before PipeWire.
  while (!serveur_.empty()) {
    serveur_.back()->Tuer();
    serveur_.pop_back();
  }
  std::error_code erreur;
  for (const char* prise : {"native", "bus", "run/pipewire-0", "run/pipewire-0.lock"})
    fs::remove(dossier_ / prise, erreur);
}

void TServeurPulse::Figer(bool fige) const {
  for (const auto& partie : serveur_) partie->Signaler(fige ? SIGSTOP : SIGCONT);
}

// Said on the test's output when it fails: some commands print nothing when they succeed, so an
// empty answer alone does not tell a failure.
std::string TServeurPulse::Commande(std::vector<std::string> arguments) const {
  std::string erreur;
  const std::optional<std::string> sortie =
      TProcessus::Executer(Lancement(std::move(arguments), nullptr), DelaiDemarrage, erreur);
  if (!sortie) std::cerr << "sound server command: " << erreur << '\n';
  return sortie.value_or("");
}

std::string TServeurPulse::Pactl(std::vector<std::string> arguments) const {
  arguments.insert(arguments.begin(), "pactl");
  return Commande(std::move(arguments));
}

bool TServeurPulse::Enregistrer() {
  enregistreur_.Tuer();
  fs::remove(dossier_ / "monitor.raw");
  fs::remove(dossier_ / "parec.log");
  // A small fragment by default, so that what is recorded reaches the file at once.
  const bool pret =
      enregistreur_.Lancer(Lancement(
          {"parec", "--raw", "--format=s16le", "--rate=44100", "--channels=1",
           "--latency-msec=" + std::to_string(reglages_.LatenceEnregistreur.count()), "-d",
           std::string(NomSortie) + ".monitor", (dossier_ / "monitor.raw").string()},
          "parec.log")) &&
      // The recorder is connected once the server lists it.
      enregistreur_.Attendre(
          // Any line: the recorder is the only client that records.
          [&] {
            return !Commande({"pactl", "list", "short", "source-outputs"}).empty();
          },
          DelaiDemarrage);
  if (!pret) erreur_ = "parec did not record: " + enregistreur_.Erreur();
  // A recorder at a long latency has the sink render that far ahead, as it does before the
  // first note is played.
  if (pret && reglages_.LatenceEnregistreur > 100ms)
    std::this_thread::sleep_for(reglages_.LatenceEnregistreur + 500ms);
  return pret;
}

std::vector<std::int16_t> TServeurPulse::FinirEnregistrement() {
  // What the server still holds for the recorder reaches it within its latency.
  if (reglages_.LatenceEnregistreur > 100ms)
    std::this_thread::sleep_for(reglages_.LatenceEnregistreur);
  // SIGINT lets parec write out what it holds.
  enregistreur_.Arreter(SIGINT);
  return LireEnregistrementBrut(dossier_ / "monitor.raw");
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
