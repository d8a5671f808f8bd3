#pragma once
// The SDL player from its module, loaded apart from the program so that start-up does not wait
// for the sound libraries.

#include <future>

#include "sound/joueur_notes.h"

class TJoueurDiffere final : public TJoueurNotes {
 public:
  // Starts loading the module in the background; call once the window is up.
  void Precharger();

  // Waits for the module if it is still loading; plays nothing if it cannot load.
  void JouerNote(TNumeroNote note, TModeLecture mode,
                 const TPendantAttente& pendantAttente) override;

 private:
  // Null when the module could not be loaded.
  std::shared_future<TJoueurNotes*> chargement_;
};
