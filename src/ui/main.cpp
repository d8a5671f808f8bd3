// velmora: the ear trainer's entry point.

#include "exercise/exercice.h"
#include "sound/jouer_note.h"
#include "ui/application.h"
#include "ui/demarrage.h"
#include "ui/form1.h"

namespace {
// The one exercise, at its defaults from before the window exists until the process ends.
TExercice Exercice;
}  // namespace

int main(int argc, char* argv[]) {
  // The program reads none of its arguments, not even those Qt would act on; only the
  // executable's name is kept, for the application's name.
  static char nomParDefaut[] = "velmora";
  static char* argumentsQt[] = {argc > 0 ? argv[0] : nomParDefaut, nullptr};
  static int nombreArgumentsQt = 1;
  TApplication application(nombreArgumentsQt, argumentsQt);
  return LancerVelmora(application, [] { return std::make_unique<TForm1>(Exercice, JouerNote); });
}
