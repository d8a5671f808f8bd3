#pragma once
// A private X server, session bus and accessibility bus for a test's window, started before the
// application object, which reads their addresses once.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "processus.h"

class TBusAccessibilite {
 public:
  TBusAccessibilite();
  ~TBusAccessibilite();
  TBusAccessibilite(const TBusAccessibilite&) = delete;
  TBusAccessibilite& operator=(const TBusAccessibilite&) = delete;

  // Starts the three servers and points this process's environment, and so the window's, at
  // them. False, with the reason in echec, when one cannot start.
  bool Demarrer();

  // Starts a program that writes one line once it is ready, its standard error kept beside the
  // servers' own: that line; nothing, with the reason in echec, when it does not come.
  std::optional<std::string> Ligne(TProcessus& p, std::vector<std::string> arguments);

  std::filesystem::path journaux;  // each server's standard error, quoted when it fails
  std::string echec;               // why it could not start; empty once all is running

 private:
  TProcessus serveurX_;
  TProcessus busSession_;
  TProcessus lanceur_;
};
