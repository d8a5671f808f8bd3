#pragma once
// The arrow keys walk the fretboard as the grid it is drawn as.

#include <QObject>
#include <array>

#include "music/manche.h"

class QPushButton;

// Up and Down move the focus to the neighbouring string, Left and Right to the neighbouring
// column as drawn (towards fret 12 on a left-handed neck), and stop at the edges. Tab keeps its
// own order.
class TNavigationManche : public QObject {
  Q_OBJECT

 public:
  // The buttons in the order of BoutonsManche; the filter is installed on each of them.
  TNavigationManche(QObject* parent, const std::array<QPushButton*, NombreBoutonsManche>& manche);

  void DefinirGaucher(bool gaucher) { gaucher_ = gaucher; }

 protected:
  bool eventFilter(QObject* destinataire, QEvent* evenement) override;

 private:
  // [string - 1][fret]
  std::array<std::array<QPushButton*, NombreFrettes>, NombreCordes> grille_{};
  bool gaucher_ = false;
};
