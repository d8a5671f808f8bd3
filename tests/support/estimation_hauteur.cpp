#include "estimation_hauteur.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {
constexpr double Pi = std::numbers::pi;

double CentsVersRapport(double cents) {
  return std::pow(2.0, cents / 1200.0);
}

// Blackman-Harris (4 terms): its side lobes are 92 dB down, so the other partials do not pull
// the fundamental's peak.
std::vector<double> Fenetrer(std::span<const double> segment) {
  std::vector<double> fenetre(segment.size());
  const double n = static_cast<double>(segment.size() - 1);
  for (std::size_t i = 0; i < segment.size(); ++i) {
    const double x = 2.0 * Pi * static_cast<double>(i) / n;
    fenetre[i] = segment[i] * (0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) -
                               0.01168 * std::cos(3 * x));
  }
  return fenetre;
}

double Amplitude(const std::vector<double>& fenetre, double frequence, double fe) {
  const std::complex<double> pas = std::polar(1.0, -2.0 * Pi * frequence / fe);
  std::complex<double> rotation = 1.0, somme = 0.0;
  for (const double x : fenetre) {
    somme += x * rotation;
    rotation *= pas;
  }
  return std::abs(somme);
}

double Autocorrelation(std::span<const double> x, std::size_t retard) {
  double produit = 0.0, energieDebut = 0.0, energieFin = 0.0;
  for (std::size_t i = 0; i + retard < x.size(); ++i) {
    produit += x[i] * x[i + retard];
    energieDebut += x[i] * x[i];
    energieFin += x[i + retard] * x[i + retard];
  }
  return produit / std::sqrt(energieDebut * energieFin);
}

// The fundamental alone: a stiff string's upper partials are sharp of whole multiples, and left in
// they would pull the autocorrelation's peak off the period. A resonator run forwards and
// backwards, twice, keeps the fundamental's frequency untouched (zero phase) and takes its
// neighbours 70 dB down; the ends, where it rings up, are dropped.
std::vector<double> IsolerFondamental(std::span<const double> segment, double fe, double approche) {
  constexpr double Q = 5.0;
  const double w = 2.0 * Pi * approche / fe, alpha = std::sin(w) / (2.0 * Q), a0 = 1.0 + alpha;
  const double b0 = alpha / a0, a1 = -2.0 * std::cos(w) / a0, a2 = (1.0 - alpha) / a0;
  std::vector<double> x(segment.begin(), segment.end());
  for (int passe = 0; passe < 4; ++passe) {
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    for (double& e : x) {
      const double y = b0 * (e - x2) - a1 * y1 - a2 * y2;
      x2 = x1, x1 = e, y2 = y1, y1 = y;
      e = y;
    }
    std::reverse(x.begin(), x.end());
  }
  const auto bord = std::min(x.size() / 4, static_cast<std::size_t>(0.05 * fe));
  return {x.begin() + static_cast<long>(bord), x.end() - static_cast<long>(bord)};
}
}  // namespace

double FrequenceParSpectre(std::span<const double> segment, double fe, double approche) {
  const std::vector<double> fenetre = Fenetrer(segment);
  const auto amplitudeEnCents = [&](double cents) {
    return Amplitude(fenetre, approche * CentsVersRapport(cents), fe);
  };
  // A coarse scan finer than the window's main lobe, then a golden-section search on the peak.
  constexpr double Pas = 4.0;
  double meilleur = -80.0, amplitudeMeilleure = 0.0;
  for (double c = -80.0; c <= 80.0; c += Pas) {
    if (const double a = amplitudeEnCents(c); a > amplitudeMeilleure) {
      meilleur = c;
      amplitudeMeilleure = a;
    }
  }
  const double or_ = (std::sqrt(5.0) - 1.0) / 2.0;
  double bas = meilleur - Pas, haut = meilleur + Pas;
  while (haut - bas > 1e-3) {
    const double m1 = haut - or_ * (haut - bas), m2 = bas + or_ * (haut - bas);
    if (amplitudeEnCents(m1) < amplitudeEnCents(m2))
      bas = m1;
    else
      haut = m2;
  }
  return approche * CentsVersRapport((bas + haut) / 2.0);
}

double FrequenceParAutocorrelation(std::span<const double> brut, double fe, double approche) {
  const std::vector<double> segment = IsolerFondamental(brut, fe, approche);
  const double periode = fe / approche;
  // Several periods make a fraction of a sample a smaller fraction of the lag.
  const double periodes = std::max(1.0, std::round(0.02 * fe / periode));
  const double centre = periodes * periode;
  const auto debut = static_cast<std::size_t>(centre * CentsVersRapport(-80.0));
  const auto fin = static_cast<std::size_t>(centre * CentsVersRapport(80.0)) + 1;
  std::size_t meilleur = debut;
  double pic = -1.0;
  for (std::size_t r = debut; r <= fin; ++r) {
    if (const double c = Autocorrelation(segment, r); c > pic) {
      meilleur = r;
      pic = c;
    }
  }
  const double avant = Autocorrelation(segment, meilleur - 1);
  const double apres = Autocorrelation(segment, meilleur + 1);
  const double decalage = 0.5 * (avant - apres) / (avant - 2.0 * pic + apres);
  return periodes * fe / (static_cast<double>(meilleur) + decalage);
}

std::array<double, 2> EcartsEnCents(std::span<const std::int16_t> note, double fe,
                                    double attendue) {
  const std::vector<double> segment(note.begin() + static_cast<long>(0.1 * fe),
                                    note.begin() + static_cast<long>(0.9 * fe));
  const auto cents = [&](double mesure) { return 1200.0 * std::log2(mesure / attendue); };
  return {cents(FrequenceParSpectre(segment, fe, attendue)),
          cents(FrequenceParAutocorrelation(segment, fe, attendue))};
}
