#include "ecoute/fabrique_detecteur.h"

namespace {
class TDetecteurLie final : public TFabriqueDetecteur {
 public:
  TEtat Etat() const override { return TEtat::Prete; }
  std::unique_ptr<TDetecteurNotes> Creer(int frequence) override {
    return CreerDetecteurNotes(frequence);
  }
};
}  // namespace

TFabriqueDetecteur& DetecteurLie() {
  static TDetecteurLie fabrique;
  return fabrique;
}
