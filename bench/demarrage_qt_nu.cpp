// The yardsticks: a bare Qt window with as many widgets as the program's window has
// components, reporting when it is first painted. Built twice: with plain QWidgets, and with
// default buttons and labels carrying a word and a menu bar (VELMORA_QT_TEXTE), which
// shows what text, fonts and a menu cost by themselves.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include "premier_affichage.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  SignalerPremierAffichage(application);
  QMainWindow fenetre;
  auto* client = new QWidget;
  constexpr int NombreComposants = 137;
  for (int i = 0; i < NombreComposants; ++i) {
#ifdef VELMORA_QT_TEXTE
    QWidget* widget = i < 78 ? static_cast<QWidget*>(new QPushButton(u"sol#2"_qs, client))
                             : new QLabel(u"ré"_qs, client);
#else
    auto* widget = new QWidget(client);
#endif
    widget->setGeometry(8 + 56 * (i % 13), 8 + 32 * (i / 13), 49, 25);
  }
#ifdef VELMORA_QT_TEXTE
  fenetre.menuBar()->addMenu(u"&Menu"_qs)->addAction(u"&Quitter"_qs);
#endif
  fenetre.setCentralWidget(client);
  fenetre.resize(753, 476);
  fenetre.show();
  return QApplication::exec();
}
