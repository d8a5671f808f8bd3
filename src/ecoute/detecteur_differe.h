#pragma once
// The note detector from its module, loaded in the background the first time the guitar is
// listened to, and never before the window's first paint.

#include <future>
#include <string>

#include "ecoute/fabrique_detecteur.h"
#include "ecoute/module_detecteur.h"

class TDetecteurDiffere final : public TFabriqueDetecteur {
 public:
  // Waits for a load still under way.
  ~TDetecteurDiffere() override;

  // From now on a Demander loads the module; one made before starts it now.
  void Permettre();
  void Demander() override;
  TEtat Etat() const override;
  std::unique_ptr<TDetecteurNotes> Creer(int frequence, TEtendueEcoute etendue) override;
  std::string Raison() const override;

 private:
  struct TChargement {
    TDetecteurNotesModule Creer;  // null when the module could not be loaded
    std::string Erreur;
  };
  static TChargement Charger();
  void Lancer();

  bool permis_ = false;
  bool demande_ = false;
  std::shared_future<TChargement> chargement_;
};
