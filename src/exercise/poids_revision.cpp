#include "exercise/poids_revision.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// A note's weight adds two needs: practice, the chance (from its recent answers and a prior) that
// the note is still got wrong more than about once in ten, sharpened by a power; and a look, for a
// note left unasked long enough that it may have been forgotten. Every figure below was chosen on
// the simulated learner of bench/ciblage_bench.cpp.

namespace {
// Below this error rate a note counts as learnt (the target being 9 right answers in 10), with a
// margin for the estimate's lag behind a note that improves with each ask.
constexpr double ErreurAdmise = 0.12;
// What a note is credited with before any answer: one error in ten, worth three answers, so that
// one answer moves the estimate a long way without settling it.
constexpr double ErreursAPriori = 0.3;
constexpr double JustesAPriori = 2.7;
// Sharpens the chance of being weak, so that the notes surely weak take most of the draws.
constexpr double Acuite = 2;
// A note unasked for EcartRevision answers weighs as much as a note surely weak, and its weight
// then soars, so that none goes unasked for long and a forgotten note comes back. The weights are
// fixed for a whole sequence: capped, so that several notes due at once share the draws instead of
// the most overdue one taking them all.
constexpr double EcartRevision = 130;
constexpr double PenteRevision = 12;
constexpr double PenteUrgence = 40;
constexpr double PoidsRevisionMaximal = 50;
constexpr double EcartMaximal = 1000;  // beyond it, longer gaps add nothing (and nothing overflows)
// A note never asked is worth a look early on, before any gap makes it due.
constexpr double PoidsInconnue = 0.15;
// No weight goes below this, whatever the figures say.
constexpr double PoidsMinimal = 1e-3;

// The regularised incomplete beta function I_x(a, b) for a, b > 0 and 0 < x < 1: the chance that
// a Beta(a, b) variable falls below x. Continued fraction, evaluated by the modified Lentz method.
double FractionBeta(double a, double b, double x) {
  constexpr double Minuscule = 1e-300;
  constexpr double Precision = 1e-12;
  const auto borne = [](double v) { return std::abs(v) < Minuscule ? Minuscule : v; };
  double c = 1;
  double d = 1 / borne(1 - (a + b) * x / (a + 1));
  double h = d;
  for (int m = 1; m <= 200; ++m) {
    const double m2 = 2.0 * m;
    double aa = m * (b - m) * x / ((a - 1 + m2) * (a + m2));
    d = 1 / borne(1 + aa * d);
    c = borne(1 + aa / c);
    h *= d * c;
    aa = -(a + m) * (a + b + m) * x / ((a + m2) * (a + 1 + m2));
    d = 1 / borne(1 + aa * d);
    c = borne(1 + aa / c);
    const double pas = d * c;
    h *= pas;
    if (std::abs(pas - 1) < Precision) break;
  }
  return h;
}

double BetaIncomplete(double a, double b, double x) {
  const double facteur = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) +
                                  a * std::log(x) + b * std::log1p(-x));
  // The fraction converges fast on the side of the mean that x is on.
  if (x < (a + 1) / (a + b + 2)) return facteur * FractionBeta(a, b, x) / a;
  return 1 - facteur * FractionBeta(b, a, 1 - x) / b;
}

// The chance, given the note's recent answers and the prior, that it is got wrong more than
// ErreurAdmise of the time.
double ChanceFaible(double erreurs, double demandes) {
  const double justes = demandes - erreurs;
  const double chance =
      1 - BetaIncomplete(ErreursAPriori + erreurs, JustesAPriori + justes, ErreurAdmise);
  return std::clamp(chance, 0.0, 1.0);
}

// The sums as the trigger can make them: between 0 and the limit of 1 + f + f^2 + ..., and no more
// errors than answers. Anything else (a damaged file) is read as the nearest possible value.
double Borner(double v, double haut) {
  return std::isfinite(v) ? std::clamp(v, 0.0, haut) : 0.0;
}
}  // namespace

void CompterReponse(TBilanNote& bilan, bool juste, std::int64_t numeroReponse) {
  ++bilan.Demandes;
  bilan.ErreursPonderees = bilan.ErreursPonderees * FacteurBilan + (juste ? 0 : 1);
  bilan.DemandesPonderees = bilan.DemandesPonderees * FacteurBilan + 1;
  bilan.DerniereDemande = numeroReponse;
}

double PoidsNote(const TBilanNote& bilan, std::int64_t reponses) {
  const double demandes = Borner(bilan.DemandesPonderees, 1 / (1 - FacteurBilan));
  const double erreurs = Borner(bilan.ErreursPonderees, demandes);
  // Only the recent answers speak for the practice a note needs: a note a player still misses
  // after years of asks is as weak as a new one (capping practice by the number of asks, which
  // the simulated learner rewards, would stop aiming at it for good).
  const bool inconnue = bilan.Demandes <= 0;
  // Answers since its last ask; for a note never asked, since the first answer.
  const double ecart =
      inconnue ? static_cast<double>(reponses)
               : static_cast<double>(reponses) - static_cast<double>(bilan.DerniereDemande);
  const double retard = std::clamp(ecart, 0.0, EcartMaximal) / EcartRevision;
  const double revision = std::min(std::pow(retard, PenteRevision) + std::pow(retard, PenteUrgence),
                                   PoidsRevisionMaximal);
  double poids = std::pow(ChanceFaible(erreurs, demandes), Acuite) + revision;
  if (inconnue) poids = std::max(poids, PoidsInconnue);
  return std::max(poids, PoidsMinimal);
}

TPoidsNotes PoidsRevision(const TBilansNotes& bilans, std::int64_t reponses) {
  TPoidsNotes poids{};
  for (std::size_t i = 0; i < bilans.size(); ++i) poids[i] = PoidsNote(bilans[i], reponses);
  return poids;
}
