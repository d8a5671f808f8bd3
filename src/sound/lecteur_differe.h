#pragma once
// The SDL player from its module, loaded apart from the program so that start-up does not wait
// for the sound libraries.

#include <future>
#include <memory>
#include <string>

#include "ecoute/source_micro.h"
#include "sound/joueur_notes.h"
#include "sound/module_lecteur.h"

class TJoueurDiffere final : public TJoueurNotes {
 public:
  // Starts loading the module in the background; call once the window is up. The module
  // reports to the diagnostic sink installed at this moment.
  void Precharger();

  // Waits for the module if it is still loading. If it cannot load, plays nothing and reports
  // TCauseSilence::ModuleAbsent with the loader's reason.
  void JouerNote(TNumeroNote note, TModeLecture mode,
                 const TPendantAttente& pendantAttente) override;
  // Nothing sounds before the module has loaded: nothing to halt.
  void Arreter() override;

  enum class TEtatModule { PasCharge, Charge, Absent };
  // A new capture from the module once it has loaded, without waiting for it; the reason in
  // `erreur` when there is none.
  std::unique_ptr<TSourceMicro> CreerSourceMicro(TEtatModule& etat, std::string& erreur);

 private:
  struct TChargement {
    TJoueurNotes* Joueur;  // null when the module could not be loaded
    TSourceMicroModule CreerSource;
    std::string Erreur;
  };
  static TChargement Charger(TDiagnosticSon* diagnostic);

  std::shared_future<TChargement> chargement_;
};
