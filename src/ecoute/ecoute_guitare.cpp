#include "ecoute/ecoute_guitare.h"

TEcouteGuitare::TEcouteGuitare(TSourceMicro& source, THorloge horloge)
    : source_(source), horloge_(std::move(horloge)) {}

TEcouteGuitare::~TEcouteGuitare() {
  Fermer();
}

void TEcouteGuitare::Allumer(bool allumee) {
  if (allumee == allumee_) return;
  allumee_ = allumee;
  if (!allumee_) Fermer();
  prochaineRecherche_ = {};
}

void TEcouteGuitare::Rouvrir() {
  Fermer();
  prochaineRecherche_ = {};
}

void TEcouteGuitare::Fermer() {
  if (detecteur_) source_.Fermer();
  detecteur_.reset();
  niveau_ = 0.0f;
}

void TEcouteGuitare::Suspendre() {
  ++suspensions_;
  if (detecteur_) detecteur_->Inhiber();
}

void TEcouteGuitare::Reprendre() {
  if (suspensions_ > 0) --suspensions_;
}

void TEcouteGuitare::SuspendrePendant(std::chrono::milliseconds duree) {
  finSuspension_ = std::max(finSuspension_, horloge_() + duree);
  if (detecteur_) detecteur_->Inhiber();
}

std::vector<TNoteEntendue> TEcouteGuitare::Avancer() {
  if (!allumee_) return {};
  const auto maintenant = horloge_();
  if (!detecteur_) {
    if (maintenant < prochaineRecherche_) return {};
    if (!source_.Ouvrir()) {
      // Code still loading is tried again at the next call; a missing device after the delay.
      prochaineRecherche_ = source_.Prete() ? maintenant + DelaiRecherche : maintenant;
      return {};
    }
    detecteur_ = CreerDetecteurNotes(source_.Frequence());
    dernierSon_ = maintenant;
  }
  capture_.clear();
  if (!source_.Lire(capture_)) {
    // Lost: looked for again at the next delay.
    Fermer();
    prochaineRecherche_ = maintenant + DelaiRecherche;
    return {};
  }
  // The detector counts its 150 ms guard from the end of the program's sound.
  const bool suspendue = suspensions_ > 0 || maintenant < finSuspension_;
  if (suspendue) {
    detecteur_->Inhiber();
  } else {
    detecteur_->Liberer();
  }
  std::vector<TNoteEntendue> notes = detecteur_->Analyser(capture_);
  if (!capture_.empty()) {
    niveau_ = detecteur_->Niveau();
    if (niveau_ >= NiveauMuet) dernierSon_ = maintenant;
  }
  if (!attendue_) notes.clear();
  if (!notes.empty()) derniere_ = notes.back();
  return notes;
}

TEtatEcoute TEcouteGuitare::Etat() const {
  if (!allumee_) return TEtatEcoute::Eteinte;
  if (!detecteur_) return TEtatEcoute::AucunMicro;
  const auto maintenant = horloge_();
  if (maintenant - dernierSon_ >= DelaiMuet) return TEtatEcoute::MicroMuet;
  const bool suspendue = suspensions_ > 0 || maintenant < finSuspension_;
  return attendue_ && !suspendue ? TEtatEcoute::Ecoute : TEtatEcoute::EnPause;
}
