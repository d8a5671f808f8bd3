#include "ui/echelle_progres.h"

#include <algorithm>
#include <cmath>

namespace {
// Five stops of the viridis scale, made to be ordered by lightness for every kind of colour
// vision; colours between are mixed in a straight line.
constexpr std::array<std::array<int, 3>, 5> Arrets{{
    {68, 1, 84},
    {59, 82, 139},
    {33, 144, 140},
    {93, 200, 99},
    {253, 231, 37},
}};

double Luminance(const QColor& c) {
  const auto lineaire = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lineaire(c.redF()) + 0.7152 * lineaire(c.greenF()) + 0.0722 * lineaire(c.blueF());
}
}  // namespace

QColor CouleurPart(double part) {
  const double position = std::clamp(part, 0.0, 1.0) * (Arrets.size() - 1);
  const auto bas = std::min(static_cast<std::size_t>(position), Arrets.size() - 2);
  const double t = position - static_cast<double>(bas);
  std::array<int, 3> rgb{};
  for (std::size_t i = 0; i < 3; ++i) {
    rgb[i] =
        static_cast<int>(std::lround(Arrets[bas][i] + t * (Arrets[bas + 1][i] - Arrets[bas][i])));
  }
  return {rgb[0], rgb[1], rgb[2]};
}

// Contrast against white is 1.05 / (L + 0.05), against black (L + 0.05) / 0.05: equal at
// L = 0.179, and one of the two is at least 4.58 for any colour.
QColor TexteSur(const QColor& fond) {
  return Luminance(fond) > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}
