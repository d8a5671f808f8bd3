#include "exercise/poids_revision.h"

#include <algorithm>
#include <cmath>

// The draw is a schedule with some chance in it. Each note of the range has a share, its need of
// practice, and is due again once the answers since its last ask reach its interval, the range's
// total share over its own: notes of equal need take turns, every one asked in about as many
// answers as the range has notes, and a weak note comes back sooner. The weight rises steeply with
// how overdue a note is, so that a sequence takes the most overdue notes, in a random order; a
// note left for EcartMaximal answers comes before all others.
//
// A note's chance of a right answer is a spaced-repetition estimate, a memory model of the kind
// the FSRS and SM-2 schedulers keep for each card:
//  - at its last ask, its recent answers (the weighted sums) with its whole history as their
//    prior, worth a few answers: one wrong answer after weeks of right ones moves it little,
//    answers wrong lately move it whatever the history;
//  - since then it fades towards ChanceOubliee with the days, the more slowly the more the note
//    was practised.
// The need compares that chance with the range's, after pulling each note's towards the range's
// mean by as much as its few answers leave in doubt (empirical Bayes, the James-Stein estimate):
// when the notes differ no more than chance explains, as for a player with no weak note, they
// all have the same need and simply take turns; a note clearly below the others takes more turns.
// Every figure below was chosen on the tuning learners of bench/ciblage_bench.cpp.

namespace {
// The whole history weighs as this many recent answers, and as many again for each
// DemandesHistoire answers it holds, up to HistoireMaximale times as much.
constexpr double PoidsHistoire = 3;
constexpr double DemandesHistoire = 10;
constexpr double HistoireMaximale = 4;
// What a note forgotten altogether is still got right, and the days over which a note fades by a
// factor e: StabiliteInitiale, and as many again for each DemandesStabilite asks (3.6 days after
// one ask, 33 after fifty).
constexpr double ChanceOubliee = 0.5;
constexpr double StabiliteInitiale = 3;
constexpr double DemandesStabilite = 5;
constexpr double MsParJour = 86'400'000;
// The share of the chance variation between notes taken to be noise: less than all of it, so that
// a range with a few notes clearly weaker is not read as even.
constexpr double PartBruit = 0.5;
// The share: a floor, so that a note known well still takes its turn now and then, and the need
// sharpened so that the notes surely weak take most of the turns. A note is weak outright when
// got wrong at least as often as the range's notes on average and at least this often; below
// either, its need falls in proportion, so that a slip, or a range of notes all known well,
// leaves it short of that.
constexpr double PartPlancher = 0.05;
constexpr double Acuite = 2;
constexpr double ErreurFaible = 0.15;
// How much a note overdue by one interval outweighs one just asked (in e-folds), and past which
// lateness nothing is added (and nothing overflows).
constexpr double Raideur = 8;
constexpr double RetardMaximal = 10;
// The longest gap, in ranges' worth of answers.
constexpr double FacteurEcart = 3;

// The sums as the trigger can make them: between 0 and the limit of 1 + f + f^2 + ..., and no more
// errors than answers. Anything else (a damaged file) is read as the nearest possible value.
double Borner(double v, double haut) {
  return std::isfinite(v) ? std::clamp(v, 0.0, haut) : 0.0;
}

// What the whole history weighs against the recent answers: more for a longer one, so that one
// wrong answer after weeks of right ones stays a slip.
double PoidsHistorique(const TBilanNote& bilan) {
  const double demandes = static_cast<double>(std::max<std::int64_t>(bilan.Demandes, 0));
  return PoidsHistoire * std::min(1 + demandes / DemandesHistoire, HistoireMaximale);
}

// The chance of a right answer when the note was last asked.
double ChanceApprise(const TBilanNote& bilan) {
  const double demandes = static_cast<double>(std::max<std::int64_t>(bilan.Demandes, 0));
  const double erreurs = std::clamp(static_cast<double>(bilan.Erreurs), 0.0, demandes);
  const double histoire = (demandes - erreurs + 1) / (demandes + 2);
  const double recentes = Borner(bilan.DemandesPonderees, 1 / (1 - FacteurBilan));
  const double erreursRecentes = Borner(bilan.ErreursPonderees, recentes);
  const double h = PoidsHistorique(bilan);
  return (recentes - erreursRecentes + h * histoire) / (recentes + h);
}

// What is left, at `instant`, of what the note was known at its last ask.
double Retention(const TBilanNote& bilan, std::int64_t instant) {
  if (bilan.Demandes <= 0 || bilan.DernierInstant <= 0 || instant <= bilan.DernierInstant) return 1;
  const double jours = static_cast<double>(instant - bilan.DernierInstant) / MsParJour;
  const double stabilite =
      StabiliteInitiale * (1 + static_cast<double>(bilan.Demandes) / DemandesStabilite);
  return std::exp(-jours / stabilite);
}

}  // namespace

void CompterReponse(TBilanNote& bilan, bool juste, std::int64_t numeroReponse,
                    std::int64_t instant) {
  ++bilan.Demandes;
  bilan.ErreursPonderees = bilan.ErreursPonderees * FacteurBilan + (juste ? 0 : 1);
  bilan.DemandesPonderees = bilan.DemandesPonderees * FacteurBilan + 1;
  bilan.DerniereDemande = numeroReponse;
  bilan.Erreurs += juste ? 0 : 1;
  bilan.DernierInstant = instant;
}

