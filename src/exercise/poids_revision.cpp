#include "exercise/poids_revision.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// A note's weight adds two needs: practice, the chance that the note is still got wrong too often,
// sharpened by a power; and a look, for a note left unasked long enough that it may have been
// forgotten. The chance of needing practice is the larger of two estimates:
//  - a learner model over the note's whole history (a two-kind mixture, as in knowledge tracing):
//    a note is either known or still being learnt, and a note being learnt gets better with each
//    ask until, after about DemandesApprentissage asks, it is right 9 times in 10. Each answer is
//    evidence about the kind: a wrong one strong evidence for "being learnt" however late it comes,
//    a right one evidence against, weaker and weaker as practice brings the two kinds together.
//    Its chance is that the note is being learnt and not yet through it;
//  - the note's recent answers alone, with no learning assumed: so that a note still got wrong
//    lately is aimed at however many times it was asked (the learner model would have it learnt).
// Every figure below was chosen on the simulated learner of bench/ciblage_bench.cpp.

namespace {
// Before any answer: the odds that a note is still being learnt (about one note in five).
constexpr double CoteApprentissage = 0.24;
// Log-odds each wrong answer adds for "being learnt".
constexpr double PoidsErreur = 1.3;
// Log-odds each answer takes away, the k-th one (k = 0, 1, ...) PoidsPratique * FacteurPratique^k:
// a right answer early says much about the note's kind, later ones, both kinds being mostly
// right by then, little. A wrong answer is counted here too, and outweighed by PoidsErreur.
constexpr double PoidsPratique = 0.4;
constexpr double FacteurPratique = 0.85;
// Asks after which a note being learnt has most likely got to the target, and how sharp the
// passage is (in asks).
constexpr double DemandesApprentissage = 18;
constexpr double LargeurApprentissage = 0.7;
// The recent answers' estimate: the chance that the note is got wrong more than ErreurRecente of
// the time, from its weighted sums and a prior of one error in ten worth three answers. Set well
// above the target's one in ten, so that it speaks for a note clearly wrong lately (a note just
// learnt, its recent answers still holding the errors of its last asks, is left to the learner
// model), and then as loudly as for a note surely being learnt.
constexpr double ErreurRecente = 0.4;
constexpr double ErreursAPriori = 0.3;
constexpr double JustesAPriori = 2.7;
// Sharpens the chance of needing practice, so that the notes surely weak take most of the draws.
constexpr double Acuite = 2;
// How much the recent error rate lifts a note's need of practice: enough to put the recently
// missed note first, too little to draw a known note's occasional slip (which the simulated
// learner punishes).
constexpr double PartRecence = 0.25;
// A note unasked for EcartRevision answers weighs as much as a note surely weak, and its weight
// then soars, so that none goes unasked for long and a forgotten note comes back. Capped, so that
// several notes due at once share the draws; once drawn in a sequence a note is no longer due
// (PoidsNoteTiree), so that one draw serves it and the others get theirs.
constexpr double EcartRevision = 130;
constexpr double PenteRevision = 16;
constexpr double PenteUrgence = 40;
constexpr double PoidsRevisionMaximal = 50;
constexpr double EcartMaximal = 1000;  // beyond it, longer gaps add nothing (and nothing overflows)
// A note never asked is worth a look early on, before any gap makes it due.
constexpr double PoidsInconnue = 0.17;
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

double Logistique(double x) {
  return 1 / (1 + std::exp(-x));
}

// The sums as the trigger can make them: between 0 and the limit of 1 + f + f^2 + ..., and no more
// errors than answers. Anything else (a damaged file) is read as the nearest possible value.
double Borner(double v, double haut) {
  return std::isfinite(v) ? std::clamp(v, 0.0, haut) : 0.0;
}

// The chance, from the note's whole history, that it is still being learnt.
double ChanceEnApprentissage(const TBilanNote& bilan) {
  const double demandes = static_cast<double>(std::max<std::int64_t>(bilan.Demandes, 0));
  const double erreurs = std::clamp(static_cast<double>(bilan.Erreurs), 0.0, demandes);
  // PoidsPratique * (1 + f + ... + f^(demandes - 1))
  const double pratique =
      PoidsPratique * (1 - std::pow(FacteurPratique, demandes)) / (1 - FacteurPratique);
  const double apprentissage =
      Logistique(std::log(CoteApprentissage) + PoidsErreur * erreurs - pratique);
  const double pasEncore = Logistique((DemandesApprentissage - demandes) / LargeurApprentissage);
  return apprentissage * pasEncore;
}

// The note's recent answers, as the weighted sums say them.
struct TRecentes {
  double Demandes, Erreurs;
};

TRecentes Recentes(const TBilanNote& bilan) {
  const double demandes = Borner(bilan.DemandesPonderees, 1 / (1 - FacteurBilan));
  return {demandes, Borner(bilan.ErreursPonderees, demandes)};
}

// The chance, from the note's recent answers and the prior, that it is got wrong more than
// ErreurRecente of the time.
double ChanceFaibleRecente(const TRecentes& recentes) {
  const double justes = recentes.Demandes - recentes.Erreurs;
  const double chance =
      1 - BetaIncomplete(ErreursAPriori + recentes.Erreurs, JustesAPriori + justes, ErreurRecente);
  return std::clamp(chance, 0.0, 1.0);
}

// Among notes as much in need, the one got wrong more lately comes first: the recent error rate
// (with the same prior) lifts the weight by up to a quarter.
double Pratique(const TBilanNote& bilan) {
  const TRecentes recentes = Recentes(bilan);
  const double chance = std::max(ChanceEnApprentissage(bilan), ChanceFaibleRecente(recentes));
  const double taux =
      (recentes.Erreurs + ErreursAPriori) / (recentes.Demandes + ErreursAPriori + JustesAPriori);
  return std::pow(chance, Acuite) * (1 + PartRecence * taux);
}

// The weight from the need of practice already worked out, and the gap since the last ask.
double Poids(const TBilanNote& bilan, double pratique, std::int64_t reponses) {
  const bool inconnue = bilan.Demandes <= 0;
  // Answers since its last ask; for a note never asked, since the first answer.
  const double ecart =
      inconnue ? static_cast<double>(reponses)
               : static_cast<double>(reponses) - static_cast<double>(bilan.DerniereDemande);
  const double retard = std::clamp(ecart, 0.0, EcartMaximal) / EcartRevision;
  const double revision = std::min(std::pow(retard, PenteRevision) + std::pow(retard, PenteUrgence),
                                   PoidsRevisionMaximal);
  double poids = pratique + revision;
  if (inconnue) poids = std::max(poids, PoidsInconnue);
  return std::max(poids, PoidsMinimal);
}

double PoidsTiree(double pratique) {
  return std::max(pratique, PoidsMinimal);
}
}  // namespace

