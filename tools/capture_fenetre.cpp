// capture_fenetre [--sombre] FILE.png: draws the main window as it opens, without a display, into
// a picture for the documentation; --sombre draws it under a dark desktop palette.

#include <QImage>
#include <cstdio>
#include <cstring>

#include "exercise/exercice.h"
#include "ui/application.h"
#include "ui/form1.h"

namespace {
// A dark desktop theme as Qt applications receive it: light text on dark faces.
QPalette PaletteSombre() {
  const QColor fond(53, 53, 53);
  const QColor texte(238, 238, 238);
  QPalette palette(texte, fond, fond.lighter(130), fond.darker(130), fond.darker(110), texte,
                   texte, QColor(35, 35, 35), fond);
  palette.setColor(QPalette::ToolTipBase, fond);
  palette.setColor(QPalette::ToolTipText, texte);
  palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  return palette;
}
}  // namespace

int main(int argc, char* argv[]) {
  const bool sombre = argc == 3 && std::strcmp(argv[1], "--sombre") == 0;
  if (argc != 2 && !sombre) {
    std::fprintf(stderr, "usage: capture_fenetre [--sombre] FILE.png\n");
    return 2;
  }
  const char* fichier = argv[argc - 1];
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argcQt = 1;
  TApplication application(argcQt, argv);
  if (sombre) QApplication::setPalette(PaletteSombre());
  TExercice exercice;
  TForm1 fenetre(exercice, [](TNumeroNote, TModeLecture, const TPendantAttente&) {});
  fenetre.show();
  TApplication::processEvents();
  if (!fenetre.grab().toImage().save(QString::fromLocal8Bit(fichier))) {
    std::fprintf(stderr, "capture_fenetre: cannot write %s\n", fichier);
    return 1;
  }
  return 0;
}
