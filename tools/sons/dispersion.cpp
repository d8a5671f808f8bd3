#include "sons/dispersion.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "sons/ecriture_wav.h"

namespace {
constexpr double Pi = std::numbers::pi;

// How wide each pole's bump of delay is against the band it serves: wide enough that the bumps
// merge into a smooth curve, narrow enough that each stays in its band.
constexpr double Lissage = 1.2;
constexpr int Pas = 8192;  // steps of the integration over 0..pi
}  // namespace

// The loop's delay at w must be 2 pi dk/dw for the partial number k(w) of a stiff string; what
// this cascade supplies is its excess over the delay at the top of the band, which a plain
// delay line then makes up. Each second-order allpass adds 2 pi of phase over 0..pi, mostly
// near its pole, so one pole goes in the middle of each band over which the excess delay
// accumulates 2 pi of phase.
TDispersion::TDispersion(double frequence, double b) {
  if (b <= 0.0) return;
  const auto retardDeGroupe = [&](double w) {
    const double f = w * FrequenceEchantillonnage / (2.0 * Pi) / frequence;
    const double k2 = (std::sqrt(1.0 + 4.0 * b * f * f) - 1.0) / (2.0 * b);
    return FrequenceEchantillonnage * std::sqrt(1.0 + b * k2) / (frequence * (1.0 + 2.0 * b * k2));
  };
  const double plancher = retardDeGroupe(Pi);
  double phase = 0.0, bordPrecedent = 0.0, centre = 0.0;
  int demiTours = 0;  // half-bands passed: an odd count marks a centre, an even one an edge
  for (int i = 1; i <= Pas; ++i) {
    const double w = Pi * i / Pas, dw = Pi / Pas;
    phase += 0.5 * dw * (retardDeGroupe(w - dw) + retardDeGroupe(w) - 2.0 * plancher);
    while (phase >= Pi * (demiTours + 1)) {
      ++demiTours;
      if (demiTours % 2) {
        centre = w;
        continue;
      }
      const double rayon = std::exp(-Lissage * (w - bordPrecedent) / 2.0);
      sections_.push_back({.a1 = -2.0 * rayon * std::cos(centre), .a2 = rayon * rayon});
      bordPrecedent = w;
    }
  }
}

double TDispersion::RetardDePhase(double w) const {
  double retard = 0.0;
  for (const TSection& s : sections_) {
    // The allpass's phase is -2w - 2 arg D(e^jw), D its denominator; at a string's fundamental
    // D stays near the positive reals, so arg needs no unwrapping.
    const std::complex<double> z = std::polar(1.0, -w);
    const std::complex<double> d = 1.0 + s.a1 * z + s.a2 * z * z;
    retard += 2.0 + 2.0 * std::arg(d) / w;
  }
  return retard;
}

double TDispersion::Filtrer(double x) {
  for (TSection& s : sections_) {
    const double y = s.a2 * x + s.a1 * s.x1 + s.x2 - s.a1 * s.y1 - s.a2 * s.y2;
    s.x2 = s.x1, s.x1 = x, s.y2 = s.y1, s.y1 = y;
    x = y;
  }
  return x;
}
