// The Tab key's walk through the window, as designed: the fretboard in its historical order,
// then the settings boxes, each entered in its own order.

#include <QWidget>
#include <vector>

#include "ui/form1.h"

namespace {
// Fretboard buttons Button<de><texte> to Button<a><texte>, texte being the suffix; or, when
// de is 0, the one control named texte.
struct TSuite {
  const char* texte;
  int de;
  int a;
};

constexpr TSuite OrdreTabulation[] = {
    {"", 25, 27},
    {"Button_question", 0, 0},
    {"", 28, 37},
    {"Button_nouvellenote", 0, 0},
    {"", 20, 23},
    {"", 16, 18},
    {"", 11, 14},
    {"", 1, 1},
    {"", 6, 9},
    {"", 2, 5},
    {"", 10, 10},
    {"", 15, 15},
    {"", 19, 19},
    {"", 24, 24},
    {"b", 6, 12},
    {"c", 11, 13},
    {"b", 14, 17},
    {"c", 16, 18},
    {"b", 19, 22},
    {"c", 20, 23},
    {"b", 24, 27},
    {"c", 25, 31},
    {"b", 13, 13},
    {"b", 18, 18},
    {"b", 23, 23},
    {"b", 28, 28},
    {"c", 32, 32},
    // GroupBoxNbNotes, GroupBoxBonneReponse (nothing to focus), GroupBoxEtendue,
    // GroupBoxResultatVisible.
    {"EditLongueurSequence", 0, 0},
    {"ButtonNbNotes", 0, 0},
    {"ListBoxDebut", 0, 0},
    {"ListBoxFin", 0, 0},
    {"ButtonVoir", 0, 0},
    {"ButtonEffacer", 0, 0},
};

std::vector<QString> NomsEnOrdreTabulation() {
  std::vector<QString> noms;
  for (const TSuite& suite : OrdreTabulation) {
    if (suite.de == 0) {
      noms.push_back(QString::fromLatin1(suite.texte));
      continue;
    }
    for (int note = suite.de; note <= suite.a; ++note) {
      noms.push_back(u"Button%1%2"_qs.arg(note).arg(QLatin1StringView(suite.texte)));
    }
  }
  return noms;
}
}  // namespace

void TForm1::OrdonnerTabulation() {
  QWidget* precedent = nullptr;
  for (const QString& nom : NomsEnOrdreTabulation()) {
    auto* widget = ZoneClient->findChild<QWidget*>(nom);
    Q_ASSERT_X(widget, "OrdonnerTabulation", qPrintable(nom));
    if (precedent) setTabOrder(precedent, widget);
    precedent = widget;
  }
}
