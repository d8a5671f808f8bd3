#include "sons/jeu_note.h"

#include <cmath>
#include <cstdint>
#include <random>

namespace {
// std::mt19937's sequence is fixed by the standard; the distributions are not, so none is used.
class TTirage {
 public:
  explicit TTirage(std::uint32_t graine) : generateur_(graine) {}

  double Entre(double bas, double haut) { return bas + (haut - bas) * Unite(); }
  // Evenly spread on a log scale, for factors: as likely to halve as to double.
  double Facteur(double bas, double haut) { return bas * std::pow(haut / bas, Unite()); }

 private:
  double Unite() { return generateur_() / 4294967296.0; }
  std::mt19937 generateur_;
};
}  // namespace

TJeu TirerJeu(TNumeroNote note) {
  TTirage t(static_cast<std::uint32_t>(note + 64) * 2654435761u);
  TJeu jeu{};
  jeu.PositionMediator = t.Entre(0.08, 0.17);
  jeu.Tranchant = t.Facteur(0.75, 1.25);
  jeu.Frottement = t.Facteur(0.5, 1.6);
  jeu.Pertes = t.Facteur(0.6, 2.4);
  jeu.Extinction = t.Facteur(0.65, 1.5);
  jeu.Glissement = t.Entre(1.5, 7.0);
  jeu.DureeGlissement = t.Facteur(0.05, 0.15);
  jeu.Desaccord = t.Entre(1.0, 4.0);
  jeu.PartTravers = t.Entre(0.2, 0.5);
  jeu.ExtinctionTravers = t.Entre(0.4, 0.8);
  jeu.Caisse = t.Facteur(0.12, 0.8);
  jeu.Rayonnement = t.Facteur(100.0, 500.0);
  jeu.Montee = t.Facteur(0.8, 1.3);
  return jeu;
}
