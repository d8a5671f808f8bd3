#pragma once
// A single-selection list whose every change of selection by the user reaches its handler.

#include <QItemSelection>
#include <QListWidget>

class TListBoxClic : public QListWidget {
  Q_OBJECT

 public:
  explicit TListBoxClic(QWidget* parent);

  // The program's selection: no handler runs. The handler corrects its list through it.
  void Selectionner(int ligne);

  // Puts back the entry shown before the user's change: how a handler refuses it.
  void Refuser();

 signals:
  // After every selection the user makes, whatever the way in: any mouse button on an item
  // (the one already selected included), a key, an assistive technology's action. What the
  // list shows once the handlers have returned is the entry from then on.
  void Clic();

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SelectionChangee(const QItemSelection& choisis);
  void SignalerClic();

  bool parProgramme_ = false;
  int ligneConfirmee_ = -1;  // the entry shown since the last handler or program selection
  int clics_ = 0;            // handler runs, to tell whether a press already ran it
  int clicsAvantAppui_ = -1;
};
