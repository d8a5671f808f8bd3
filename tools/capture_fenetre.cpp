// capture_fenetre [--sombre] FILE.png: draws the main window as it opens on a first run, without a
// display, into a picture for the documentation; --sombre draws it under a dark desktop palette.

#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "exercise/exercice.h"
#include "palettes_bureau.h"
#include "ui/application.h"
#include "ui/form1.h"

int main(int argc, char* argv[]) {
  const bool sombre = argc == 3 && std::strcmp(argv[1], "--sombre") == 0;
  if (argc != 2 && !sombre) {
    std::fprintf(stderr, "usage: capture_fenetre [--sombre] FILE.png\n");
    return 2;
  }
  const char* fichier = argv[argc - 1];
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // None of the developer's settings: the window as designed.
  const QTemporaryDir configuration;
  if (!configuration.isValid()) {
    std::fprintf(stderr, "capture_fenetre: cannot make a settings folder\n");
    return 1;
  }
  qputenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit());
  int argcQt = 1;
  TApplication application(argcQt, argv);
  if (sombre) QApplication::setPalette(PaletteSombre());
  TExercice exercice;
  TJoueurMuet joueur;
  TForm1 fenetre(exercice, joueur);
  fenetre.show();
  TApplication::processEvents();
  if (!fenetre.grab().toImage().save(QString::fromLocal8Bit(fichier))) {
    std::fprintf(stderr, "capture_fenetre: cannot write %s\n", fichier);
    return 1;
  }
  return 0;
}
