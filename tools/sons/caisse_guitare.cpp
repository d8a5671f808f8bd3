#include "sons/caisse_guitare.h"

#include <cmath>
#include <numbers>

#include "sons/ecriture_wav.h"

namespace {
struct TResonance {
  double Frequence;  // Hz
  double Q;          // kept low so that the ringing lasts tens of ms and never blurs the pitch
  double Niveau;     // added to the dry string; mild on purpose
};

// Air cavity, then the first two top-plate modes of a steel-string flat top.
constexpr TResonance Resonances[] = {
    {98.0, 10.0, 0.45},
    {204.0, 12.0, 0.30},
    {390.0, 14.0, 0.15},
};

// Band-pass biquad with 0 dB at its centre.
std::vector<double> FiltrerPasseBande(const std::vector<double>& entree, const TResonance& r) {
  const double w = 2.0 * std::numbers::pi * r.Frequence / FrequenceEchantillonnage;
  const double alpha = std::sin(w) / (2.0 * r.Q);
  const double a0 = 1.0 + alpha;
  const double b0 = alpha / a0, b2 = -alpha / a0;
  const double a1 = -2.0 * std::cos(w) / a0, a2 = (1.0 - alpha) / a0;
  std::vector<double> sortie(entree.size());
  double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
  for (std::size_t i = 0; i < entree.size(); ++i) {
    const double y = b0 * entree[i] + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = entree[i];
    y2 = y1;
    y1 = y;
    sortie[i] = y;
  }
  return sortie;
}
}  // namespace

void AjouterResonancesCaisse(std::vector<double>& signal) {
  std::vector<double> somme = signal;
  for (const TResonance& r : Resonances) {
    const std::vector<double> bande = FiltrerPasseBande(signal, r);
    for (std::size_t i = 0; i < signal.size(); ++i) somme[i] += r.Niveau * bande[i];
  }
  signal = std::move(somme);
}
