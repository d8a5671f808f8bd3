#pragma once
// Where the listening gets its note detector: aubio linked in (tests, tools), or the program's
// detector module, loaded in the background on first use.

#include <memory>
#include <string>

#include "ecoute/detecteur_notes.h"

class TFabriqueDetecteur {
 public:
  enum class TEtat {
    EnCours,  // the detector's code is not there yet: ask again soon
    Prete,
    Absente,  // it cannot be had (Raison says why)
  };

  virtual ~TFabriqueDetecteur() = default;

  // The detector is wanted: its code is fetched if it is not there yet.
  virtual void Demander() {}
  virtual TEtat Etat() const = 0;
  // A detector for a stream at `frequence` Hz answering the notes of `etendue`; null unless
  // Etat() is Prete.
  virtual std::unique_ptr<TDetecteurNotes> Creer(int frequence, TEtendueEcoute etendue) = 0;
  // Why the detector cannot be had, for a developer.
  virtual std::string Raison() const { return {}; }
};

// The aubio detector linked into the executable (velmora_detecteur): always ready.
TFabriqueDetecteur& DetecteurLie();

// None yet: what a window listens with until it is given its detector. Never ready, so that
// nothing is opened and nothing claims the detector is missing.
class TDetecteurEnAttente final : public TFabriqueDetecteur {
 public:
  TEtat Etat() const override { return TEtat::EnCours; }
  std::unique_ptr<TDetecteurNotes> Creer(int, TEtendueEcoute) override { return nullptr; }
};
