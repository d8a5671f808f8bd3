#include "sound/lecteur_differe.h"

#include <dlfcn.h>

#include <filesystem>

#include "sound/diagnostic_son.h"
#include "sound/module_lecteur.h"

namespace fs = std::filesystem;

// Only where the program's own tree puts it, relative to the executable: a module found anywhere
// else would run code from outside the installation in the user's session.
TJoueurDiffere::TChargement TJoueurDiffere::Charger(TDiagnosticSon* diagnostic) {
  std::error_code erreur;
  const fs::path executable = fs::read_symlink("/proc/self/exe", erreur);
  if (erreur) return {nullptr, nullptr, "cannot find the executable: " + erreur.message()};
  const fs::path chemin = executable.parent_path() / VELMORA_MODULE_DEPUIS_EXECUTABLE;
  // Never closed: the module's own exit handler closes the audio device.
  void* module = dlopen(chemin.c_str(), RTLD_NOW | RTLD_LOCAL);
  const auto entree =
      module != nullptr
          ? reinterpret_cast<TJoueurNotesModule>(dlsym(module, VELMORA_SYMBOLE_JOUEUR_NOTES))
          : nullptr;
  if (entree == nullptr) {
    const char* raison = dlerror();
    return {nullptr, nullptr, raison != nullptr ? raison : chemin.string()};
  }
  const auto creerSource =
      reinterpret_cast<TSourceMicroModule>(dlsym(module, VELMORA_SYMBOLE_SOURCE_MICRO));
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
