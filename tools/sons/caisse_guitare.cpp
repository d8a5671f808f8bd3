#include "sons/caisse_guitare.h"

#include <cmath>
#include <numbers>
#include <random>

#include "sons/ecriture_wav.h"

namespace {
struct TMode {
  double Frequence;  // Hz
  double Duree;      // s, time constant of its decay: tens of ms, so that it never blurs the pitch
  double Niveau;     // against the pluck's held level
};

// Air cavity, then the first top-plate modes of a steel-string flat top.
constexpr TMode Modes[] = {
    {100.0, 0.050, 0.06},
    {204.0, 0.030, 0.04},
    {390.0, 0.020, 0.025},
};

// The many other modes, too dense to tell apart: noise that dies within tens of ms, most of it
// low, where a knock on wood lies.
constexpr double DureeDiffuse = 0.040;  // s
constexpr double NiveauDiffus = 0.7;
constexpr double CoupureDiffuse = 150.0;  // Hz
}  // namespace

// When the pick lets the string go, its pull on the bridge drops at once: a knock rich in low
// frequencies, to which the body answers. Each mode is a decaying sine, computed by its two-pole
// recursion rather than sin and exp at every sample; the knock is kept to the end of the note so
// that no mode is cut off.
void AjouterCaisse(std::vector<double>& signal, std::uint32_t graine, double niveau) {
  for (const TMode& m : Modes) {
    const double w = 2.0 * std::numbers::pi * m.Frequence / FrequenceEchantillonnage;
    const double r = std::exp(-1.0 / (m.Duree * FrequenceEchantillonnage));
    double avant = 0.0, courant = niveau * m.Niveau * r * std::sin(w);  // samples 0 and 1
    for (std::size_t i = 1; i < signal.size(); ++i) {
      signal[i] += courant;
      const double suivant = 2.0 * r * std::cos(w) * courant - r * r * avant;
      avant = courant;
      courant = suivant;
    }
  }
  std::mt19937 generateur(graine ^ 0x85EBCA6Bu);
  const double lissage =
      std::exp(-2.0 * std::numbers::pi * CoupureDiffuse / FrequenceEchantillonnage);
  const double oubli = std::exp(-1.0 / (DureeDiffuse * FrequenceEchantillonnage));
  double diffus = 0.0, enveloppe = niveau * NiveauDiffus;
  for (double& s : signal) {
    const double tirage = generateur() / 4294967296.0 * 2.0 - 1.0;
    diffus = (1.0 - lissage) * tirage + lissage * diffus;
    s += enveloppe * diffus;
    enveloppe *= oubli;
  }
}
