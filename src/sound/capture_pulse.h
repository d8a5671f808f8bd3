#pragma once
// One record stream from the sound server, opened whole on whichever thread asks: the source
// opens it in the background and hands it over once it is ready, so that a server that accepts
// the socket and never answers holds no one but that thread.

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ecoute/source_micro.h"
#include "sound/connexion_pulse.h"

class TCapturePulse {
 public:
  // The input named `choisie`; when it is absent or none is named and `repli` holds, the
  // server's default one. Null with the reason in `raison`. Waits on the server.
  static std::unique_ptr<TCapturePulse> Ouvrir(const std::string& choisie, bool repli,
                                               std::string& raison);
  ~TCapturePulse();
  TCapturePulse(const TCapturePulse&) = delete;
  TCapturePulse& operator=(const TCapturePulse&) = delete;

  int Frequence() const { return frequence_; }
  // The default input, open for want of the chosen one.
  bool Remplacee() const { return remplacee_; }
  // Appends what arrived since the last call; false once the stream is lost, the reason in
  // `raison`. Never waits on the server.
  bool Lire(std::vector<float>& echantillons, std::string& raison);

 private:
  using THorloge = std::chrono::steady_clock;

  TCapturePulse() = default;
  bool Connecter(const std::string& nom, std::uint32_t frequenceEntree, std::string& raison);
  void SuivreDefaut(const std::string& nom);
  void LibererFlux();
  static void ServeurChange(pa_context* contexte, pa_subscription_event_type_t, std::uint32_t,
                            void* donnees);
  static void DefautLu(pa_context*, const pa_server_info* info, void* donnees);
  static void FluxChange(pa_stream* flux, void* donnees);
  static void Recevoir(pa_stream* flux, std::size_t, void* donnees);

  std::unique_ptr<TConnexionPulse> connexion_;
  pa_stream* flux_ = nullptr;
  int frequence_ = 0;
  bool remplacee_ = false;
  std::mutex mutex_;
  std::vector<float> recus_;
  std::size_t reserveMax_ = 0;
  bool perdu_ = false;
  THorloge::time_point dernierRecu_;  // the last fragment, or the opening
  std::string ouverte_;               // the default input open, followed
  bool defautChange_ = false;         // it is no longer the default
};

// Every input of the server, outputs' monitors left out, the default marked; empty without a
// server. Waits on the server.
std::vector<TEntreeMicro> EntreesPulse();
