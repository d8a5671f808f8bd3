/*
 * Measures gated loudness in the manner of ITU-R BS.1770: two biquads weight the signal,
 * overlapping blocks give mean squares, and these are averaged twice, the first average helping to
 * set the threshold for the second. Silence, or a signal shorter than one block, gives minus
 * infinity, which callers must test for before deriving a gain.
 */
#include "sons/sonie_integree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {
struct TBiquad {
  double b0, b1, b2, a1, a2;
  std::vector<double> Filtrer(std::span<const double> x) const {
    std::vector<double> y(x.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
      y[i] = b0 * x[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = x[i], y2 = y1, y1 = y[i];
    }
    return y;
  }
};

// The two stages, a high shelf then a high-pass.
std::vector<double> PonderationK(std::span<const double> x, double fe) {
  constexpr double Pi = std::numbers::pi;
  double k = std::tan(Pi * 1681.974450955533 / fe);
  const double q1 = 0.7071752369554196, vh = std::pow(10.0, 3.999843853973347 / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1.0 + k / q1 + k * k;
  const TBiquad plateau{(vh + vb * k / q1 + k * k) / a0, 2.0 * (k * k - vh) / a0,
                        (vh - vb * k / q1 + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                        (1.0 - k / q1 + k * k) / a0};
  k = std::tan(Pi * 38.13547087602444 / fe);
  const double q2 = 0.5003270373238773;
  a0 = 1.0 + k / q2 + k * k;
  // The numerator sums to zero, so a constant offset adds nothing to the loudness once the filter
  // has settled.
  const TBiquad passeHaut{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q2 + k * k) / a0};
  return passeHaut.Filtrer(plateau.Filtrer(x));
}
}  // namespace

double SonieIntegree(std::span<const double> signal, double fe) {
  const std::vector<double> y = PonderationK(signal, fe);
  // At 44100 Hz, 17640 samples every 4410: neighbours share three quarters, and a tail too short
  // to fill a block is not measured.
  const auto bloc = static_cast<std::size_t>(0.4 * fe), pas = static_cast<std::size_t>(0.1 * fe);
  std::vector<double> moyennes;
  for (std::size_t debut = 0; debut + bloc <= y.size(); debut += pas) {
    double energie = 0.0;
    for (std::size_t i = debut; i < debut + bloc; ++i) energie += y[i] * y[i];
    moyennes.push_back(energie / static_cast<double>(bloc));
  }
  const auto sonie = [](double moyenne) {
    return moyenne > 0.0 ? -0.691 + 10.0 * std::log10(moyenne)
                         : -std::numeric_limits<double>::infinity();
  };
  const auto moyenneAuDessus = [&](double seuil) {
    double somme = 0.0, n = 0.0;
    for (const double m : moyennes)
      if (sonie(m) > seuil) somme += m, n += 1.0;
    return n > 0.0 ? somme / n : 0.0;
  };
  // Averages are of energy, not decibels: equal numbers of blocks at -20 and -50 average about
  // -23, so the threshold is -33 and the result -20.
  const double relatif = sonie(moyenneAuDessus(-70.0)) - 10.0;
  return sonie(moyenneAuDessus(std::max(-70.0, relatif)));
}
