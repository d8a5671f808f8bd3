#pragma once
// Where the main window goes, from the frame the window system reports and the screen's
// available area.

#include <QMargins>
#include <QRect>
#include <QSize>

// The window's outer size as designed: frame, title bar and menu bar included.
inline constexpr QSize TailleExterieure{768, 519};

// Beyond these a reported frame counts invisible shadows, which some window managers include in
// their frame extents: it is not taken as the frame.
inline constexpr int BordCadreMax = 16;  // left, right, bottom
inline constexpr int HautCadreMax = 64;  // title bar and top border

bool CadrePlausible(const QMargins& cadre);

// The window's geometry (inside the frame) on the available area. The window keeps at least
// tailleDessinee, its designed client area with the menu bar, whenever the area holds it and its
// frame: the outer size is kept where the frame leaves that much, and is a bound only on screens
// too small for the design. The frame is centred and stays on the area.
QRect PlacerFenetre(const QMargins& cadre, const QRect& disponible, const QSize& tailleDessinee);
