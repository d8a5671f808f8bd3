/*
 * Builds detectors directly with CreerDetecteurNotes, through one shared factory constructed at
 * the first DetecteurLie call, so there is no loading state.
 */
#include "ecoute/fabrique_detecteur.h"

namespace {
class TDetecteurLie final : public TFabriqueDetecteur {
 public:
  TEtat Etat() const override { return TEtat::Prete; }
  std::unique_ptr<TDetecteurNotes> Creer(int frequence, TEtendueEcoute etendue) override {
    return CreerDetecteurNotes(frequence, PeriodeRemiseAttaques, etendue);
  }
};
}  // namespace

TFabriqueDetecteur& DetecteurLie() {
  static TDetecteurLie fabrique;
  return fabrique;
}
