#include "sons/corde_pincee.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "sons/dispersion.h"
#include "sons/ecriture_wav.h"

namespace {
// The pluck: the string's first period is a pulse as wide as the pick's distance from the bridge
// (the pick-position comb x[n] - x[n - M] applied to a held level), softened like a pick's edge,
// with a little noise for the grain of the pick. Its partials fall as 1/k like a real pluck's and
// those with a node at the pick are silent. Being shaped rather than random, every note gets the
// same peak-to-average ratio, hence even loudness.
std::vector<double> Excitation(const TCordePincee& corde, double periode) {
  // std::mt19937's sequence is fixed by the standard; the distributions are not, so none is used.
  std::mt19937 generateur(corde.Graine);
  const auto longueur = static_cast<std::size_t>(std::lround(periode));
  constexpr double Grain = 0.15;
  const double lissage =
      std::exp(-2.0 * std::numbers::pi * corde.Tranchant / FrequenceEchantillonnage);
  std::vector<double> tenue(longueur);
  double precedent = 0.0;
  for (double& t : tenue) {
    const double tirage = generateur() / 4294967296.0 * 2.0 - 1.0;
    precedent = (1.0 - lissage) * (1.0 + Grain * tirage) + lissage * precedent;
    t = precedent;
  }
  const auto decalage = static_cast<std::size_t>(std::lround(corde.PositionMediator * periode));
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
void AjouterFrottement(const TCordePincee& corde, std::vector<double>& sortie) {
  constexpr double Duree = 0.004;          // s: time constant of the burst's decay
  constexpr double CoupureBasse = 1500.0;  // Hz: below this the string itself dominates
  std::mt19937 generateur(corde.Graine ^ 0x9E3779B9u);
  const double oubli = std::exp(-1.0 / (Duree * FrequenceEchantillonnage));
  const double lissage =
      std::exp(-2.0 * std::numbers::pi * CoupureBasse / FrequenceEchantillonnage);
  const auto longueur =
      std::min(sortie.size(), static_cast<std::size_t>(8.0 * Duree * FrequenceEchantillonnage));
  double enveloppe = corde.Frottement, graves = 0.0;
  for (std::size_t i = 0; i < longueur; ++i) {
    const double tirage = generateur() / 4294967296.0 * 2.0 - 1.0;
    graves = (1.0 - lissage) * tirage + lissage * graves;
    sortie[i] += enveloppe * (tirage - graves);
    enveloppe *= oubli;
  }
}
}  // namespace

std::vector<double> PincerCorde(const TCordePincee& corde, std::size_t nombreEchantillons) {
  const double periode = FrequenceEchantillonnage / corde.Frequence;
  const double w0 = 2.0 * std::numbers::pi * corde.Frequence / FrequenceEchantillonnage;

  // Loss filter a + (1-2a) z^-1 + a z^-2: symmetric, so its delay is exactly one sample at every
  // frequency and only the stiffness cascade moves the partials; its gain falls with frequency
  // (the loss in dB grows about as the square of it), so highs die first.
  const double a = corde.PertesAigues;
  const double gainPertesFondamental = (1.0 - 2.0 * a) + 2.0 * a * std::cos(w0);
  const double gainParPeriode = std::pow(10.0, -3.0 / (corde.Frequence * corde.DureeExtinction));
  const double gain = gainParPeriode / gainPertesFondamental;

  // The loop must last exactly one period at the fundamental: the stiffness cascade's delay
  // there, whole samples in the delay line, one in the loss filter, and the fraction left
  // (0.5..1.5) in a first-order allpass whose coefficient is solved for that phase delay at w0
  // exactly rather than its low-frequency limit.
  TDispersion raideur(corde.Frequence, corde.Inharmonicite);
  const double resteALaBoucle = periode - raideur.RetardDePhase(w0);
  const auto retardEntier = static_cast<std::size_t>(std::floor(resteALaBoucle - 1.5));
  const double retardFractionnaire = resteALaBoucle - 1.0 - static_cast<double>(retardEntier);
  const double t = std::tan((1.0 - retardFractionnaire) * w0 / 2.0);
  const double eta = t / (std::sin(w0) - t * std::cos(w0));

  const std::vector<double> excitation = Excitation(corde, periode);
  std::vector<double> sortie(nombreEchantillons, 0.0);
  double entreePasseTout = 0.0, sortiePasseTout = 0.0;
  double passeTout1 = 0.0, passeTout2 = 0.0;
  for (std::size_t i = 0; i < nombreEchantillons; ++i) {
    const double retarde = raideur.Filtrer(i >= retardEntier ? sortie[i - retardEntier] : 0.0);
    const double passeTout = eta * retarde + entreePasseTout - eta * sortiePasseTout;
    entreePasseTout = retarde;
    sortiePasseTout = passeTout;
    const double retour = gain * (a * passeTout + (1.0 - 2.0 * a) * passeTout1 + a * passeTout2);
    passeTout2 = passeTout1;
    passeTout1 = passeTout;
    sortie[i] = retour + (i < excitation.size() ? excitation[i] : 0.0);
  }
  AjouterFrottement(corde, sortie);
  return sortie;
}
