#pragma once
// The contrast ratio of two colours as WCAG 2 defines it, from 1:1 to 21:1.

#include <QColor>
#include <algorithm>
#include <cmath>

inline double Luminance(const QColor& couleur) {
  const auto lineaire = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lineaire(couleur.redF()) + 0.7152 * lineaire(couleur.greenF()) +
         0.0722 * lineaire(couleur.blueF());
}

inline double Contraste(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
