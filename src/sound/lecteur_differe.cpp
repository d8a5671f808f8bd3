#include "sound/lecteur_differe.h"

#include "modules/module.h"
#include "sound/diagnostic_son.h"
#include "sound/module_lecteur.h"

TJoueurDiffere::TChargement TJoueurDiffere::Charger(TDiagnosticSon* diagnostic) {
  std::string erreur;
  // Never closed: the module's own exit handler closes the audio device.
  const auto entree = reinterpret_cast<TJoueurNotesModule>(
      EntreeModule(VELMORA_MODULE_LECTEUR, VELMORA_SYMBOLE_JOUEUR_NOTES, erreur));
  if (entree == nullptr) return {nullptr, nullptr, erreur};
  // In the same module, which is open now.
  const auto creerSource = reinterpret_cast<TSourceMicroModule>(
      EntreeModule(VELMORA_MODULE_LECTEUR, VELMORA_SYMBOLE_SOURCE_MICRO, erreur));
  return {entree(diagnostic), creerSource, {}};
}

void TJoueurDiffere::Precharger() {
  if (chargement_.valid()) return;
  // In the background when a thread can be had; otherwise at the first note.
  chargement_ =
      std::async(std::launch::async | std::launch::deferred, &Charger, DiagnosticSon()).share();
}

void TJoueurDiffere::JouerNote(TNumeroNote note, TModeLecture mode,
                               const TPendantAttente& pendantAttente) {
  if (!EstNote(note)) return;
  Precharger();
  const TChargement& chargement = chargement_.get();
  if (chargement.Joueur != nullptr) {
    chargement.Joueur->JouerNote(note, mode, pendantAttente);
  } else {
    SignalerSilence(TCauseSilence::ModuleAbsent, chargement.Erreur);
  }
}

void TJoueurDiffere::Arreter() {
  if (!chargement_.valid() ||
      chargement_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return;
  if (TJoueurNotes* joueur = chargement_.get().Joueur) joueur->Arreter();
}

std::unique_ptr<TSourceMicro> TJoueurDiffere::CreerSourceMicro(TEtatModule& etat,
                                                               std::string& erreur) {
  // Not loaded before the window is up, nor waited for on the window's thread.
  if (!chargement_.valid() ||
      chargement_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
    etat = TEtatModule::PasCharge;
    erreur = "the capture module is still loading";
    return nullptr;
  }
  const TChargement& chargement = chargement_.get();
  if (chargement.CreerSource == nullptr) {
    etat = TEtatModule::Absent;
    erreur = chargement.Erreur.empty() ? "the module has no capture" : chargement.Erreur;
    return nullptr;
  }
  etat = TEtatModule::Charge;
  return std::unique_ptr<TSourceMicro>(chargement.CreerSource());
}
