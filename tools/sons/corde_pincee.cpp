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

// The loop's loss as a cascade of sparse symmetric FIRs, so that its delay is the same at every
// frequency and only the stiffness cascade moves the partials: a + (1-2a) z^-1 + a z^-2, whose
// loss in dB grows about as the square of the frequency (highs die first), then the rise per
// partial, then (e/2) + (1-e) z^-D + (e/2) z^-2D, the uneven part. Run one after the other, they
// cost the sum of their taps per sample rather than the product.
using TFiltre = std::vector<TPrise>;

// Solves the normal equations of a small least-squares fit by Gaussian elimination with partial
// pivoting; the system is at most a few dozen unknowns.
std::vector<double> Resoudre(std::vector<std::vector<double>> a, std::vector<double> b) {
  const std::size_t n = b.size();
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t pivot = c;
    for (std::size_t l = c + 1; l < n; ++l)
      if (std::abs(a[l][c]) > std::abs(a[pivot][c])) pivot = l;
    std::swap(a[c], a[pivot]);
    std::swap(b[c], b[pivot]);
    for (std::size_t l = c + 1; l < n; ++l) {
      const double f = a[l][c] / a[c][c];
      for (std::size_t k = c; k < n; ++k) a[l][k] -= f * a[c][k];
      b[l] -= f * b[c];
    }
  }
  std::vector<double> x(n);
  for (std::size_t c = n; c-- > 0;) {
    double somme = b[c];
    for (std::size_t k = c + 1; k < n; ++k) somme -= a[c][k] * x[k];
    x[c] = somme / a[c][c];
  }
  return x;
}

// How the extra loss grows with the partial's rank above the fundamental, in units of
// PertesParPartiel: 4.9 at the eighth partial, reached slowly at first (the lowest partials die
// at about the same rate) and then more slowly again above it, where a string's highs linger on
// as a faint shimmer.
double Montee(double rang) {
  constexpr double Coude = 7.0, AuCoude = 3.9, Bas = 1.3, Haut = 0.5;
  return AuCoude * std::pow(rang / Coude, rang <= Coude ? Bas : Haut);
}

// A symmetric FIR of 2 M + 1 taps whose gain per period at partial k is
// 10^(-Montee(k - 1) parPartiel / (20 f0)), fitted at the partials below a quarter of the
// sampling rate, where a string's losses are heard, and held to fall smoothly above them. The fit
// is taken relative to the fundamental: the loop's gain makes up the rest.
std::vector<TPrise> FiltreMontee(double parPartiel, double frequence) {
  if (parPartiel <= 0.0) return {{0, 1.0}};
  const double w0 = 2.0 * std::numbers::pi * frequence / FrequenceEchantillonnage;
  const double periode = FrequenceEchantillonnage / frequence;
  const auto m = static_cast<std::size_t>(std::clamp(periode / 8.0, 2.0, 24.0));
  const auto cible = [&](double w) {
    return std::pow(10.0, -Montee(std::max(0.0, w / w0 - 1.0)) * parPartiel / (20.0 * frequence));
  };
  std::vector<double> points;
  for (double w = w0; w < std::numbers::pi / 2.0; w += w0) points.push_back(w);
  for (double w = std::numbers::pi / 2.0; w <= std::numbers::pi; w += std::numbers::pi / 64.0)
    points.push_back(w);
  std::vector<std::vector<double>> a(m + 1, std::vector<double>(m + 1, 0.0));
  std::vector<double> b(m + 1, 0.0);
  for (const double w : points) {
    std::vector<double> base(m + 1);
    for (std::size_t j = 0; j <= m; ++j) base[j] = j == 0 ? 1.0 : 2.0 * std::cos(j * w);
    for (std::size_t i = 0; i <= m; ++i) {
      for (std::size_t j = 0; j <= m; ++j) a[i][j] += base[i] * base[j];
      b[i] += base[i] * cible(w);
    }
  }
  const std::vector<double> c = Resoudre(std::move(a), std::move(b));
  std::vector<TPrise> filtre;
  for (std::size_t k = 0; k <= 2 * m; ++k) filtre.push_back({k, c[k > m ? k - m : m - k]});
  return filtre;
}

