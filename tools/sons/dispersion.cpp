#include "sons/dispersion.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "sons/ecriture_wav.h"

namespace {
constexpr double Pi = std::numbers::pi;

// How wide each pole's bump of delay is against the share of the band it serves: wide enough
// that the bumps merge into a smooth curve (narrower ones leave ripples that scatter the top
// notes' few partials), narrow enough that each stays near its share.
constexpr double Lissage = 2.0;
constexpr int Pas = 8192;  // steps of the integration over 0..pi
}  // namespace

// The loop's delay at w must be 2 pi dk/dw for the partial number k(w) of a stiff string; what
// this cascade supplies is its excess over the delay at the top of the band, which a plain
// delay line then makes up. Each second-order allpass adds 2 pi of phase over 0..pi, mostly
// near its pole, so the band is cut where the excess delay has gathered equal shares of its
// phase, about 2 pi each, and a pole goes in the middle of each share. The top notes need little
// dispersion: two sections at least, since a single one would spread over the whole band.
TDispersion::TDispersion(double frequence, double b) {
  if (b <= 0.0) return;
  const auto retardDeGroupe = [&](double w) {
    const double f = w * FrequenceEchantillonnage / (2.0 * Pi) / frequence;
    const double k2 = (std::sqrt(1.0 + 4.0 * b * f * f) - 1.0) / (2.0 * b);
    return FrequenceEchantillonnage * std::sqrt(1.0 + b * k2) / (frequence * (1.0 + 2.0 * b * k2));
  };
  const double plancher = retardDeGroupe(Pi);
  std::vector<double> phase(Pas + 1, 0.0);  // excess phase gathered from 0 to pi * i / Pas
  for (int i = 1; i <= Pas; ++i) {
    const double w = Pi * i / Pas, dw = Pi / Pas;
    phase[i] =
        phase[i - 1] + 0.5 * dw * (retardDeGroupe(w - dw) + retardDeGroupe(w) - 2.0 * plancher);
  }
  const int nombre = std::max(2, static_cast<int>(std::lround(phase[Pas] / (2.0 * Pi))));
  const double part = phase[Pas] / nombre;
  const auto ou = [&](double cible) {  // where the gathered phase reaches `cible`
    const auto i = std::lower_bound(phase.begin(), phase.end(), cible) - phase.begin();
    return Pi * static_cast<double>(i) / Pas;
  };
  for (int s = 0; s < nombre; ++s) {
    const double centre = ou(part * (s + 0.5)), largeur = ou(part * (s + 1)) - ou(part * s);
    const double rayon = std::exp(-Lissage * largeur / 2.0);
    sections_.push_back({.a1 = -2.0 * rayon * std::cos(centre), .a2 = rayon * rayon});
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
