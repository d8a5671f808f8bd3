#include "sons/pincement.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "sons/ecriture_wav.h"

// The pluck: the string's first period is a pulse as wide as the pick's distance from the bridge
// (the pick-position comb x[n] - x[n - M] applied to a held level), softened like a pick's edge,
// with a little noise for the grain of the pick. Its partials fall as 1/k like a real pluck's and
// those with a node at the pick are silent. Being shaped rather than random, every note gets the
// same peak-to-average ratio, hence even loudness.
std::vector<double> Pincement(const TMediator& mediator, double periode) {
  // std::mt19937's sequence is fixed by the standard; the distributions are not, so none is used.
  std::mt19937 generateur(mediator.Graine);
  const auto longueur = static_cast<std::size_t>(std::lround(periode));
  constexpr double Grain = 0.15;
  const double lissage =
      std::exp(-2.0 * std::numbers::pi * mediator.Tranchant / FrequenceEchantillonnage);
  std::vector<double> tenue(longueur);
  double precedent = 0.0;
  for (double& t : tenue) {
    const double tirage = generateur() / 4294967296.0 * 2.0 - 1.0;
    precedent = (1.0 - lissage) * (1.0 + Grain * tirage) + lissage * precedent;
    t = precedent;
  }
  const auto decalage = static_cast<std::size_t>(std::lround(mediator.PositionMediator * periode));
  std::vector<double> excitation(longueur);
  double somme = 0.0;
  for (std::size_t i = 0; i < longueur; ++i) {
    excitation[i] = tenue[i] - (i >= decalage ? tenue[i - decalage] : 0.0);
    somme += excitation[i];
  }
  // An offset would circulate in the loop like a partial at 0 Hz.
  for (double& e : excitation) e -= somme / static_cast<double>(longueur);
  return excitation;
}

// The pick scraping off the string and the fingers' noise reach the ear straight from the body,
// not through the string: a short burst of noise, high-passed, added after the loop.
void AjouterFrottement(const TMediator& mediator, std::vector<double>& sortie) {
  constexpr double Duree = 0.004;          // s: time constant of the burst's decay
  constexpr double CoupureBasse = 1500.0;  // Hz: below this the string itself dominates
  std::mt19937 generateur(mediator.Graine ^ 0x9E3779B9u);
  const double oubli = std::exp(-1.0 / (Duree * FrequenceEchantillonnage));
  const double lissage =
      std::exp(-2.0 * std::numbers::pi * CoupureBasse / FrequenceEchantillonnage);
  const auto longueur =
      std::min(sortie.size(), static_cast<std::size_t>(8.0 * Duree * FrequenceEchantillonnage));
  double enveloppe = mediator.Frottement, graves = 0.0;
  for (std::size_t i = 0; i < longueur; ++i) {
    const double tirage = generateur() / 4294967296.0 * 2.0 - 1.0;
    graves = (1.0 - lissage) * tirage + lissage * graves;
    sortie[i] += enveloppe * (tirage - graves);
    enveloppe *= oubli;
  }
}