// The smoothing and the rise, which the uneven part is then weighed against.
std::vector<TFiltre> EtagesLisses(const TPolarisation& corde) {
  const double a = corde.PertesAigues;
  return {{{0, a}, {1, 1.0 - 2.0 * a}, {2, a}},
          FiltreMontee(corde.PertesParPartiel, corde.Frequence)};
}

TFiltre FiltreInegal(double inegalite, std::size_t ecart) {
  return {{0, inegalite / 2.0}, {ecart, 1.0 - inegalite}, {2 * ecart, inegalite / 2.0}};
}

// The delay every tap pair is symmetric about.
double Milieu(const TFiltre& filtre) {
  return static_cast<double>(filtre.front().Retard + filtre.back().Retard) / 2.0;
}

double Milieu(const std::vector<TFiltre>& etages) {
  double milieu = 0.0;
  for (const TFiltre& etage : etages) milieu += Milieu(etage);
  return milieu;
}

// Each stage is symmetric about its middle delay: its response there is real, and the cascade's
// is their product.
double Gain(const TFiltre& filtre, double w) {
  const double milieu = Milieu(filtre);
  double gain = 0.0;
  for (const TPrise& p : filtre)
    gain += p.Coefficient * std::cos(w * (static_cast<double>(p.Retard) - milieu));
  return gain;
}

double Gain(const std::vector<TFiltre>& etages, double w) {
  double gain = 1.0;
  for (const TFiltre& etage : etages) gain *= Gain(etage, w);
  return gain;
}

