/*
 * Loads the note detector's module once, when both Permettre and Demander have been called, in
 * either order. Both go through Lancer, whose shared future ends up holding the entry point or the
 * error. Etat polls that future, and Creer and Raison check Etat before they read it.
 */
#include "ecoute/detecteur_differe.h"

#include <chrono>

#include "modules/module.h"

TDetecteurDiffere::~TDetecteurDiffere() {
  if (chargement_.valid()) chargement_.wait();
}

TDetecteurDiffere::TChargement TDetecteurDiffere::Charger() {
  std::string erreur;
  const auto creer = reinterpret_cast<TDetecteurNotesModule>(
      EntreeModule(VELMORA_MODULE_DETECTEUR, VELMORA_SYMBOLE_DETECTEUR_NOTES, erreur));
  return {creer, erreur};
}

void TDetecteurDiffere::Lancer() {
  // A valid future also marks a load that has failed, so it is not tried again.
  if (chargement_.valid() || !permis_ || !demande_) return;
  // In the background when a thread can be had, so that the window goes on meanwhile.
  chargement_ = std::async(std::launch::async | std::launch::deferred, &Charger).share();
}

void TDetecteurDiffere::Permettre() {
  permis_ = true;
  Lancer();
}

void TDetecteurDiffere::Demander() {
  demande_ = true;
  Lancer();
}

TFabriqueDetecteur::TEtat TDetecteurDiffere::Etat() const {
  if (!chargement_.valid() ||
      chargement_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
    return TEtat::EnCours;
  // A deferred load is no timeout: get then runs Charger in the calling thread, which blocks until
  // it ends.
  return chargement_.get().Creer != nullptr ? TEtat::Prete : TEtat::Absente;
}

std::unique_ptr<TDetecteurNotes> TDetecteurDiffere::Creer(int frequence, TEtendueEcoute etendue) {
  if (Etat() != TEtat::Prete) return nullptr;
  return std::unique_ptr<TDetecteurNotes>(
      chargement_.get().Creer(frequence, etendue.Grave, etendue.Aigue));
}

std::string TDetecteurDiffere::Raison() const {
  if (Etat() != TEtat::Absente) return {};
  return chargement_.get().Erreur;
}
