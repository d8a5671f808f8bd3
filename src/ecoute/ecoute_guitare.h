#pragma once
// Listening to the guitar while an answer is expected: the capture device opened while the
// switch is on, looked for again when missing, and what it hears turned into notes.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ecoute/detecteur_notes.h"
#include "ecoute/source_micro.h"

enum class TEtatEcoute {
  Eteinte,     // the switch is off: no device open
  AucunMicro,  // on, and no capture device
  EnPause,     // on, the device open, and no answer expected or the program sounding
  Ecoute,      // every note heard is an answer
};

class TEcouteGuitare {
 public:
  using THorloge = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr auto DelaiRecherche = std::chrono::seconds(2);

  TEcouteGuitare(TSourceMicro& source, THorloge horloge);
  ~TEcouteGuitare();

  void Allumer(bool allumee);
  // Whether an answer is expected now (the fretboard is enabled).
  void Attendre(bool attendue) { attendue_ = attendue; }
  // The program's own sound: Suspendre and Reprendre around a note played to its end,
  // SuspendrePendant for one that sounds on in the background.
  void Suspendre();
  void Reprendre();
  void SuspendrePendant(std::chrono::milliseconds duree);

  // Takes in what was captured; returns the notes to answer. Called every few milliseconds.
  std::vector<TNoteEntendue> Avancer();

  TEtatEcoute Etat() const;
  float Niveau() const { return niveau_; }
  // The last note heard while listening.
  const std::optional<TNoteEntendue>& Derniere() const { return derniere_; }

 private:
  void Fermer();

  TSourceMicro& source_;
  THorloge horloge_;
  std::unique_ptr<TDetecteurNotes> detecteur_;  // while the device is open
  bool allumee_ = false;
  bool attendue_ = false;
  int suspensions_ = 0;
  std::chrono::steady_clock::time_point finSuspension_{};
  std::chrono::steady_clock::time_point prochaineRecherche_{};
  std::vector<float> capture_;
  float niveau_ = 0.0f;
  std::optional<TNoteEntendue> derniere_;
};
