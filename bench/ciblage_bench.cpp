// Prints, side by side, how the uniform draw and the draw aimed at weak notes serve a simulated
// learner, with and without forgetting: build/<dir>/bench/ciblage_bench
//
// The learner answers every drawn note of the real exercise (sequences of 10 over the 37 notes,
// the clock seeding each one). Eight notes chosen at random start weak (right half the time), the
// others right 9 times in 10; each ask moves the note's chance a tenth of the way to 0.98. With
// forgetting, each answer that does not ask a note moves it 0.2 % of the way back to 0.5. The
// figures the journal would keep are kept here the same way, and the weights recomputed from them
// before each sequence.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <optional>
#include <random>
#include <vector>

#include "exercise/exercice.h"
#include "exercise/poids_revision.h"

namespace {
constexpr int Parcours = 200;
constexpr int NotesFaibles = 8;
constexpr double ChanceFaible = 0.5, ChanceForte = 0.9, ChanceVisee = 0.98;
constexpr double Progres = 0.1, Oubli = 0.002, ChanceOubliee = 0.5;
constexpr double ChanceSue = 0.9;    // every note at least this: the learner is done
constexpr int DebutObserve = 300;    // answers over which the weak notes' share is taken
constexpr int DureeObservee = 2000;  // answers over which gaps and right answers are counted
constexpr int ReponsesMaximales = 20000;

struct TParcours {
  std::optional<int> Appris;  // answers until every note was right with chance >= ChanceSue
  double PartFaibles = 0;     // share of the first DebutObserve answers that asked a weak note
  int PlusLongEcart = 0;      // most answers in a row that left one note unasked
  double PartJustes = 0;      // share of right answers among the first DureeObservee
};

struct TApprenti {
  std::array<double, NombreNotes> Chance{};
  std::array<bool, NombreNotes> Faible{};
};

TApprenti Apprenti(std::mt19937_64& hasard) {
  std::array<int, NombreNotes> ordre;
  std::iota(ordre.begin(), ordre.end(), 0);
  std::shuffle(ordre.begin(), ordre.end(), hasard);
  TApprenti apprenti;
  apprenti.Chance.fill(ChanceForte);
  for (int k = 0; k < NotesFaibles; ++k) {
    const auto i = static_cast<std::size_t>(ordre[static_cast<std::size_t>(k)]);
    apprenti.Faible[i] = true;
    apprenti.Chance[i] = ChanceFaible;
  }
  return apprenti;
}

bool Appris(const TApprenti& apprenti) {
  return std::all_of(apprenti.Chance.begin(), apprenti.Chance.end(),
                     [](double c) { return c >= ChanceSue; });
}

// One run: the same learner, clock and answers' randomness for a given graine whichever the draw.
TParcours Simuler(std::uint64_t graine, bool pondere, bool oubli) {
  std::mt19937_64 hasard(graine);
  TApprenti apprenti = Apprenti(hasard);
  std::int64_t secondes = 1'600'000'000 + static_cast<std::int64_t>(hasard() % 100'000'000);
  std::uniform_int_distribution<int> attente(5, 59);
  std::uniform_real_distribution<double> tirage(0, 1);

  TExercice exercice([&secondes] { return secondes; });
  exercice.ValiderLongueur("10");
  exercice.ChoisirDebut(0, NombreEntreesEtendue - 1);
  exercice.ChoisirFin(0, NombreEntreesEtendue - 1);

  TBilansNotes bilans{};
  TParcours parcours;
  std::array<int, NombreNotes> derniere{};  // answer that last asked the note, 0 before any
  int faibles = 0, justes = 0;
  int reponse = 0;
  while (reponse < ReponsesMaximales && (reponse < DureeObservee || (!oubli && !parcours.Appris))) {
    secondes += attente(hasard);
    exercice.FixerPoids(pondere ? std::optional(PoidsRevision(bilans, reponse)) : std::nullopt,
                        pondere ? std::optional(PoidsRevisionTirees(bilans)) : std::nullopt);
    exercice.NouvelleSequence();
    for (const TNumeroNote note : exercice.Ecouter()) {
      ++reponse;
      const auto i = static_cast<std::size_t>(note - NotePlusGrave);
      const bool juste = tirage(hasard) < apprenti.Chance[i];
      exercice.Repondre(juste ? note : 0);
      CompterReponse(bilans[note], juste, reponse);
      if (reponse <= DebutObserve && apprenti.Faible[i]) ++faibles;
      if (reponse <= DureeObservee) {
        justes += juste ? 1 : 0;
        parcours.PlusLongEcart = std::max(parcours.PlusLongEcart, reponse - derniere[i] - 1);
        derniere[i] = reponse;
      }
      if (oubli) {
        for (std::size_t j = 0; j < apprenti.Chance.size(); ++j)
          if (j != i) apprenti.Chance[j] += Oubli * (ChanceOubliee - apprenti.Chance[j]);
      }
      apprenti.Chance[i] += Progres * (ChanceVisee - apprenti.Chance[i]);
      if (!parcours.Appris && Appris(apprenti)) parcours.Appris = reponse;
    }
  }
  // The gap still open at the end of the observed answers counts too.
  for (const int d : derniere)
    parcours.PlusLongEcart = std::max(parcours.PlusLongEcart, DureeObservee - d);
  parcours.PartFaibles = static_cast<double>(faibles) / DebutObserve;
  parcours.PartJustes = static_cast<double>(justes) / DureeObservee;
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

struct TMesures {
  std::vector<double> Appris, PartFaibles, Ecarts, PartJustes;
  int NonAppris = 0;
};

TMesures Mesurer(bool pondere, bool oubli) {
  TMesures bilan;
  for (int k = 0; k < Parcours; ++k) {
    const TParcours p = Simuler(0x5EED0000u + static_cast<std::uint64_t>(k), pondere, oubli);
    if (p.Appris) {
      bilan.Appris.push_back(*p.Appris);
    } else {
      bilan.Appris.push_back(1e9);
      ++bilan.NonAppris;
    }
    bilan.PartFaibles.push_back(p.PartFaibles);
    bilan.Ecarts.push_back(p.PlusLongEcart);
    bilan.PartJustes.push_back(p.PartJustes);
  }
  return bilan;
}

void Ligne(const char* nom, double uniforme, double pondere, const char* rapport) {
  std::printf("  %-44s %10.3f %10.3f   %s\n", nom, uniforme, pondere, rapport);
}

void Comparer(bool oubli) {
  const TMesures u = Mesurer(false, oubli), p = Mesurer(true, oubli);
  std::printf("\n%s, %d runs\n  %-44s %10s %10s\n",
              oubli ? "With forgetting" : "Without forgetting", Parcours, "", "uniform",
              "weighted");
  char rapport[96];
  if (!oubli) {
    const double mu = Quantile(u.Appris, 0.5), mp = Quantile(p.Appris, 0.5);
    const double pu = Quantile(u.Appris, 0.9), pp = Quantile(p.Appris, 0.9);
    std::snprintf(rapport, sizeof rapport, "ratio %.3f (at most 0.60)", mp / mu);
    Ligne("answers until all notes >= 0.9: median", mu, mp, rapport);
    std::snprintf(rapport, sizeof rapport, "ratio %.3f (at most 0.75)", pp / pu);
    Ligne("                                p90", pu, pp, rapport);
    Ligne("                                max", Quantile(u.Appris, 1), Quantile(p.Appris, 1), "");
    Ligne("runs never learnt", u.NonAppris, p.NonAppris, "");
  }
  const double fu = Moyenne(u.PartFaibles), fp = Moyenne(p.PartFaibles);
  std::snprintf(rapport, sizeof rapport, "x%.2f of 8/37 (at least x2)", fp / (8.0 / 37));
  Ligne("weak notes' share of the first 300 answers", fu, fp, rapport);
  Ligne("                                   p10", Quantile(u.PartFaibles, 0.1),
        Quantile(p.PartFaibles, 0.1), "");
  Ligne("longest gap, first 2000 answers: median", Quantile(u.Ecarts, 0.5), Quantile(p.Ecarts, 0.5),
        "");
  Ligne("                                 p90", Quantile(u.Ecarts, 0.9), Quantile(p.Ecarts, 0.9),
        "");
  Ligne("                                 max", Quantile(u.Ecarts, 1), Quantile(p.Ecarts, 1),
        "(at most 150)");
  const double ju = Moyenne(u.PartJustes), jp = Moyenne(p.PartJustes);
  std::snprintf(rapport, sizeof rapport, "%+.4f%s", jp - ju, oubli ? " (above 0 wanted)" : "");
  Ligne("right answers' share, first 2000 answers", ju, jp, rapport);
}
}  // namespace

int main() {
  Comparer(false);
  Comparer(true);
  return 0;
}
