/*
 * Passes capture calls on to a source that the module makes once it can, and answers false, 0 or
 * an empty list until then. Only Ouvrir and Entrees try to obtain that source, through Charger, so
 * nothing arrives until one of them is called again after the module has loaded.
 */
#include "sound/source_differee.h"

bool TSourceDifferee::Charger() {
  if (source_ != nullptr) return true;
  source_ = module_.CreerSourceMicro(etat_, raison_);
  // A choice made before the source existed was only kept in choisie_; it is handed over here, or
  // it would be lost.
  if (source_ != nullptr) source_->Choisir(choisie_);
  return source_ != nullptr;
}

bool TSourceDifferee::Ouvrir() {
  return Charger() && source_->Ouvrir();
}

void TSourceDifferee::Fermer() {
  if (source_ != nullptr) source_->Fermer();
}

int TSourceDifferee::Frequence() const {
  return source_ != nullptr ? source_->Frequence() : 0;
}

bool TSourceDifferee::Lire(std::vector<float>& echantillons) {
  return source_ != nullptr && source_->Lire(echantillons);
}

std::vector<TEntreeMicro> TSourceDifferee::Entrees() {
  return Charger() ? source_->Entrees() : std::vector<TEntreeMicro>{};
}

void TSourceDifferee::Choisir(const std::string& nom) {
  choisie_ = nom;
  if (source_ != nullptr) source_->Choisir(nom);
}

bool TSourceDifferee::RevenirChoisie() {
  return source_ != nullptr && source_->RevenirChoisie();
}

bool TSourceDifferee::Prete() const {
  if (etat_ == TJoueurDiffere::TEtatModule::PasCharge) return false;
  // With the module settled but no source made, this is true, so that a caller goes on to Ouvrir.
  return source_ == nullptr || source_->Prete();
}

bool TSourceDifferee::Remplacee() const {
  return source_ != nullptr && source_->Remplacee();
}

std::string TSourceDifferee::Raison() const {
  return source_ != nullptr ? source_->Raison() : raison_;
}

std::unique_ptr<TSourceMicro> TSourceDifferee::Nouvelle() {
  // Local state and reason, so that a failure here leaves those of the main source untouched.
  TJoueurDiffere::TEtatModule etat{};
  std::string raison;
  return module_.CreerSourceMicro(etat, raison);
}
