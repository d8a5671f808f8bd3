// The window's place and size from the frame a window manager reports, on screens of several
// sizes: the frame is given as such window managers report it, which no offscreen window has.

#include "ui/placement_fenetre.h"

#include <gtest/gtest.h>

namespace {
std::string Texte(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}
}  // namespace

TEST(PlacementFenetreTest, ClientKeepsItsDesignedSizeWheneverTheScreenHoldsIt) {
  const QSize dessinee(753, 457 + 24);  // the client area as designed, and a menu bar
  struct Cas {
    const char* nom;
    QMargins cadre;
    QRect disponible;
    QRect attendu;  // the window inside its frame
  };
  const Cas cas[] = {
      // The outer size as designed, centred, with room to spare inside.
      {"thin frame", {4, 30, 4, 4}, {0, 0, 1280, 1024}, {260, 282, 760, 485}},
      // Frame extents that count shadows, 38 and 59 pixels inside: the frame taken is none.
      {"shadowed frame", {38, 59, 38, 38}, {0, 0, 1280, 1024}, {263, 271, 753, 481}},
      // A thick but real frame widens the window rather than narrowing the design.
      {"thick frame", {8, 40, 8, 8}, {0, 0, 1280, 1024}, {263, 287, 753, 481}},
      // Centred on the available area, beside a panel.
      {"panel at the top", {4, 30, 4, 4}, {0, 32, 1280, 992}, {260, 298, 760, 485}},
      // Too small a screen: the frame fills the area and the client scrolls.
      {"small screen", {4, 30, 4, 4}, {0, 0, 640, 480}, {4, 30, 632, 446}},
      {"small screen, shadowed frame", {38, 59, 38, 38}, {0, 0, 640, 480}, {0, 0, 640, 480}},
      {"narrow screen", {4, 30, 4, 4}, {100, 0, 700, 1024}, {104, 282, 692, 485}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const QRect place = PlacerFenetre(c.cadre, c.disponible, dessinee);
    EXPECT_EQ(Texte(place), Texte(c.attendu));
    const QRect exterieur = place.marginsAdded(CadrePlausible(c.cadre) ? c.cadre : QMargins());
    EXPECT_TRUE(c.disponible.contains(exterieur)) << Texte(exterieur);
  }
}

TEST(PlacementFenetreTest, ShadowsAreToldFromFrames) {
  EXPECT_TRUE(CadrePlausible({0, 0, 0, 0}));
  EXPECT_TRUE(CadrePlausible({8, 64, 8, 8}));  // a tall title bar
  EXPECT_FALSE(CadrePlausible({38, 59, 38, 38}));
  EXPECT_FALSE(CadrePlausible({4, 30, 4, 17}));
  EXPECT_FALSE(CadrePlausible({4, 65, 4, 4}));
}
