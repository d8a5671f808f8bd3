// The program's own start-up, as main() runs it, reporting when its window is first painted.

#include "exercise/exercice.h"
#include "premier_affichage.h"
#include "sound/jouer_note.h"
#include "ui/application.h"
#include "ui/demarrage.h"
#include "ui/form1.h"

int main(int argc, char* argv[]) {
  static TExercice exercice;
  static char* argumentsQt[] = {argv[0], nullptr};
  static int nombreArgumentsQt = argc > 0 ? 1 : 0;
  TApplication application(nombreArgumentsQt, argumentsQt);
  SignalerPremierAffichage(application);
  return LancerVelmora(application, [] { return std::make_unique<TForm1>(exercice, JouerNote); });
}
