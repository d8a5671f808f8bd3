#pragma once
// The SDL player from its module, loaded apart from the program so that start-up does not wait
// for the sound libraries.

#include <future>
#include <string>

#include "sound/joueur_notes.h"

class TDiagnosticSon;

class TJoueurDiffere final : public TJoueurNotes {
 public:
  // Starts loading the module in the background; call once the window is up. The module
  // reports to the diagnostic sink installed at this moment.
  void Precharger();

  // Waits for the module if it is still loading. If it cannot load, plays nothing and reports
  // TCauseSilence::ModuleAbsent with the loader's reason.
  void JouerNote(TNumeroNote note, TModeLecture mode,
                 const TPendantAttente& pendantAttente) override;

 private:
  struct TChargement {
    TJoueurNotes* Joueur;  // null when the module could not be loaded
    std::string Erreur;
  };
  static TChargement Charger(TDiagnosticSon* diagnostic);

  std::shared_future<TChargement> chargement_;
};
