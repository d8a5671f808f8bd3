#include "ecoute/ecoute_guitare.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {
// The program's sounds older than this are forgotten: the capture keeps no more than 2 s.
constexpr auto MemoireSons = std::chrono::seconds(10);
}  // namespace

TEcouteGuitare::TEcouteGuitare(TSourceMicro& source, TFabriqueDetecteur& detecteurs,
                               THorloge horloge)
    : source_(source), detecteurs_(detecteurs), horloge_(std::move(horloge)) {}

TEcouteGuitare::~TEcouteGuitare() {
  Fermer();
}

void TEcouteGuitare::Allumer(bool allumee) {
  if (allumee == allumee_) return;
  allumee_ = allumee;
  if (allumee_) detecteurs_.Demander();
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
  const TInstant maintenant = horloge_();
  Oublier(maintenant);
  if (suspensions_++ == 0) sons_.push_back({maintenant, TInstant::max()});
}

// The open span ends; a note played meanwhile in the background may have been marked after it.
void TEcouteGuitare::Reprendre() {
  if (suspensions_ == 0 || --suspensions_ > 0) return;
  const auto ouvert = std::find_if(sons_.rbegin(), sons_.rend(),
                                   [](const TSon& s) { return s.Fin == TInstant::max(); });
  if (ouvert != sons_.rend()) ouvert->Fin = horloge_();
  // Nothing is read while the program sounds to its end: that silence is not the input's.
  dernierSon_ = std::max(dernierSon_, horloge_());
}

// Clicks follow one another faster than their notes end: a sound that overlaps the last one
// lengthens it, so that the spans stay few however fast the user clicks.
void TEcouteGuitare::SuspendrePendant(std::chrono::milliseconds duree) {
  const TInstant maintenant = horloge_();
  Oublier(maintenant);
  if (!sons_.empty() && sons_.back().Fin != TInstant::max() && sons_.back().Fin >= maintenant) {
    sons_.back().Fin = std::max(sons_.back().Fin, maintenant + duree);
    return;
  }
  sons_.push_back({maintenant, maintenant + duree});
}

// Sounds long over can no longer be in what the capture hands over.
void TEcouteGuitare::Oublier(TInstant maintenant) {
  while (!sons_.empty() && sons_.front().Fin < maintenant - MemoireSons) sons_.pop_front();
}

bool TEcouteGuitare::Suspendue(TInstant instant) const {
  return std::any_of(sons_.begin(), sons_.end(),
                     [&](const TSon& s) { return s.Debut <= instant && instant < s.Fin; });
}

// The block read at `lecture`, cut where the program's sound began or ended: the detector is held
// over what was captured while it sounded, and counts its guard from the first sample after.
std::vector<TNoteEntendue> TEcouteGuitare::Analyser(TInstant lecture) {
  const std::size_t n = capture_.size();
  const std::chrono::duration<double> periode(1.0 / detecteur_->Frequence());
  const auto instant = [&](std::size_t i) {
    return lecture - std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         periode * static_cast<double>(n - i));
  };
  std::vector<std::size_t> coupures{0, n};
  for (const TSon& s : sons_) {
    for (const TInstant bord : {s.Debut, s.Fin}) {
      if (bord <= instant(0) || bord > lecture) continue;
      const double avant = std::chrono::duration<double>(bord - instant(0)) / periode;
      coupures.push_back(std::min(n, static_cast<std::size_t>(std::ceil(avant))));
    }
  }
  std::sort(coupures.begin(), coupures.end());
  std::vector<TNoteEntendue> notes;
  for (std::size_t k = 0; k + 1 < coupures.size(); ++k) {
    const std::size_t debut = coupures[k], fin = coupures[k + 1];
    if (debut == fin) continue;
    if (Suspendue(instant(debut)))
      detecteur_->Inhiber();
    else
      detecteur_->Liberer();
    for (const TNoteEntendue& note :
         detecteur_->Analyser(std::span(capture_).subspan(debut, fin - debut)))
      notes.push_back(note);
  }
  if (n > 0) niveau_ = detecteur_->Niveau();
  Oublier(lecture);
  return notes;
}

// A detector hears one range: a new one is made for the device already open.
void TEcouteGuitare::Accorder(TEtendueEcoute etendue) {
  if (etendue == etendue_) return;
  etendue_ = etendue;
  if (!detecteur_) return;
  detecteur_ = detecteurs_.Creer(source_.Frequence(), etendue_);
  if (!detecteur_) source_.Fermer();
}

std::vector<TNoteEntendue> TEcouteGuitare::Avancer() {
  if (!allumee_) return {};
  const auto maintenant = horloge_();
  if (!detecteur_) {
    if (maintenant < prochaineRecherche_) return {};
    // No device is opened before the detector's code is there, nor when it cannot be.
    if (detecteurs_.Etat() != TFabriqueDetecteur::TEtat::Prete) return {};
    if (!source_.Ouvrir()) {
      // Code still loading is tried again at the next call; a missing device after the delay.
      prochaineRecherche_ = source_.Prete() ? maintenant + DelaiRecherche : maintenant;
      return {};
    }
    detecteur_ = detecteurs_.Creer(source_.Frequence(), etendue_);
    if (!detecteur_) {
      source_.Fermer();
      return {};
    }
    dernierSon_ = maintenant;
    prochainRetour_ = maintenant + DelaiRecherche;
  }
  // On the default input for want of the chosen one: back to the chosen one once it is there.
  // The source opens it beside the default one, so that the state never reads "Aucun micro" in
  // between; a look under way is followed at each call until it ends.
  if (source_.Remplacee() && (maintenant >= prochainRetour_ || !source_.Prete())) {
    if (maintenant >= prochainRetour_) prochainRetour_ = maintenant + DelaiRecherche;
    if (source_.RevenirChoisie()) {
      detecteur_ = detecteurs_.Creer(source_.Frequence(), etendue_);
      if (!detecteur_) {
        source_.Fermer();
        return {};
      }
      dernierSon_ = maintenant;
    }
  }
  capture_.clear();
  if (!source_.Lire(capture_)) {
    // Lost: looked for again at the next delay.
    Fermer();
    prochaineRecherche_ = maintenant + DelaiRecherche;
    return {};
  }
  std::vector<TNoteEntendue> notes = Analyser(maintenant);
  if (!capture_.empty() && niveau_ >= NiveauMuet) dernierSon_ = maintenant;
  if (!attendue_) notes.clear();
  if (!notes.empty()) derniere_ = notes.back();
  return notes;
}

std::string TEcouteGuitare::Raison() const {
  if (allumee_ && detecteurs_.Etat() == TFabriqueDetecteur::TEtat::Absente)
    return detecteurs_.Raison();
  return source_.Raison();
}

TEtatEcoute TEcouteGuitare::Etat() const {
  if (!allumee_) return TEtatEcoute::Eteinte;
  if (detecteurs_.Etat() == TFabriqueDetecteur::TEtat::Absente) return TEtatEcoute::SansDetecteur;
  if (!detecteur_) return TEtatEcoute::AucunMicro;
  const auto maintenant = horloge_();
  // While the program sounds, it is the program's turn whatever the input gives.
  if (Suspendue(maintenant)) return TEtatEcoute::EnPause;
  if (maintenant - dernierSon_ >= DelaiMuet) return TEtatEcoute::MicroMuet;
  return attendue_ ? TEtatEcoute::Ecoute : TEtatEcoute::EnPause;
}