// The fitted rise may ripple above its value at the fundamental somewhere: the loop's gain is held
// under what keeps every frequency losing something each period. The smoothing and the uneven
// part never pass more than all of any frequency, so the rise's own peak bounds the loop's.
double GainStable(const TFiltre& montee) {
  // Its taps are c_M .. c_0 .. c_M: the response is c_0 + 2 sum c_m cos(m w), the cosines by
  // their recurrence rather than one call each.
  const std::size_t m = montee.size() / 2;
  double plusFort = 0.0;
  for (int i = 0; i <= 4096; ++i) {
    const double w = std::numbers::pi * i / 4096.0, deuxCos = 2.0 * std::cos(w);
    double avant = 1.0, courant = std::cos(w), gain = montee[m].Coefficient;
    for (std::size_t k = 1; k <= m; ++k) {
      gain += 2.0 * montee[m + k].Coefficient * courant;
      const double suivant = deuxCos * courant - avant;
      avant = courant;
      courant = suivant;
    }
    plusFort = std::max(plusFort, std::abs(gain));
  }
  return 0.9995 / plusFort;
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
  const std::vector<TFiltre> filtreLisse = EtagesLisses(corde);
  // The uneven part delays the loop by its spacing: on the low strings, whose stiffness already
  // takes more than half the period, it is held to what is left (with the glide's margin), so
  // that the delay line never has less than a sample.
  TDispersion raideur(corde.Frequence, corde.Inharmonicite);
  const double retardRaideur = raideur.RetardDePhase(w0);
  // How much shorter the period is while the string is `glissement` cents sharp.
  const auto raccourci = [&](double glissement) {
    return periode * (1.0 - std::pow(2.0, -glissement / 1200.0));
  };
  const double place =
      periode - retardRaideur - Milieu(filtreLisse) - raccourci(corde.Glissement) - 2.0;
  const auto ecart = static_cast<std::size_t>(
      std::clamp(std::round(corde.EcartPertes * periode), 0.0, std::max(0.0, std::floor(place))));
  const double lisse = Gain(filtreLisse, w0);
  const double creux = 1.0 - std::cos(w0 * static_cast<double>(ecart));
  const double inegalite =
      std::min(corde.Inegalite, 0.75 * (1.0 - gainParPeriode) / std::max(creux, 1e-9));
  std::vector<TFiltre> pertes = filtreLisse;
  if (inegalite != 0.0 && ecart >= 3) pertes.push_back(FiltreInegal(inegalite, ecart));
  const double retardPertes = Milieu(pertes);
  const double gain =
      std::min(gainParPeriode / (lisse * (1.0 - inegalite * creux)), GainStable(pertes[1]));

  // The loop must last exactly one period at the fundamental: the stiffness cascade's delay
  // there, the loss filter's, whole samples in the delay line, and the fraction left (0.5..1.5)
  // in a first-order allpass whose coefficient is solved for that phase delay at w0 exactly
  // rather than its low-frequency limit.
  const double resteALaBoucle = periode - retardRaideur - retardPertes;
  // The glide shortens the period at first: the whole samples are counted for the shortest, and
  // the allpass takes up to the glide's few hundredths of a sample more.
  const auto retardEntier =
      static_cast<std::size_t>(std::floor(resteALaBoucle - raccourci(corde.Glissement) - 0.5));
  const auto coefficient = [&](double glissement) {
    const double fraction =
        resteALaBoucle - raccourci(glissement) - static_cast<double>(retardEntier);
    const double t = std::tan((1.0 - fraction) * w0 / 2.0);
    return t / (std::sin(w0) - t * std::cos(w0));
  };
  const double etaFinal = coefficient(0.0);
  const auto finGlissement =
      corde.Glissement == 0.0
          ? std::size_t{0}
          : static_cast<std::size_t>(8.0 * corde.DureeGlissement * FrequenceEchantillonnage);
  const double oubliGlissement =
      std::exp(-1.0 / (std::max(corde.DureeGlissement, 1e-3) * FrequenceEchantillonnage));

  std::vector<double> sortie(nombreEchantillons, 0.0), passeTout(nombreEchantillons, 0.0);
  std::vector<std::vector<double>> etages(pertes.size(), std::vector<double>(nombreEchantillons));
  // The allpass follows the glide sample by sample, its coefficient interpolated between exact
  // values every PasGlissement samples: a coefficient held in steps would buzz at their rate.
  constexpr std::size_t PasGlissement = 16;
  const double pasOubli = std::pow(oubliGlissement, static_cast<double>(PasGlissement));
  double entreePasseTout = 0.0, sortiePasseTout = 0.0, glissement = corde.Glissement;
  double etaDebut = coefficient(glissement), etaFin = coefficient(glissement * pasOubli);
  for (std::size_t i = 0; i < nombreEchantillons; ++i) {
    double eta = etaFinal;
    if (i < finGlissement) {
      if (i > 0 && i % PasGlissement == 0) {
        glissement *= pasOubli;
        etaDebut = etaFin;
        etaFin = coefficient(glissement * pasOubli);
      }
      const double part = static_cast<double>(i % PasGlissement) / PasGlissement;
      eta = etaDebut + part * (etaFin - etaDebut);
    }
    const double retarde = raideur.Filtrer(i >= retardEntier ? sortie[i - retardEntier] : 0.0);
    passeTout[i] = eta * retarde + entreePasseTout - eta * sortiePasseTout;
    entreePasseTout = retarde;
    sortiePasseTout = passeTout[i];
    const std::vector<double>* entree = &passeTout;
    for (std::size_t e = 0; e < pertes.size(); ++e) {
      const TFiltre& filtre = pertes[e];
      const std::vector<double>& x = *entree;
      double somme = 0.0;
      if (i >= filtre.back().Retard) {
        // Symmetric taps share their coefficient: one product per pair.
        const std::size_t n = filtre.size();
        for (std::size_t j = 0; j < n / 2; ++j)
          somme +=
              filtre[j].Coefficient * (x[i - filtre[j].Retard] + x[i - filtre[n - 1 - j].Retard]);
        if (n % 2) somme += filtre[n / 2].Coefficient * x[i - filtre[n / 2].Retard];
      } else {
        for (const TPrise& p : filtre)
          if (p.Retard <= i) somme += p.Coefficient * x[i - p.Retard];
      }
      etages[e][i] = somme;
      entree = &etages[e];
    }
    sortie[i] = gain * etages.back()[i] + (i < excitation.size() ? excitation[i] : 0.0);
  }
  return sortie;
}
