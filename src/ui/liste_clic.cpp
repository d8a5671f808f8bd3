#include "ui/liste_clic.h"

#include <QMouseEvent>
#include <QScopedValueRollback>

TListBoxClic::TListBoxClic(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Whatever moves the selection passes here: mouse, keyboard, and the accessibility actions that
  // select an item without going through the view.
  connect(
      selectionModel(), &QItemSelectionModel::selectionChanged, this,
      [this](const QItemSelection& choisis, const QItemSelection&) { SelectionChangee(choisis); });
}

void TListBoxClic::Selectionner(int ligne) {
  const QScopedValueRollback programme(parProgramme_, true);
  setCurrentRow(ligne);
  ligneConfirmee_ = ligne;
}

void TListBoxClic::Refuser() {
  Selectionner(ligneConfirmee_);
}

// Ctrl+click and Ctrl+Space would toggle the entry shown off: a single-selection list only ever
// moves its selection to another entry.
QItemSelectionModel::SelectionFlags TListBoxClic::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
  const QItemSelectionModel::SelectionFlags commande = QListWidget::selectionCommand(index, event);
  if (commande & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) {
    const bool autreEntree = index.isValid() && !selectionModel()->isSelected(index);
    return autreEntree ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
  }
  if ((commande & QItemSelectionModel::Clear) && !(commande & QItemSelectionModel::Select)) {
    return QItemSelectionModel::NoUpdate;
  }
  return commande;
}

void TListBoxClic::SelectionChangee(const QItemSelection& choisis) {
  if (parProgramme_) return;
  if (choisis.isEmpty()) {
    // Only taken away: a list that showed an entry keeps showing it.
    if (selectedIndexes().isEmpty() && ligneConfirmee_ >= 0) Selectionner(ligneConfirmee_);
    return;
  }
  // The entry just chosen becomes the only one selected and the current one, which is what the
  // handler reads.
  const int ligne = choisis.indexes().constLast().row();
  {
    const QScopedValueRollback programme(parProgramme_, true);
    setCurrentRow(ligne);
  }
  SignalerClic();
}

// Any button: whatever selects an entry runs the handler, and a press on the entry already
// selected is a click all the same. The handler waits for the release when the press changed
// nothing, so that it runs once per click.
void TListBoxClic::mousePressEvent(QMouseEvent* event) {
  clicsAvantAppui_ = clics_;
  QListWidget::mousePressEvent(event);
}

void TListBoxClic::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  const bool dejaLance = clics_ != clicsAvantAppui_;
  clicsAvantAppui_ = -1;
  if (!dejaLance && indexAt(event->position().toPoint()).isValid()) SignalerClic();
}

void TListBoxClic::SignalerClic() {
  ++clics_;
  emit Clic();
  ligneConfirmee_ = currentRow();
}
