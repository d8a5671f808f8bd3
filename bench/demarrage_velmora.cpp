// The program's own start-up, reporting when its window is first painted. Built twice: as the
// program runs (its own start-up code, journal and deferred modules included), and with a silent
// player (VELMORA_SANS_LECTEUR) that leaves the player's libraries out, to tell the window's cost
// from theirs.

#include "premier_affichage.h"

#ifdef VELMORA_SANS_LECTEUR
#include "exercise/exercice.h"
#include "ui/application.h"
#include "ui/demarrage.h"
#include "ui/diagnostic_qt.h"
#include "ui/form1.h"

namespace {
TDiagnosticQt Diagnostic;
TJoueurMuet Joueur;
}  // namespace

int main(int argc, char* argv[]) {
  static TExercice exercice;
  static char* argumentsQt[] = {argv[0], nullptr};
  static int nombreArgumentsQt = argc > 0 ? 1 : 0;
  TApplication application(nombreArgumentsQt, argumentsQt);
  SignalerPremierAffichage(application);
  RemplacerDiagnosticSon(&Diagnostic);
  return LancerVelmora(application, [] { return std::make_unique<TForm1>(exercice, Joueur); });
}
#else
#include "ui/programme.h"

// The process then waits at exit for the modules it started loading, so peak memory counts them.
int main(int argc, char* argv[]) {
  return ExecuterVelmora(argc, argv, SignalerAffichage);
}
#endif
