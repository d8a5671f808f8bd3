#include "ui/form1.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>

#include "ui/apparence.h"
#include "ui/liste_clic.h"

#ifndef VELMORA_VERSION
#error "VELMORA_VERSION comes from the project version"
#endif

TForm1* Form1 = nullptr;

namespace {
constexpr QSize TailleClient{753, 457};
}

TForm1::TForm1(TExercice& exercice, TJoueur joueur)
    : exercice_(exercice), joueur_(std::move(joueur)) {
  Form1 = this;
  setObjectName(u"Form1"_qs);
  setWindowTitle(u"Velmora " VELMORA_VERSION ""_qs);

  // The controls sit at fixed places in a client area of the designed size; a smaller window
  // scrolls over it instead of moving them, a larger one shows the window colour around it.
  ZoneDefilement = new QScrollArea(this);
  ZoneDefilement->setObjectName(u"ZoneDefilement"_qs);
  ZoneDefilement->setFrameShape(QFrame::NoFrame);
  ZoneDefilement->setFocusPolicy(Qt::NoFocus);
  ZoneDefilement->setFont(PoliceMsSansSerif());
  PeindreFond(ZoneDefilement, clAqua);
  ZoneDefilement->viewport()->setBackgroundRole(QPalette::Window);
  ZoneClient = new QWidget;
  ZoneClient->setObjectName(u"ZoneClient"_qs);
  ZoneClient->setFixedSize(TailleClient);
  ZoneDefilement->setWidget(ZoneClient);
  setCentralWidget(ZoneDefilement);

  ConstruireBandeau();
  ConstruireNumeros();
  ConstruireManche();
  ConstruireGroupes();
  ConstruireResultats();
  ConstruireMenu();
  OrdonnerTabulation();
  RelierGestionnaires();

  // Selected by the program, so no list handler runs and the exercise is left untouched.
  ListBoxDebut->setCurrentRow(0);
  ListBoxFin->setCurrentRow(ListBoxFin->count() - 1);

  resize(TailleClient.width(), TailleClient.height() + MainMenu1->sizeHint().height());
  QRect cadre({}, size());
  if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
    cadre.moveCenter(ecran->availableGeometry().center());
    move(cadre.topLeft());
  }
  // Every control before it in tab order starts disabled.
  EditLongueurSequence->setFocus();
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}
