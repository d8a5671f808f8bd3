// The program's own start-up, as main() runs it, reporting when its window is first painted.
// Built twice: with the note player as shipped, and with a silent one (VELMORA_SANS_LECTEUR)
// that leaves the player's libraries out, to tell the window's cost from theirs.

#include "exercise/exercice.h"
#include "premier_affichage.h"
#include "sound/lecteur_differe.h"
#include "ui/application.h"
#include "ui/demarrage.h"
#include "ui/diagnostic_qt.h"
#include "ui/form1.h"
#include "ui/premier_affichage.h"

namespace {
TDiagnosticQt Diagnostic;
#ifdef VELMORA_SANS_LECTEUR
TJoueurMuet Joueur;
#else
TJoueurDiffere Joueur;
#endif
}  // namespace

int main(int argc, char* argv[]) {
  static TExercice exercice;
  static char* argumentsQt[] = {argv[0], nullptr};
  static int nombreArgumentsQt = argc > 0 ? 1 : 0;
  TApplication application(nombreArgumentsQt, argumentsQt);
  SignalerPremierAffichage(application);
  RemplacerDiagnosticSon(&Diagnostic);
#ifndef VELMORA_SANS_LECTEUR
  // As the program does; the process then waits for the load on exit, so peak memory counts it.
  ApresPremierAffichage(application, [] { Joueur.Precharger(); });
#endif
  return LancerVelmora(application, [] { return std::make_unique<TForm1>(exercice, Joueur); });
}
