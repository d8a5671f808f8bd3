/*
 * Sizes and centres the outer frame on the available area, then takes the frame's margins off to
 * get the client rectangle.
 */
#include "ui/placement_fenetre.h"

#include <algorithm>

bool CadrePlausible(const QMargins& cadre) {
  return std::max({cadre.left(), cadre.right(), cadre.bottom()}) <= BordCadreMax &&
         cadre.top() <= HautCadreMax;
}

QRect PlacerFenetre(const QMargins& signale, const QRect& disponible, const QSize& tailleDessinee) {
  // Shadows leave the real frame unknown: the client area is then the one designed.
  const bool plausible = CadrePlausible(signale);
  const QMargins cadre = plausible ? signale : QMargins();
  const QSize epaisseur(cadre.left() + cadre.right(), cadre.top() + cadre.bottom());
  // With margins of 4 at the sides and bottom and 30 on top, 768x519 leaves 760x485, raised in
  // either dimension where tailleDessinee is larger.
  const QSize client =
      plausible ? (TailleExterieure - epaisseur).expandedTo(tailleDessinee) : tailleDessinee;
  QRect exterieur({}, (client + epaisseur).boundedTo(disponible.size()));
  exterieur.moveCenter(disponible.center());
  exterieur.moveTopLeft(
      {std::max(exterieur.left(), disponible.left()), std::max(exterieur.top(), disponible.top())});
  return exterieur.marginsRemoved(cadre);
}
