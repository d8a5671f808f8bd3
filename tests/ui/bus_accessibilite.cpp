#include "bus_accessibilite.h"

#include <cstdlib>

using namespace std::chrono_literals;

void TBusAccessibilite::Demarrer() {
  if (!serveurX.Lancer(
          {"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"})) {
    echec = "cannot run Xvfb";
    return;
  }
  const auto ecran = serveurX.Ligne(10s);
  if (!ecran) {
    echec = "Xvfb gave no display";
    return;
  }
  ::setenv("DISPLAY", (":" + *ecran).c_str(), 1);
  if (!busSession.Lancer({"dbus-daemon", "--session", "--nofork", "--print-address=1"})) {
    echec = "cannot run dbus-daemon";
    return;
  }
  const auto adresse = busSession.Ligne(10s);
  if (!adresse) {
    echec = "dbus-daemon gave no address";
    return;
  }
  ::setenv("DBUS_SESSION_BUS_ADDRESS", adresse->c_str(), 1);
  ::unsetenv("AT_SPI_BUS_ADDRESS");
  if (!lanceur.Lancer({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"})) {
    echec = "cannot run at-spi-bus-launcher";
    return;
  }
}

void TBusAccessibilite::PreparerQt() {
  ::setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
}