double ChanceJuste(const TBilanNote& bilan, std::int64_t instant) {
  const double apprise = ChanceApprise(bilan);
  // Forgetting never makes a note better known than it was.
  if (apprise <= ChanceOubliee) return std::clamp(apprise, 0.0, 1.0);
  return std::clamp(ChanceOubliee + (apprise - ChanceOubliee) * Retention(bilan, instant), 0.0,
                    1.0);
}

bool EstSure(const TBilanNote& bilan, std::int64_t instant) {
  return bilan.Demandes >= DemandesSures && ChanceJuste(bilan, instant) >= ChanceSure;
}

double BesoinPratique(const TBilanNote& bilan, std::int64_t instant) {
  return 1 - ChanceJuste(bilan, instant);
}

std::int64_t EcartMaximal(int notes) {
  return static_cast<std::int64_t>(std::ceil(FacteurEcart * std::max(notes, 1)));
}

namespace {
// Each note's share of the turns, from its chance against the range's. What its answers say is
// pulled towards the range's mean; what the days since took away is not in doubt, and comes after.
TParNote<double> Parts(const TEtatRevision& etat, TNumeroNote debut, TNumeroNote fin) {
  const int notes = fin - debut + 1;
  TParNote<double> apprises{}, poids{};
  double somme = 0, sommePoids = 0;
  for (TNumeroNote n = debut; n <= fin; ++n) {
    const TBilanNote& bilan = etat.Bilans[n];
    apprises[n] = ChanceApprise(bilan);
    poids[n] = Borner(bilan.DemandesPonderees, 1 / (1 - FacteurBilan)) + PoidsHistorique(bilan);
    somme += apprises[n] * poids[n];
    sommePoids += poids[n];
  }
  const double moyenne = std::clamp(somme / sommePoids, 1e-3, 1 - 1e-3);
  const double variance = moyenne * (1 - moyenne);
  double ecarts = 0, bruit = 0;
  for (TNumeroNote n = debut; n <= fin; ++n) {
    ecarts += poids[n] * (apprises[n] - moyenne) * (apprises[n] - moyenne) / sommePoids;
    bruit += variance / poids[n] / notes;
  }
  const double entreNotes = std::max(0.0, ecarts - PartBruit * bruit);
  TParNote<double> chances{};
  double sommeChances = 0;
  for (TNumeroNote n = debut; n <= fin; ++n) {
    const double doute = variance / poids[n];
    const double apprise = moyenne + (entreNotes > 0 ? entreNotes / (entreNotes + doute) : 0) *
                                         (apprises[n] - moyenne);
    chances[n] =
        apprise <= ChanceOubliee
            ? apprise
            : ChanceOubliee + (apprise - ChanceOubliee) * Retention(etat.Bilans[n], etat.Instant);
    sommeChances += chances[n] * poids[n];
  }
  const double moyenneActuelle = std::clamp(sommeChances / sommePoids, 1e-3, 1 - 1e-3);
  TParNote<double> parts{};
  for (TNumeroNote n = debut; n <= fin; ++n) {
    // Got wrong more often than the range's notes, and often enough to matter.
    const double erreur = 1 - chances[n];
    const double besoin =
        std::min(erreur / (1 - moyenneActuelle), 1.0) * std::min(erreur / ErreurFaible, 1.0);
    parts[n] = PartPlancher + std::pow(besoin, Acuite);
  }
  return parts;
}
}  // namespace

TPoidsRevision PoidsRevision(const TEtatRevision& etat, TNumeroNote debut, TNumeroNote fin) {
  TPoidsRevision poids;
  debut = std::max(debut, NoteAccordagePlusGrave);
  fin = std::min(fin, NoteAccordagePlusAigue);
  if (debut > fin) return poids;
  const double ecartMaximal = static_cast<double>(EcartMaximal(fin - debut + 1));
  const TParNote<double> parts = Parts(etat, debut, fin);
  double total = 0, plusGrandePart = 0;
  for (TNumeroNote n = debut; n <= fin; ++n) {
    total += parts[n];
    plusGrandePart = std::max(plusGrandePart, parts[n]);
  }
  TParNote<double> retards{};
  double plusEnRetard = 0;
  for (TNumeroNote n = debut; n <= fin; ++n) {
    const TBilanNote& bilan = etat.Bilans[n];
    // A note never asked is due now; the others from their last ask, however odd the figures.
    const double ecart = bilan.Demandes <= 0
                             ? ecartMaximal
                             : std::clamp(static_cast<double>(etat.Reponses) -
                                              static_cast<double>(bilan.DerniereDemande),
                                          0.0, ecartMaximal);
    double retard = ecart / std::min(total / parts[n], ecartMaximal);
    if (ecart >= ecartMaximal) retard += RetardMaximal;
    plusEnRetard = std::max(plusEnRetard, retards[n] = std::min(retard, 2 * RetardMaximal));
  }
  // Relative to the most overdue, so that every weight lies in (0, 1]. Once drawn, a note is as
  // due as one just asked, its share kept so that in a short range the repeats go to weak notes.
  for (TNumeroNote n = debut; n <= fin; ++n) {
    poids.Poids[n] = std::exp(Raideur * (retards[n] - plusEnRetard));
    poids.Tirees[n] = std::exp(-Raideur * plusEnRetard) * parts[n] / plusGrandePart;
  }
  return poids;
}
