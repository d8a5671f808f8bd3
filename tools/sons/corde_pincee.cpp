#include "sons/corde_pincee.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "sons/dispersion.h"
#include "sons/ecriture_wav.h"

namespace {
struct TPrise {
  std::size_t Retard;
  double Coefficient;
};

// The loop's loss as a sparse symmetric FIR, so that its delay is the same at every frequency and
// only the stiffness cascade moves the partials: a + (1-2a) z^-1 + a z^-2, whose loss in dB grows
// about as the square of the frequency (highs die first), convolved with
// (e/2) + (1-e) z^-D + (e/2) z^-2D, the uneven part.
std::vector<TPrise> FiltrePertes(double a, double inegalite, std::size_t ecart) {
  const std::vector<TPrise> lisse = {{0, a}, {1, 1.0 - 2.0 * a}, {2, a}};
  if (inegalite == 0.0 || ecart < 3) return lisse;
  std::vector<TPrise> filtre;
  for (const auto& [decalage, part] :
       {std::pair{std::size_t{0}, inegalite / 2.0}, std::pair{ecart, 1.0 - inegalite},
        std::pair{2 * ecart, inegalite / 2.0}})
    for (const TPrise& p : lisse) filtre.push_back({p.Retard + decalage, p.Coefficient * part});
  return filtre;
}

// Both filters are symmetric about the middle delay: the response there is real.
double Gain(const std::vector<TPrise>& filtre, double milieu, double w) {
  double gain = 0.0;
  for (const TPrise& p : filtre)
    gain += p.Coefficient * std::cos(w * (static_cast<double>(p.Retard) - milieu));
  return gain;
}
}  // namespace

std::vector<double> FaireVibrer(const TPolarisation& corde, std::span<const double> excitation,
                                std::size_t nombreEchantillons) {
  const double periode = FrequenceEchantillonnage / corde.Frequence;
  const double w0 = 2.0 * std::numbers::pi * corde.Frequence / FrequenceEchantillonnage;

  // The gain makes up the filter's loss at the fundamental, so that it dies as told. The uneven
  // part may take at most three quarters of what the fundamental loses per period, so that the
  // least damped frequency still loses something each period and the loop never grows.
  const double gainParPeriode = std::pow(10.0, -3.0 / (corde.Frequence * corde.DureeExtinction));
  const auto ecart = static_cast<std::size_t>(std::lround(corde.EcartPertes * periode));
  const double lisse = Gain(FiltrePertes(corde.PertesAigues, 0.0, 0), 1.0, w0);
  const double creux = 1.0 - std::cos(w0 * static_cast<double>(ecart));
  const double inegalite =
      std::min(corde.Inegalite, 0.75 * (1.0 - gainParPeriode) / std::max(creux, 1e-9));
  const std::vector<TPrise> pertes = FiltrePertes(corde.PertesAigues, inegalite, ecart);
  const double retardPertes = static_cast<double>(pertes.back().Retard) / 2.0;
  const double gain = gainParPeriode / (lisse * (1.0 - inegalite * creux));

  // The loop must last exactly one period at the fundamental: the stiffness cascade's delay
  // there, the loss filter's, whole samples in the delay line, and the fraction left (0.5..1.5)
  // in a first-order allpass whose coefficient is solved for that phase delay at w0 exactly
  // rather than its low-frequency limit.
  TDispersion raideur(corde.Frequence, corde.Inharmonicite);
  const double resteALaBoucle = periode - raideur.RetardDePhase(w0) - retardPertes;
  const auto retardEntier = static_cast<std::size_t>(std::floor(resteALaBoucle - 0.5));
  const double retardFractionnaire = resteALaBoucle - static_cast<double>(retardEntier);
  const double t = std::tan((1.0 - retardFractionnaire) * w0 / 2.0);
  const double eta = t / (std::sin(w0) - t * std::cos(w0));

  std::vector<double> sortie(nombreEchantillons, 0.0), passeTout(nombreEchantillons, 0.0);
  double entreePasseTout = 0.0, sortiePasseTout = 0.0;
  for (std::size_t i = 0; i < nombreEchantillons; ++i) {
    const double retarde = raideur.Filtrer(i >= retardEntier ? sortie[i - retardEntier] : 0.0);
    passeTout[i] = eta * retarde + entreePasseTout - eta * sortiePasseTout;
    entreePasseTout = retarde;
    sortiePasseTout = passeTout[i];
    double retour = 0.0;
    for (const TPrise& p : pertes)
      if (p.Retard <= i) retour += p.Coefficient * passeTout[i - p.Retard];
    sortie[i] = gain * retour + (i < excitation.size() ? excitation[i] : 0.0);
  }
  return sortie;
}
