#pragma once
// Listening to the guitar while an answer is expected: the capture device opened while the
// switch is on, looked for again when missing, and what it hears turned into notes.

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ecoute/detecteur_notes.h"
#include "ecoute/fabrique_detecteur.h"
#include "ecoute/source_micro.h"

enum class TEtatEcoute {
  Eteinte,        // the switch is off: no device open
  AucunMicro,     // on, and no capture device (or its code, or the detector's, still loading)
  EnPause,        // on, the device open, and no answer expected or the program sounding
  Ecoute,         // every note heard is an answer
  MicroMuet,      // on, the device open, and nothing but silence from it for DelaiMuet
  SansDetecteur,  // on, and the note detector cannot be had: nothing is listened to
};

class TEcouteGuitare {
 public:
  using THorloge = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr auto DelaiRecherche = std::chrono::seconds(2);
  static constexpr auto DelaiMuet = std::chrono::seconds(10);
  // A level below this (RMS, full scale at 1) is a muted input: a microphone in a quiet room, or
  // an instrument input with nothing plugged in, still hisses well above it.
  static constexpr float NiveauMuet = 1e-4f;  // -80 dB

  // The detector is asked for when the switch is first turned on, not before.
  TEcouteGuitare(TSourceMicro& source, TFabriqueDetecteur& detecteurs, THorloge horloge);
  ~TEcouteGuitare();

  void Allumer(bool allumee);
  // Another input was chosen: the device is opened again at once.
  void Rouvrir();
  // The neck's notes, when its tuning changes: heard from then on.
  void Accorder(TEtendueEcoute etendue);
  // Whether an answer is expected now (the fretboard is enabled).
  void Attendre(bool attendue) { attendue_ = attendue; }
  // The program's own sound: Suspendre and Reprendre around a note played to its end,
  // SuspendrePendant for one that sounds on in the background. What the device captured while
  // it sounded is withheld however late it is read: each block read is laid back in time from
  // the moment of reading, a sample per 1/Frequence.
  void Suspendre();
  void Reprendre();
  void SuspendrePendant(std::chrono::milliseconds duree);

  // Takes in what was captured; returns the notes to answer. Called every few milliseconds.
  std::vector<TNoteEntendue> Avancer();

  TEtatEcoute Etat() const;
  float Niveau() const { return niveau_; }
  // The last note heard while listening.
  const std::optional<TNoteEntendue>& Derniere() const { return derniere_; }
  // Whether the open device is the default one because the chosen one is absent.
  bool Remplacee() const { return detecteur_ != nullptr && source_.Remplacee(); }
  // Why there is no detector or no device, or the last one was lost.
  std::string Raison() const;

 private:
  using TInstant = std::chrono::steady_clock::time_point;
  // A span of the program's sound; open while Suspendre has not been matched.
  struct TSon {
    TInstant Debut;
    TInstant Fin;
  };

  void Fermer();
  bool Suspendue(TInstant instant) const;
  void Oublier(TInstant maintenant);
  std::vector<TNoteEntendue> Analyser(TInstant lecture);

  TSourceMicro& source_;
  TFabriqueDetecteur& detecteurs_;
  THorloge horloge_;
  std::unique_ptr<TDetecteurNotes> detecteur_;  // while the device is open
  TEtendueEcoute etendue_;
  bool allumee_ = false;
  bool attendue_ = false;
  int suspensions_ = 0;
  std::deque<TSon> sons_;
  std::chrono::steady_clock::time_point prochaineRecherche_{};
  // On the default input for want of the chosen one: when to look for the chosen one again.
  std::chrono::steady_clock::time_point prochainRetour_{};
  std::chrono::steady_clock::time_point dernierSon_{};  // the last block above NiveauMuet
  std::vector<float> capture_;
  float niveau_ = 0.0f;
  std::optional<TNoteEntendue> derniere_;
};
