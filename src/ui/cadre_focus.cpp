#include "ui/cadre_focus.h"

#include <QApplication>
#include <QPainter>

TCadreFocus::TCadreFocus(QWidget* zone, const QColor& couleur)
    : QWidget(zone), zone_(zone), couleur_(couleur) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* focus) { Suivre(focus); });
}

// The ring becomes a sibling of the focused control, so that it sits in the same coordinates
// and above it.
void TCadreFocus::Suivre(QWidget* focus) {
  const bool dansZone = zone_ && focus && focus != zone_ && zone_->isAncestorOf(focus);
  if (suivi_ != focus) {
    if (suivi_) suivi_->removeEventFilter(this);
    suivi_ = dansZone ? focus : nullptr;
    if (suivi_) suivi_->installEventFilter(this);
  }
  if (!dansZone) {
    hide();
    return;
  }
  if (parentWidget() != focus->parentWidget()) setParent(focus->parentWidget());
  constexpr int marge = Epaisseur + Ecart;
  // Where the area ends right at the control (the fretboard's right column), the ring is drawn on
  // the control's own border rather than cut off.
  setGeometry(focus->geometry().adjusted(-marge, -marge, marge, marge) & parentWidget()->rect());
  raise();
  show();
}

// The fretboard's buttons move when the neck is mirrored, the focused one with them.
bool TCadreFocus::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == suivi_ && (evenement->type() == QEvent::Move || evenement->type() == QEvent::Resize))
    Suivre(suivi_);
  return false;
}

void TCadreFocus::paintEvent(QPaintEvent*) {
  QPainter peintre(this);
  const QRect r = rect();
  peintre.fillRect(r.left(), r.top(), r.width(), Epaisseur, couleur_);
  peintre.fillRect(r.left(), r.bottom() - Epaisseur + 1, r.width(), Epaisseur, couleur_);
  peintre.fillRect(r.left(), r.top(), Epaisseur, r.height(), couleur_);
  peintre.fillRect(r.right() - Epaisseur + 1, r.top(), Epaisseur, r.height(), couleur_);
}
