// Prints, learner by learner, how many answers the draw aimed at weak notes needs against the
// uniform draw, and how it serves a learner who forgets by days: build/<dir>/bench/ciblage_bench
//
// Each simulated learner answers every drawn note of the real exercise (sequences of 10 over the
// 37 notes, the clock seeding each one, the weights read before each sequence from the figures the
// journal keeps, kept here the same way). Each ask moves the note's chance of a right answer part
// of the way to 0.98; a learner is done when every note's chance is at least 0.9.
//
// The learners come in two halves. The tuning half, on which the weights' constants were chosen,
// is the first five learners and the first month, with their seeds. The held-out half has other
// seeds and other parameters, and its figures are the ones the docs report as what a player can
// expect.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <optional>
#include <random>
#include <vector>

#include "exercise/exercice.h"
#include "exercise/poids_revision.h"

namespace {
constexpr int Parcours = 200;
constexpr double ChanceVisee = 0.98;
constexpr double ChanceSue = 0.9;
constexpr int ReponsesMaximales = 20000;

// A learner without forgetting.
struct TApprenti {
  const char* Nom;
  int Faibles;                  // notes that start weak
  double FaibleMin, FaibleMax;  // their starting chance, drawn uniformly between these
  bool Registre;                // the weak notes lie side by side, a register
  double Forte;                 // every other note's chance
  double Progres;               // share of the way to ChanceVisee that each ask moves a note
  double Glissade;              // chance that a note the learner knows is answered wrong anyway
};

// A learner who forgets by days, practising once a day.
struct TOublieux {
  const char* Nom;
  int Faibles;
  double Faible, Forte, Progres;
  double Oubliee;            // what a note forgotten altogether is got right
  double Stabilite;          // days over which a note asked once fades by e
  double GainStabilite;      // each ask multiplies them by this
  int SeanceMin, SeanceMax;  // answers a day
  int Jours;
};

constexpr std::uint64_t GraineReglage = 0x5EED0000u, GraineReserve = 0xA11CE000u;

const std::array Reglage{
    TApprenti{"8 weak notes (the earlier model)", 8, 0.5, 0.5, false, 0.9, 0.1, 0},
    TApprenti{"15 weak notes of uneven weakness", 15, 0.3, 0.8, false, 0.9, 0.1, 0},
    TApprenti{"a weak register, slow learner", 12, 0.5, 0.5, true, 0.9, 0.05, 0},
    TApprenti{"no weak note: all at 0.75", 0, 0, 0, false, 0.75, 0.1, 0},
    TApprenti{"8 weak notes, 6 % slips on known ones", 8, 0.5, 0.5, false, 0.9, 0.1, 0.06},
};
const std::array Reserve{
    TApprenti{"6 weak notes at 0.45, faster learner", 6, 0.45, 0.45, false, 0.92, 0.12, 0},
    TApprenti{"12 weak notes from 0.2 to 0.85", 12, 0.2, 0.85, false, 0.9, 0.08, 0},
    TApprenti{"a weak register of 9 at 0.4, slow learner", 9, 0.4, 0.4, true, 0.9, 0.06, 0},
    TApprenti{"no weak note: all at 0.7", 0, 0, 0, false, 0.7, 0.09, 0},
    TApprenti{"10 weak notes, 8 % slips on known ones", 10, 0.5, 0.5, false, 0.9, 0.1, 0.08},
};
const TOublieux OublieuxReglage{
    "forgets by days, 50-150 answers a day", 8, 0.5, 0.85, 0.1, 0.5, 1.0, 1.05, 50, 150, 30};
const TOublieux OublieuxReserve{
    "forgets faster, 40-120 answers a day", 10, 0.45, 0.8, 0.08, 0.45, 0.7, 1.04, 40, 120, 30};

// The weak notes' places: any notes, or a register of neighbours.
std::vector<int> NotesFaibles(int nombre, bool registre, std::mt19937_64& hasard) {
  std::vector<int> notes;
  if (registre) {
    const int premiere = std::uniform_int_distribution<int>(0, NombreNotes - nombre)(hasard);
    for (int k = 0; k < nombre; ++k) notes.push_back(premiere + k);
    return notes;
  }
  std::vector<int> ordre(NombreNotes);
  std::iota(ordre.begin(), ordre.end(), 0);
  std::shuffle(ordre.begin(), ordre.end(), hasard);
  notes.assign(ordre.begin(), ordre.begin() + nombre);
  return notes;
}

TExercice ExerciceComplet(std::int64_t& secondes) {
  TExercice exercice([&secondes] { return secondes; });
  exercice.ValiderLongueur("10");
  exercice.ChoisirDebut(0, NombreEntreesEtendue - 1);
  exercice.ChoisirFin(0, NombreEntreesEtendue - 1);
  return exercice;
}

void FixerPoids(TExercice& exercice, bool pondere, const TEtatRevision& etat) {
  if (!pondere) {
    exercice.FixerPoids(std::nullopt);
    return;
  }
  const TPoidsRevision poids = PoidsRevision(etat, exercice.NoteDebut(), exercice.NoteFin());
  exercice.FixerPoids(poids.Poids, poids.Tirees);
}

struct TParcours {
  std::optional<int> Appris;  // answers until every note was right with chance >= ChanceSue
  int PlusLongEcart = 0;      // most answers in a row that left one note unasked, until then
};

// One run: the same learner, clock and answers' randomness for a given graine whichever the draw.
TParcours Simuler(const TApprenti& modele, std::uint64_t graine, bool pondere) {
  std::mt19937_64 hasard(graine);
  std::array<double, NombreNotes> chance{};
  chance.fill(modele.Forte);
  std::uniform_real_distribution<double> uniforme(0, 1);
  for (const int i : NotesFaibles(modele.Faibles, modele.Registre, hasard))
    chance[static_cast<std::size_t>(i)] =
        modele.FaibleMin + (modele.FaibleMax - modele.FaibleMin) * uniforme(hasard);
  std::int64_t secondes = 1'600'000'000 + static_cast<std::int64_t>(hasard() % 100'000'000);
  std::uniform_int_distribution<int> attente(5, 59);
  TExercice exercice = ExerciceComplet(secondes);

  TEtatRevision etat;
  TParcours parcours;
  std::array<int, NombreNotes> derniere{};
  const auto appris = [&] {
    return std::all_of(chance.begin(), chance.end(), [](double c) { return c >= ChanceSue; });
  };
  while (etat.Reponses < ReponsesMaximales && !parcours.Appris) {
    secondes += attente(hasard);
    etat.Instant = secondes * 1000;
    FixerPoids(exercice, pondere, etat);
    exercice.NouvelleSequence();
    for (const TNumeroNote note : exercice.Ecouter()) {
      const auto i = static_cast<std::size_t>(note - NotePlusGrave);
      const int reponse = static_cast<int>(++etat.Reponses);
      bool juste = uniforme(hasard) < chance[i];
      if (chance[i] >= ChanceSue && uniforme(hasard) < modele.Glissade) juste = false;
      exercice.Repondre(juste ? note : 0);
      CompterReponse(etat.Bilans[note], juste, reponse, etat.Instant);
      parcours.PlusLongEcart = std::max(parcours.PlusLongEcart, reponse - derniere[i] - 1);
      derniere[i] = reponse;
      chance[i] += modele.Progres * (ChanceVisee - chance[i]);
      if (appris()) {
        parcours.Appris = reponse;
        break;
      }
    }
  }
  // The gaps still open at the end count too.
  for (const int d : derniere)
    parcours.PlusLongEcart = std::max(parcours.PlusLongEcart, static_cast<int>(etat.Reponses) - d);
  return parcours;
}

// The q-quantile, interpolated between neighbours; infinite values (never learnt) sort last.
double Quantile(std::vector<double> valeurs, double q) {
  std::sort(valeurs.begin(), valeurs.end());
  const double rang = q * static_cast<double>(valeurs.size() - 1);
  const auto bas = static_cast<std::size_t>(rang);
  const auto haut = std::min(bas + 1, valeurs.size() - 1);
  if (valeurs[haut] == valeurs[bas]) return valeurs[bas];
  return valeurs[bas] + (rang - static_cast<double>(bas)) * (valeurs[haut] - valeurs[bas]);
}

double Moyenne(const std::vector<double>& valeurs) {
  return std::accumulate(valeurs.begin(), valeurs.end(), 0.0) / static_cast<double>(valeurs.size());
}

struct TRapports {
  double Mediane, P90, EcartMax;
};

TRapports Comparer(const TApprenti& modele, std::uint64_t graines) {
  std::vector<double> uniforme, pondere, ecarts;
  for (int k = 0; k < Parcours; ++k) {
    const std::uint64_t graine = graines + static_cast<std::uint64_t>(k);
    const TParcours u = Simuler(modele, graine, false), p = Simuler(modele, graine, true);
    uniforme.push_back(u.Appris ? *u.Appris : 1e9);
    pondere.push_back(p.Appris ? *p.Appris : 1e9);
    ecarts.push_back(p.PlusLongEcart);
  }
  const double mu = Quantile(uniforme, 0.5), mp = Quantile(pondere, 0.5);
  const double pu = Quantile(uniforme, 0.9), pp = Quantile(pondere, 0.9);
  std::printf("  %-44s %8.0f %8.0f %7.3fx %8.0f %8.0f %7.3fx %6.0f\n", modele.Nom, mu, mp, mp / mu,
              pu, pp, pp / pu, Quantile(ecarts, 1));
  return {mp / mu, pp / pu, Quantile(ecarts, 1)};
}

struct TMois {
  double ChanceMoyenne = 0;  // over notes, after the last day
  int JoursSansDemande = 0;  // most days of practice in a row that left one note unasked
};

// A month of daily sessions; between answers each note fades towards modele.Oubliee with time.
TMois SimulerMois(const TOublieux& modele, std::uint64_t graine, bool pondere) {
  std::mt19937_64 hasard(graine);
  std::array<double, NombreNotes> chance{}, stabilite{};
  std::array<std::int64_t, NombreNotes> vue{};
  chance.fill(modele.Forte);
  stabilite.fill(modele.Stabilite);
  for (const int i : NotesFaibles(modele.Faibles, false, hasard))
    chance[static_cast<std::size_t>(i)] = modele.Faible;
  std::int64_t secondes = 1'600'000'000 + static_cast<std::int64_t>(hasard() % 100'000'000);
  vue.fill(secondes);
  std::array<int, NombreNotes> dernierJour{};
  std::uniform_int_distribution<int> attente(5, 30), seance(modele.SeanceMin, modele.SeanceMax);
  std::uniform_int_distribution<int> heure(-3 * 3600, 3 * 3600);
  std::uniform_real_distribution<double> uniforme(0, 1);
  TExercice exercice = ExerciceComplet(secondes);
  // What is left of a note at `secondes`, the fading brought up to date.
  const auto actuelle = [&](std::size_t i) {
    const double jours = static_cast<double>(secondes - vue[i]) / 86400;
    chance[i] = modele.Oubliee + (chance[i] - modele.Oubliee) * std::exp(-jours / stabilite[i]);
    vue[i] = secondes;
    return chance[i];
  };

  TEtatRevision etat;
  TMois mois;
  const std::int64_t debut = secondes;
  for (int jour = 1; jour <= modele.Jours; ++jour) {
    secondes = debut + jour * 86400 + heure(hasard);
    const int reponses = seance(hasard);
    for (int r = 0; r < reponses;) {
      secondes += attente(hasard);
      etat.Instant = secondes * 1000;
      FixerPoids(exercice, pondere, etat);
      exercice.NouvelleSequence();
      for (const TNumeroNote note : exercice.Ecouter()) {
        const auto i = static_cast<std::size_t>(note - NotePlusGrave);
        const bool juste = uniforme(hasard) < actuelle(i);
        exercice.Repondre(juste ? note : 0);
        CompterReponse(etat.Bilans[note], juste, ++etat.Reponses, etat.Instant);
        chance[i] += modele.Progres * (ChanceVisee - chance[i]);
        stabilite[i] *= modele.GainStabilite;
        mois.JoursSansDemande = std::max(mois.JoursSansDemande, jour - dernierJour[i] - 1);
        dernierJour[i] = jour;
        ++r;
      }
    }
  }
  for (std::size_t i = 0; i < chance.size(); ++i) {
    mois.ChanceMoyenne += actuelle(i) / NombreNotes;
    mois.JoursSansDemande = std::max(mois.JoursSansDemande, modele.Jours - dernierJour[i]);
  }
  return mois;
}

void ComparerMois(const TOublieux& modele, std::uint64_t graines) {
  std::vector<double> uniforme, pondere, jours;
  int mieux = 0;
  for (int k = 0; k < Parcours; ++k) {
    const std::uint64_t graine = graines + static_cast<std::uint64_t>(k);
    const TMois u = SimulerMois(modele, graine, false), p = SimulerMois(modele, graine, true);
    uniforme.push_back(u.ChanceMoyenne);
    pondere.push_back(p.ChanceMoyenne);
    jours.push_back(p.JoursSansDemande);
    mieux += p.ChanceMoyenne > u.ChanceMoyenne ? 1 : 0;
  }
  std::printf(
      "  %-44s mean chance after %d days: uniform %.4f, weighted %.4f (%+.4f; higher in "
      "%d of %d runs); most days a note went unasked: %.0f\n",
      modele.Nom, modele.Jours, Moyenne(uniforme), Moyenne(pondere),
      Moyenne(pondere) - Moyenne(uniforme), mieux, Parcours, Quantile(jours, 1));
}

void Tableau(const char* titre, const auto& apprentis, const TOublieux& oublieux,
             std::uint64_t graines) {
  std::printf("\n%s, %d seeded runs each\n  %-44s %8s %8s %8s %8s %8s %8s %6s\n", titre, Parcours,
              "answers to mastery", "uniform", "weighted", "median", "uniform", "weighted", "p90",
              "gap");
  for (const TApprenti& apprenti : apprentis) Comparer(apprenti, graines);
  ComparerMois(oublieux, graines);
}
}  // namespace

// --reglage: the tuning half alone, for the quick turns of choosing the constants.
int main(int argc, char** argv) {
  const bool reglage = argc > 1 && std::strcmp(argv[1], "--reglage") == 0;
  Tableau("Tuning learners", Reglage, OublieuxReglage, GraineReglage);
  if (!reglage) Tableau("Held-out learners", Reserve, OublieuxReserve, GraineReserve);
  return 0;
}
