// capture_fenetre [--sombre | --progres | --re-grave] FILE.png: draws the main window as it opens
// on a first run, without a display, into a picture for the documentation; --sombre draws it under
// a dark desktop palette; --progres draws the "Progrès" window over three weeks of made-up
// practice; --re-grave draws the neck tuned in drop D ("Ré grave"), waiting for an answer.

#include <QAction>
#include <QDateTime>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <random>

#include "exercise/exercice.h"
#include "journal/journal_sqlite.h"
#include "palettes_bureau.h"
#include "ui/application.h"
#include "ui/fenetre_progres.h"
#include "ui/form1.h"

namespace {
// A player who finds most notes, misses those of the third string and of the top frets more,
// and gets better day by day; the same at every run.
void Pratiquer(TJournal& journal) {
  std::mt19937 hasard(3);
  const QDateTime premierJour(QDate(2026, 11, 20), QTime(18, 0));
  for (int jour = 0; jour < 21; ++jour) {
    for (int i = 0; i < 60; ++i) {
      const auto note = static_cast<TNumeroNote>(1 + hasard() % NombreNotes);
      const bool difficile = (note >= 11 && note <= 15) || note >= 33;
      const double chance = (difficile ? 0.35 : 0.75) + 0.01 * jour;
      const bool juste = std::uniform_real_distribution<double>(0.0, 1.0)(hasard) < chance;
      const std::int64_t instant = premierJour.addDays(jour).toMSecsSinceEpoch() + i * 20'000;
      journal.Enregistrer({.Instant = instant,
                           .Sequence = instant - (i % 10) * 20'000,
                           .Rang = 1 + i % 10,
                           .NoteAttendue = note,
                           .NoteDonnee = juste ? note : (note % NombreNotes) + 1,
                           .Juste = juste,
                           .Longueur = 10});
    }
  }
}
}  // namespace

int main(int argc, char* argv[]) {
  const bool sombre = argc == 3 && std::strcmp(argv[1], "--sombre") == 0;
  const bool progres = argc == 3 && std::strcmp(argv[1], "--progres") == 0;
  const bool reGrave = argc == 3 && std::strcmp(argv[1], "--re-grave") == 0;
  if (argc != 2 && !sombre && !progres && !reGrave) {
    std::fprintf(stderr, "usage: capture_fenetre [--sombre | --progres | --re-grave] FILE.png\n");
    return 2;
  }
  const char* fichier = argv[argc - 1];
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // None of the developer's settings nor history: the window as designed.
  const QTemporaryDir configuration;
  if (!configuration.isValid()) {
    std::fprintf(stderr, "capture_fenetre: cannot make a settings folder\n");
    return 1;
  }
  qputenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit());
  int argcQt = 1;
  TApplication application(argcQt, argv);
  if (sombre) QApplication::setPalette(PaletteSombre());
  QImage image;
  if (progres) {
    TJournalSqlite journal(configuration.filePath(u"progres.sqlite"_qs));
    Pratiquer(journal);
    if (!journal.Panne().isEmpty()) {
      std::fprintf(stderr, "capture_fenetre: %s\n", qPrintable(journal.Panne()));
      return 1;
    }
    TFenetreProgres fenetre(journal, nullptr);
    fenetre.Actualiser(ntLatine);
    fenetre.resize(fenetre.sizeHint().expandedTo({820, 0}));
    fenetre.show();
    TApplication::processEvents();
    image = fenetre.grab().toImage();
  } else {
    TExercice exercice;
    TJoueurMuet joueur;
    TForm1 fenetre(exercice, joueur);
    if (reGrave) {
      fenetre.AccordagesNommes1[1]->trigger();
      fenetre.ActiverManche(true);
    }
    fenetre.show();
    TApplication::processEvents();
    image = fenetre.grab().toImage();
  }
  if (!image.save(QString::fromLocal8Bit(fichier))) {
    std::fprintf(stderr, "capture_fenetre: cannot write %s\n", fichier);
    return 1;
  }
  return 0;
}
