#pragma once
// One connection to the PulseAudio server (or PipeWire's) on a libpulse thread of its own, and
// waiting for it with a bound: a server that accepts the socket and never answers must not hold
// the caller for long.

#include <pulse/pulseaudio.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

class TConnexionPulse {
 public:
  static constexpr auto DelaiReponse = std::chrono::milliseconds(1000);

  TConnexionPulse();
  // Any stream of the connection must be gone before.
  ~TConnexionPulse();
  TConnexionPulse(const TConnexionPulse&) = delete;
  TConnexionPulse& operator=(const TConnexionPulse&) = delete;

  // Connects to the desktop's server, never starting one. False with the reason in `erreur`.
  bool Connecter(std::string& erreur);

  // Held while the connection's objects are touched from outside its thread.
  class TVerrou {
   public:
    explicit TVerrou(const TConnexionPulse& connexion) : boucle_(connexion.boucle_) {
      pa_threaded_mainloop_lock(boucle_);
    }
    ~TVerrou() { pa_threaded_mainloop_unlock(boucle_); }
    TVerrou(const TVerrou&) = delete;
    TVerrou& operator=(const TVerrou&) = delete;

   private:
    pa_threaded_mainloop* boucle_;
  };

  // Locked: waits until `pret` holds, the connection is lost or DelaiReponse has passed; false
  // with the reason in `erreur` unless `pret` held. Callbacks wake it through Reveiller.
  bool Attendre(const std::function<bool()>& pret, std::string& erreur);
  // Locked: waits for an operation to end, then releases it.
  bool Terminer(pa_operation* operation, std::string& erreur);
  void Reveiller() const { pa_threaded_mainloop_signal(boucle_, 0); }

  pa_context* Contexte() const { return contexte_; }
  // The server went away or refused the connection.
  bool Perdue() const { return perdue_; }

 private:
  static void ContexteChange(pa_context* contexte, void* donnees);

  pa_threaded_mainloop* boucle_;
  pa_context* contexte_ = nullptr;
  bool demarree_ = false;
  std::atomic<bool> perdue_{false};
  std::atomic<bool> expire_{false};
};
