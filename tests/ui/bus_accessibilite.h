#pragma once
// A private X server, session bus and accessibility bus for a test's window, started before the
// application object, which reads their addresses once.

#include <string>

#include "processus.h"

struct TBusAccessibilite {
  TProcessus serveurX;
  TProcessus busSession;
  TProcessus lanceur;
  std::string echec;  // why it could not start; empty once all is running

  // Starts the three servers and points this process's environment at them.
  void Demarrer();
  // After Demarrer: a window made from now on reaches the bus.
  static void PreparerQt();
};

// Why a test that needs a server cannot run: skipped, or failed under CI=true.
#define VELMORA_SAUTER_SANS(raison)                                  \
  do {                                                               \
    const char* ci_ = std::getenv("CI");                             \
    if (ci_ != nullptr && std::string(ci_) == "true") FAIL() << (raison); \
    GTEST_SKIP() << (raison);                                        \
  } while (false)
