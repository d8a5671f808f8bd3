#pragma once
// The program's run as `velmora` makes it, for its entry point and for the programs that measure
// or inspect its start-up.

#include <functional>

// Builds the window with the deferred player, capture and detector and the journal, shows it
// and runs the loop until it closes. `auPremierAffichage`, when given, runs once the window has
// first been painted, before the work the program leaves until then. Returns the exit code.
int ExecuterVelmora(int argc, char* argv[], const std::function<void()>& auPremierAffichage = {});
