#include "ui/form1.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>
#include <algorithm>

#include "ui/accessibilite.h"
#include "ui/apparence.h"
#include "ui/cadre_focus.h"
#include "ui/liste_clic.h"
#include "ui/placement_fenetre.h"

#ifndef VELMORA_VERSION
#error "VELMORA_VERSION comes from the project version"
#endif

TForm1* Form1 = nullptr;

namespace {
constexpr QSize TailleClient{753, 457};
}  // namespace

TForm1::TForm1(TExercice& exercice, TJoueurNotes& joueur, TJournal* journal)
    : TForm1(exercice, joueur, journal, {}) {}

TForm1::TForm1(TExercice& exercice, TJoueurNotes& joueur, TJournal* journal,
               const std::function<void()>& finir)
    : exercice_(exercice), joueur_(joueur), journal_(journal) {
  Form1 = this;
  InstallerLangueChoisie();
  InstallerAccessibilite();
  setObjectName(u"Form1"_qs);
  setWindowTitle(u"Velmora " VELMORA_VERSION ""_qs);

  // The controls sit at fixed places in a client area of the designed size; a smaller window
  // scrolls over it instead of moving them, a larger one shows the window colour around it.
  ZoneDefilement = new QScrollArea(this);
  ZoneDefilement->setObjectName(u"ZoneDefilement"_qs);
  ZoneDefilement->setFrameShape(QFrame::NoFrame);
  ZoneDefilement->setFocusPolicy(Qt::NoFocus);
  ZoneDefilement->setFont(PoliceMsSansSerif());
  // The menu bar keeps the desktop's colours; everything below it has the design's own.
  ZoneDefilement->setPalette(PaletteDessinee());
  ZoneDefilement->setAutoFillBackground(true);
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
  // Before the guitar, whose state may be said as the window is built.
  AnnonceVerdict = new TAnnonce(ZoneClient);
  AnnonceVerdict->setObjectName(u"AnnonceVerdict"_qs);
  ConstruireGuitare();
  ConstruireMancheGaucher();
  ConstruireEntreeMicro();
  ConstruireCibler();
  ConstruireAccordage();
  ConstruireLangue();  // the last entry of "Option"
  Retraduire();
  OrdonnerTabulation();
  RelierGestionnaires();
  new TCadreFocus(ZoneClient, clNavy);
  ConstruireAvertissement();

  // Selected by the program, so no list handler runs and the exercise is left untouched.
  ListBoxDebut->Selectionner(0);
  ListBoxFin->Selectionner(ListBoxFin->count() - 1);

  resize(TailleExterieure);
  // Every control before it in tab order starts disabled.
  EditLongueurSequence->setFocus();
  if (finir) finir();
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

// The outer size and the centring are those of the frame, which only the window system knows,
// and a window manager tells it some time after the window is shown: the window is placed when
// shown and again at each move or resize the window system makes until it is first activated,
// by which time the frame is known; from then on it is left to the user.
bool TForm1::event(QEvent* evenement) {
  const bool traite = QMainWindow::event(evenement);
  switch (evenement->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
      if (!placementFini_) Placer();
      if (evenement->type() == QEvent::WindowActivate) placementFini_ = true;
      break;
    default:
      break;
  }
  return traite;
}

// The whole frame on the available area, centred; the client area shrinks only on a screen too
// small for it, and then the title bar and the menu bar stay on screen and the client scrolls.
void TForm1::Placer() {
  const QWindow* fenetre = windowHandle();
  const QScreen* ecran = screen();
  if (!fenetre || !ecran || isMaximized() || isFullScreen()) return;
  const QSize dessinee(TailleClient.width(),
                       TailleClient.height() + MainMenu1->sizeHint().height());
  const QRect client = PlacerFenetre(fenetre->frameMargins(), ecran->availableGeometry(), dessinee);
  if (geometry() != client) setGeometry(client);
}
