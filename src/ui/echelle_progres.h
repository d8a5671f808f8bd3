#pragma once
// The colours of the progress picture: a scale from few to all answers right that colour-blind
// eyes read in order (dark blue-violet through green to yellow), and text readable on each.

#include <QColor>
#include <array>

// The scale's colour for a share of right answers, from 0 to 1.
QColor CouleurPart(double part);

// A position of the neck never answered.
inline const QColor CouleurSansReponse{208, 208, 208};

// Black or white, whichever stands out more from the background.
QColor TexteSur(const QColor& fond);

// The shares the legend shows, in percent.
inline constexpr std::array<int, 5> PartsLegende{0, 25, 50, 75, 100};