void CompterReponse(TBilanNote& bilan, bool juste, std::int64_t numeroReponse) {
  ++bilan.Demandes;
  bilan.ErreursPonderees = bilan.ErreursPonderees * FacteurBilan + (juste ? 0 : 1);
  bilan.DemandesPonderees = bilan.DemandesPonderees * FacteurBilan + 1;
  bilan.DerniereDemande = numeroReponse;
  bilan.Erreurs += juste ? 0 : 1;
}

double PoidsNote(const TBilanNote& bilan, std::int64_t reponses) {
  return Poids(bilan, Pratique(bilan), reponses);
}

double PoidsNoteTiree(const TBilanNote& bilan) {
  return PoidsTiree(Pratique(bilan));
}

TPoidsNotes PoidsRevision(const TBilansNotes& bilans, std::int64_t reponses) {
  return PoidsRevisionComplets(bilans, reponses).Poids;
}

TPoidsNotes PoidsRevisionTirees(const TBilansNotes& bilans) {
  TPoidsNotes poids{};
  for (TNumeroNote n = NoteAccordagePlusGrave; n <= NoteAccordagePlusAigue; ++n)
    poids[n] = PoidsNoteTiree(bilans[n]);
  return poids;
}

// The need of practice, the costly part, once per note for both sets.
TPoidsRevision PoidsRevisionComplets(const TBilansNotes& bilans, std::int64_t reponses) {
  TPoidsRevision poids;
  for (TNumeroNote n = NoteAccordagePlusGrave; n <= NoteAccordagePlusAigue; ++n) {
    const double pratique = Pratique(bilans[n]);
    poids.Poids[n] = Poids(bilans[n], pratique, reponses);
    poids.Tirees[n] = PoidsTiree(pratique);
  }
  return poids;
}
