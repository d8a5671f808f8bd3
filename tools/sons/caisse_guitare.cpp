#include "sons/caisse_guitare.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "sons/ecriture_wav.h"

namespace {
struct TMode {
  double Frequence;  // Hz
  double Duree;      // s, time constant of its decay: tens of ms, so that it never blurs the pitch
  double Niveau;     // against the direct part
};

// Air cavity, then the first top-plate modes of a steel-string flat top.
constexpr TMode Modes[] = {
    {100.0, 0.050, 0.10},
    {204.0, 0.030, 0.065},
    {390.0, 0.020, 0.04},
};

// The many other modes, too dense to tell apart: noise that dies within tens of ms, most of it
// low, where a knock on wood lies.
constexpr double DureeDiffuse = 0.040;  // s
constexpr double NiveauDiffus = 1.2;
constexpr double CoupureDiffuse = 150.0;  // Hz
constexpr double DureeReponse = 0.25;     // s: every part has died by 50 dB

// What the body does when the pick lets the string go: the string's pull on the bridge drops at
// once, a knock rich in low frequencies, and the body rings.
std::vector<double> Coup(std::uint32_t graine) {
  std::mt19937 generateur(graine ^ 0x85EBCA6Bu);
  const auto longueur = static_cast<std::size_t>(DureeReponse * FrequenceEchantillonnage);
  const double lissage =
      std::exp(-2.0 * std::numbers::pi * CoupureDiffuse / FrequenceEchantillonnage);
  std::vector<double> coup(longueur, 0.0);
  double diffus = 0.0;
  for (std::size_t i = 0; i < longueur; ++i) {
    const double t = static_cast<double>(i) / FrequenceEchantillonnage;
    for (const TMode& m : Modes)
      coup[i] +=
          m.Niveau * std::exp(-t / m.Duree) * std::sin(2.0 * std::numbers::pi * m.Frequence * t);
    const double tirage = generateur() / 4294967296.0 * 2.0 - 1.0;
    diffus = (1.0 - lissage) * tirage + lissage * diffus;
    coup[i] += NiveauDiffus * std::exp(-t / DureeDiffuse) * diffus;
  }
  return coup;
}
}  // namespace

void AjouterCaisse(std::vector<double>& signal, std::uint32_t graine) {
  const std::vector<double> coup = Coup(graine);
  for (std::size_t i = 0; i < std::min(coup.size(), signal.size()); ++i) signal[i] += coup[i];
}
