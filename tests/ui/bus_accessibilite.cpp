/*
 * Starts Xvfb, the session bus and the accessibility launcher in that order, putting each address
 * it reads into this process's environment before the next one starts. The first two announce
 * theirs as a line on standard output; the launcher is only started. The first failure ends the
 * sequence, with its reason in echec.
 */
#include "bus_accessibilite.h"

#include <cstdlib>

using namespace std::chrono_literals;

TBusAccessibilite::TBusAccessibilite() {
  char modele[] = "/tmp/velmora-atspi-XXXXXX";
  if (::mkdtemp(modele) != nullptr) journaux = modele;
}

TBusAccessibilite::~TBusAccessibilite() {
  // Reverse of the start order, and before the folder holding their logs goes.
  for (TProcessus* p : {&lanceur_, &busSession_, &serveurX_}) p->Arreter();
  std::error_code erreur;
  if (!journaux.empty()) std::filesystem::remove_all(journaux, erreur);
}

std::optional<std::string> TBusAccessibilite::Ligne(TProcessus& p,
                                                    std::vector<std::string> arguments) {
  // Taken before arguments is moved from. For a bare name rfind gives npos, and npos + 1 wraps to
  // 0, so "Xvfb" logs to Xvfb.log.
  const std::string nom = arguments.front();
  if (!p.Lancer({.Arguments = std::move(arguments),
                 .Journal = journaux / (nom.substr(nom.rfind('/') + 1) + ".log"),
                 .LireSortie = true})) {
    echec = p.Erreur();
    return std::nullopt;
  }
  auto ligne = p.Ligne(10s);
  if (!ligne) echec = p.Erreur();
  return ligne;
}

bool TBusAccessibilite::Demarrer() {
  if (journaux.empty()) {
    echec = "cannot make a folder for the servers' logs";
    return false;
  }
  // With -displayfd 1 Xvfb picks a free display and writes its number: "5" gives DISPLAY ":5".
  const auto ecran = Ligne(
      serveurX_, {"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
  if (!ecran) return false;
  ::setenv("DISPLAY", (":" + *ecran).c_str(), 1);
  const auto adresse =
      Ligne(busSession_, {"dbus-daemon", "--session", "--nofork", "--print-address=1"});
  if (!adresse) return false;
  ::setenv("DBUS_SESSION_BUS_ADDRESS", adresse->c_str(), 1);
  ::unsetenv("AT_SPI_BUS_ADDRESS");
  if (!lanceur_.Lancer({.Arguments = {"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"},
                        .Journal = journaux / "at-spi-bus-launcher.log"})) {
    echec = lanceur_.Erreur();
    return false;
  }
  ::setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  return true;
}
