#include "ui/liste_clic.h"

#include <QKeyEvent>
#include <QMouseEvent>

TListBoxClic::TListBoxClic(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void TListBoxClic::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    boutonEnfonce_ = true;
    ligneAvantClic_ = currentRow();
  }
  QListWidget::mousePressEvent(event);
}

// The handler waits for the release: running it on the press would let a drag of the same
// gesture undo the selection that the handler has just corrected.
void TListBoxClic::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !boutonEnfonce_) return;
  boutonEnfonce_ = false;
  if (indexAt(event->position().toPoint()).isValid() || currentRow() != ligneAvantClic_) Clic();
}

void TListBoxClic::keyPressEvent(QKeyEvent* event) {
  const int ligneAvant = currentRow();
  QListWidget::keyPressEvent(event);
  if (currentRow() != ligneAvant) Clic();
}

void TListBoxClic::Clic() {
  if (OnClick) OnClick();
}
