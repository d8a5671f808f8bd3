// The "Progrès" window as a module of its own: Qt Charts, and the OpenGL libraries behind it,
// are mapped only when a user first opens it.
#include "ui/fenetre_progres.h"

extern "C" __attribute__((visibility("default"))) TVueProgres* VelmoraFenetreProgresMaitrise(
    TJournal& journal, QWidget* parent) {
  return new TFenetreProgres(journal, parent);
}
