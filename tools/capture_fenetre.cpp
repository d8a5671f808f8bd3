// capture_fenetre FILE.png: draws the main window as it opens, without a display, into a
// picture for the documentation.

#include <QImage>
#include <cstdio>

#include "exercise/exercice.h"
#include "ui/application.h"
#include "ui/form1.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: capture_fenetre FILE.png\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argcQt = 1;
  TApplication application(argcQt, argv);
  TExercice exercice;
  TForm1 fenetre(exercice, [](TNumeroNote, TModeLecture, const TPendantAttente&) {});
  fenetre.show();
  TApplication::processEvents();
  if (!fenetre.grab().toImage().save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "capture_fenetre: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
