/*
 * Holds the buttons in a grid indexed by string and fret, and filters their key presses. An arrow
 * becomes a step of one along one axis; the focused button is looked up in the grid and the focus
 * goes to the cell one step away. Other keys go on to the button.
 */
#include "ui/navigation_manche.h"

#include <QKeyEvent>
#include <QPushButton>

TNavigationManche::TNavigationManche(QObject* parent,
                                     const std::array<QPushButton*, NombreBoutonsManche>& manche)
    : QObject(parent) {
  for (std::size_t i = 0; i < BoutonsManche.size(); ++i) {
    const TBoutonManche& b = BoutonsManche[i];
    // Strings count from 1 and frets from 0: string 1, fret 0 lands in cell [0][0].
    grille_[static_cast<std::size_t>(b.Corde - 1)][static_cast<std::size_t>(b.Frette)] = manche[i];
    manche[i]->installEventFilter(this);
  }
}

bool TNavigationManche::eventFilter(QObject* destinataire, QEvent* evenement) {
  if (evenement->type() != QEvent::KeyPress) return false;
  const auto* touche = static_cast<QKeyEvent*>(evenement);
  // Arrows typed on the numeric keypad carry KeypadModifier, so it is let through; with Shift,
  // Ctrl or Alt the key is left to the button.
  if (touche->modifiers() & ~Qt::KeypadModifier) return false;
  int dCorde = 0;
  int dFrette = 0;
  switch (touche->key()) {
    case Qt::Key_Up:
      dCorde = -1;
      break;
    case Qt::Key_Down:
      dCorde = 1;
      break;
    case Qt::Key_Left:
      // A left-handed neck is mirrored: from fret 3, Left goes to fret 4.
      dFrette = gaucher_ ? 1 : -1;
      break;
    case Qt::Key_Right:
      dFrette = gaucher_ ? -1 : 1;
      break;
    default:
      return false;
  }
  for (std::size_t corde = 0; corde < grille_.size(); ++corde) {
    for (std::size_t frette = 0; frette < grille_[corde].size(); ++frette) {
      if (grille_[corde][frette] != destinataire) continue;
      const auto c = static_cast<int>(corde) + dCorde;
      const auto f = static_cast<int>(frette) + dFrette;
      // At an edge the key is used up: it must not fall through to the buttons' own arrow
      // handling, which follows the Tab chain.
      if (c < 0 || c >= NombreCordes || f < 0 || f > FretteMax) return true;
      grille_[static_cast<std::size_t>(c)][static_cast<std::size_t>(f)]->setFocus(
          Qt::TabFocusReason);
      return true;
    }
  }
  return false;
}
