/*
 * Connects to the PulseAudio server and turns its asynchronous replies into waits with a deadline.
 * The library's loop runs on its own thread; callbacks there record a lost connection or an
 * expired delay, then wake the waiting thread, which checks its condition again. Connecter comes
 * first, and later waits need the loop's lock held by the caller.
 */
#include "sound/connexion_pulse.h"

TConnexionPulse::TConnexionPulse() : boucle_(pa_threaded_mainloop_new()) {}

TConnexionPulse::~TConnexionPulse() {
  if (boucle_ == nullptr) return;
  if (contexte_ != nullptr) {
    {
      // The loop thread may still be using the context, hence the lock. It is released before the
      // stop below, which joins that thread and would deadlock otherwise.
      TVerrou verrou(*this);
      // Disconnecting changes the state, which would call back into an object being destroyed.
      pa_context_set_state_callback(contexte_, nullptr, nullptr);
      pa_context_disconnect(contexte_);
      pa_context_unref(contexte_);
    }
  }
  if (demarree_) pa_threaded_mainloop_stop(boucle_);
  pa_threaded_mainloop_free(boucle_);
}

bool TConnexionPulse::Connecter(std::string& erreur) {
  if (boucle_ == nullptr) {
    erreur = "PulseAudio: cannot create a main loop";
    return false;
  }
  contexte_ = pa_context_new(pa_threaded_mainloop_get_api(boucle_), "Velmora");
  if (contexte_ == nullptr) {
    erreur = "PulseAudio: cannot create a context";
    return false;
  }
  pa_context_set_state_callback(contexte_, &ContexteChange, this);
  // No lock is needed yet, as the loop thread has not started. The flag makes a missing server an
  // error instead of launching one. After a failure the context is left for the destructor.
  if (pa_context_connect(contexte_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    erreur = std::string("PulseAudio: ") + pa_strerror(pa_context_errno(contexte_));
    return false;
  }
  if (pa_threaded_mainloop_start(boucle_) < 0) {
    erreur = "PulseAudio: cannot start the main loop";
    return false;
  }
  demarree_ = true;
  TVerrou verrou(*this);
  return Attendre([this] { return pa_context_get_state(contexte_) == PA_CONTEXT_READY; }, erreur);
}

bool TConnexionPulse::Attendre(const std::function<bool()>& pret, std::string& erreur) {
  pa_mainloop_api* api = pa_threaded_mainloop_get_api(boucle_);
  timeval echeance{};
  pa_timeval_add(pa_gettimeofday(&echeance), std::chrono::microseconds(DelaiReponse).count());
  // Only the delay is reset: once perdue_ is set, later waits no longer block.
  expire_ = false;
  pa_time_event* minuterie = api->time_new(
      api, &echeance,
      [](pa_mainloop_api*, pa_time_event*, const timeval*, void* donnees) {
        auto* self = static_cast<TConnexionPulse*>(donnees);
        self->expire_ = true;
        self->Reveiller();
      },
      this);
  // The condition is tested first, so a reply already there counts even if the connection is lost.
  bool ok = false;
  while (!(ok = pret()) && !perdue_ && !expire_) pa_threaded_mainloop_wait(boucle_);
  api->time_free(minuterie);
  if (ok) return true;
  const int code = pa_context_errno(contexte_);
  erreur = std::string("PulseAudio: ") +
           (perdue_ && code != 0 ? pa_strerror(code) : "the server did not answer");
  return false;
}

bool TConnexionPulse::Terminer(pa_operation* operation, std::string& erreur) {
  if (operation == nullptr) {
    erreur = std::string("PulseAudio: ") + pa_strerror(pa_context_errno(contexte_));
    return false;
  }
  const bool fini = Attendre(
      [operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; }, erreur);
  // Cancelling keeps a late reply from calling back into data the caller may have released. The
  // reference is dropped either way.
  if (!fini) pa_operation_cancel(operation);
  pa_operation_unref(operation);
  return fini;
}

void TConnexionPulse::ContexteChange(pa_context* contexte, void* donnees) {
  auto* self = static_cast<TConnexionPulse*>(donnees);
  const pa_context_state_t etat = pa_context_get_state(contexte);
  if (etat == PA_CONTEXT_FAILED || etat == PA_CONTEXT_TERMINATED) self->perdue_ = true;
  self->Reveiller();
}
