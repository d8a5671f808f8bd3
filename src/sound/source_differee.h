#pragma once
// The capture from the player's module, taken once the module has loaded in the background: the
// window asks for it from its first moment, and never waits for the sound libraries.

#include <memory>

#include "sound/lecteur_differe.h"

class TSourceDifferee final : public TSourceMicro {
 public:
  explicit TSourceDifferee(TJoueurDiffere& module) : module_(module) {}

  bool Ouvrir() override;
  void Fermer() override;
  int Frequence() const override;
  bool Lire(std::vector<float>& echantillons) override;
  std::vector<TEntreeMicro> Entrees() override;
  void Choisir(const std::string& nom) override;
  bool Remplacee() const override;
  std::string Raison() const override;
  bool Prete() const override;
  bool RevenirChoisie() override;

  // Another capture from the same module (for a level meter beside the one listening); null
  // until it has loaded.
  std::unique_ptr<TSourceMicro> Nouvelle();

 private:
  bool Charger();

  TJoueurDiffere& module_;
  std::unique_ptr<TSourceMicro> source_;  // once the module has loaded
  TJoueurDiffere::TEtatModule etat_ = TJoueurDiffere::TEtatModule::PasCharge;
  std::string choisie_;
  std::string raison_;
};
