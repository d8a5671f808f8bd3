// PulseAudio (or PipeWire's PulseAudio server) spoken to directly: each note is handed to the
// server whole when it starts, so nothing has to be written in time while it sounds, however busy
// the machine. Cutting a note flushes what the server still holds of it.
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>

#include "sound/peripherique.h"
#include "sound/sortie_audio.h"

using Horloge = std::chrono::steady_clock;

namespace {
constexpr pa_sample_spec Format{PA_SAMPLE_S16NE, FrequenceSortie, 1};
// The latency asked of the server between what it holds and the speakers: a click is heard
// this soon after its note is written, even though the whole note is written at once.
constexpr pa_usec_t LatenceDemandee = 8000;
// Connecting to a server that accepts the socket but never answers (frozen) must not hold a
// click for long.
constexpr pa_usec_t DelaiConnexion = 1'000'000;
// A server that has not answered a timing request for this long is frozen, not merely late.
constexpr auto DelaiReponse = std::chrono::milliseconds(500);

class TPeripheriquePulse final : public TPeripherique {
 public:
  TPeripheriquePulse() : boucle_(pa_threaded_mainloop_new()) {}

  ~TPeripheriquePulse() override {
    if (boucle_ == nullptr) return;
    pa_threaded_mainloop_lock(boucle_);
    Abandonner(drain_);
    Abandonner(demandeTemps_);
    if (flux_ != nullptr) {
      pa_stream_disconnect(flux_);
      pa_stream_unref(flux_);
    }
    if (contexte_ != nullptr) {
      pa_context_disconnect(contexte_);
      pa_context_unref(contexte_);
    }
    pa_threaded_mainloop_unlock(boucle_);
    pa_threaded_mainloop_stop(boucle_);
    pa_threaded_mainloop_free(boucle_);
  }

  bool Ouvrir(std::string& erreur) {
    if (boucle_ == nullptr) return Echec(erreur, "cannot create a PulseAudio main loop");
    contexte_ = pa_context_new(pa_threaded_mainloop_get_api(boucle_), "Velmora");
    if (contexte_ == nullptr) return Echec(erreur, "cannot create a PulseAudio context");
    pa_context_set_state_callback(contexte_, &ContexteChange, this);
    if (pa_context_connect(contexte_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        pa_threaded_mainloop_start(boucle_) < 0) {
      return Echec(erreur, pa_strerror(pa_context_errno(contexte_)));
    }
    pa_threaded_mainloop_lock(boucle_);
    const bool ouvert = OuvrirFlux(erreur);
    pa_threaded_mainloop_unlock(boucle_);
    return ouvert;
  }

  bool Demarrer(const TSonPcm& son) override {
    pa_threaded_mainloop_lock(boucle_);
    const bool demarre = !perdu_ && DemarrerVerrouille(son);
    pa_threaded_mainloop_unlock(boucle_);
    return demarre;
  }

  // What the server holds goes, and the note is over now.
  void Arreter() override {
    pa_threaded_mainloop_lock(boucle_);
    if (!perdu_) {
      Abandonner(drain_);
      Abandonner(pa_stream_flush(flux_, nullptr, nullptr));
      reste_.clear();
      finAuPlusTot_ = Horloge::now();
    }
    pa_threaded_mainloop_unlock(boucle_);
  }

  // A note lasts at least its length, whatever the server says: a drain reported before the
  // note was heard must not let the next note flush what is left of it.
  bool EnCours() override {
    pa_threaded_mainloop_lock(boucle_);
    const bool enCours =
        !perdu_ && (!reste_.empty() || Horloge::now() < finAuPlusTot_ ||
                    (drain_ != nullptr && pa_operation_get_state(drain_) == PA_OPERATION_RUNNING));
    pa_threaded_mainloop_unlock(boucle_);
    return enCours;
  }

  bool Perdu() override { return perdu_; }

  // Alive while each timing request is answered within DelaiReponse; a request is sent whenever
  // the last one has been answered, so polling keeps one in flight.
  bool Repond() override {
    pa_threaded_mainloop_lock(boucle_);
    const Horloge::time_point maintenant = Horloge::now();
    if (demandeTemps_ == nullptr || pa_operation_get_state(demandeTemps_) != PA_OPERATION_RUNNING) {
      Abandonner(demandeTemps_);
      demandeTemps_ = pa_stream_update_timing_info(flux_, &TempsRecu, this);
      demandeEnvoyee_ = maintenant;
    }
    const bool repond = !perdu_ && (maintenant - derniereReponse_ < DelaiReponse ||
                                    maintenant - demandeEnvoyee_ < DelaiReponse);
    pa_threaded_mainloop_unlock(boucle_);
    return repond;
  }

 private:
  static bool Echec(std::string& erreur, std::string raison) {
    erreur = "PulseAudio: " + std::move(raison);
    return false;
  }

  // Waits, the loop locked, until `pret` holds or the connection fails; false on failure.
  template <typename Pret>
  bool AttendreEtat(Pret pret, std::string& erreur) {
    bool expire = false;
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(boucle_);
    pa_time_event* minuterie = api->time_new(
        api, pa_timeval_add(pa_gettimeofday(&delai_), DelaiConnexion),
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* donnees) {
          auto* self = static_cast<TPeripheriquePulse*>(donnees);
          self->expire_ = true;
          pa_threaded_mainloop_signal(self->boucle_, 0);
        },
        this);
    expire_ = false;
    for (;;) {
      if (pret()) break;
      if (perdu_ || expire_) {
        expire = true;
        break;
      }
      pa_threaded_mainloop_wait(boucle_);
    }
    api->time_free(minuterie);
    if (!expire) return true;
    const int code = pa_context_errno(contexte_);
    return Echec(erreur, perdu_ && code != 0 ? pa_strerror(code) : "the server did not answer");
  }

  bool OuvrirFlux(std::string& erreur) {
    if (!AttendreEtat([&] { return pa_context_get_state(contexte_) == PA_CONTEXT_READY; },
                      erreur)) {
      return false;
    }
    flux_ = pa_stream_new(contexte_, "Note", &Format, nullptr);
    if (flux_ == nullptr) return Echec(erreur, pa_strerror(pa_context_errno(contexte_)));
    pa_stream_set_state_callback(flux_, &FluxChange, this);
    pa_stream_set_write_callback(flux_, &EcrireReste, this);
    // A small target keeps the server's latency low; the buffer may still hold far more
    // (maxlength at its largest), which is where each note goes whole.
    pa_buffer_attr attributs;
    attributs.maxlength = static_cast<std::uint32_t>(-1);
    attributs.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(LatenceDemandee, &Format));
    attributs.prebuf = static_cast<std::uint32_t>(-1);
    attributs.minreq = static_cast<std::uint32_t>(-1);
    attributs.fragsize = static_cast<std::uint32_t>(-1);
    if (pa_stream_connect_playback(flux_, nullptr, &attributs, PA_STREAM_ADJUST_LATENCY, nullptr,
                                   nullptr) < 0) {
      return Echec(erreur, pa_strerror(pa_context_errno(contexte_)));
    }
    if (!AttendreEtat([&] { return pa_stream_get_state(flux_) == PA_STREAM_READY; }, erreur)) {
      return false;
    }
    const pa_buffer_attr* obtenus = pa_stream_get_buffer_attr(flux_);
    capacite_ = obtenus != nullptr ? obtenus->maxlength : 0;
    return true;
  }

  bool DemarrerVerrouille(const TSonPcm& son) {
    Abandonner(drain_);
    // What the server still holds of the note sounding goes; the new note follows the frames
    // already on their way to the speakers.
    Abandonner(pa_stream_flush(flux_, nullptr, nullptr));
    const auto* octets = reinterpret_cast<const std::uint8_t*>(son.Echantillons.data());
    const std::size_t taille = son.Echantillons.size() * sizeof(std::int16_t);
    // Only a note longer than the server's largest buffer (tens of seconds) is written in parts.
    const std::size_t maintenant = std::min<std::size_t>(taille, capacite_);
    if (pa_stream_write(flux_, octets, maintenant, nullptr, 0, PA_SEEK_RELATIVE) < 0) return false;
    finAuPlusTot_ = Horloge::now() +
                    std::chrono::duration_cast<Horloge::duration>(std::chrono::duration<double>(
                        static_cast<double>(son.Echantillons.size()) / FrequenceSortie));
    reste_.assign(octets + maintenant, octets + taille);
    if (reste_.empty()) Drainer();
    return true;
  }

  // Starts the note at once, however short, and asks to be told when it has been played.
  void Drainer() {
    drain_ = pa_stream_drain(flux_, &Draine, this);
    Abandonner(pa_stream_trigger(flux_, nullptr, nullptr));
  }

  static void Abandonner(pa_operation*& operation) {
    if (operation == nullptr) return;
    pa_operation_cancel(operation);
    pa_operation_unref(operation);
    operation = nullptr;
  }
  static void Abandonner(pa_operation*&& operation) { Abandonner(operation); }

  static void EcrireReste(pa_stream* flux, std::size_t demande, void* donnees) {
    auto* self = static_cast<TPeripheriquePulse*>(donnees);
    if (self->reste_.empty()) return;
    const std::size_t n = std::min(demande, self->reste_.size());
    pa_stream_write(flux, self->reste_.data(), n, nullptr, 0, PA_SEEK_RELATIVE);
    self->reste_.erase(self->reste_.begin(), self->reste_.begin() + static_cast<long>(n));
    if (self->reste_.empty()) self->Drainer();
  }

  static void TempsRecu(pa_stream*, int succes, void* donnees) {
    if (succes != 0) static_cast<TPeripheriquePulse*>(donnees)->derniereReponse_ = Horloge::now();
  }

  static void Draine(pa_stream*, int, void* donnees) {
    pa_threaded_mainloop_signal(static_cast<TPeripheriquePulse*>(donnees)->boucle_, 0);
    NotifierFinSon();
  }

  void Perte() {
    perdu_ = true;
    pa_threaded_mainloop_signal(boucle_, 0);
    NotifierFinSon();
  }

  static void ContexteChange(pa_context* contexte, void* donnees) {
    const pa_context_state_t etat = pa_context_get_state(contexte);
    auto* self = static_cast<TPeripheriquePulse*>(donnees);
    if (etat == PA_CONTEXT_FAILED || etat == PA_CONTEXT_TERMINATED) self->Perte();
    pa_threaded_mainloop_signal(self->boucle_, 0);
  }

  static void FluxChange(pa_stream* flux, void* donnees) {
    const pa_stream_state_t etat = pa_stream_get_state(flux);
    auto* self = static_cast<TPeripheriquePulse*>(donnees);
    if (etat == PA_STREAM_FAILED || etat == PA_STREAM_TERMINATED) self->Perte();
    pa_threaded_mainloop_signal(self->boucle_, 0);
  }

  pa_threaded_mainloop* boucle_;
  pa_context* contexte_ = nullptr;
  pa_stream* flux_ = nullptr;
  pa_operation* drain_ = nullptr;
  pa_operation* demandeTemps_ = nullptr;
  Horloge::time_point demandeEnvoyee_, derniereReponse_;
  // The note written last cannot have been played before then.
  Horloge::time_point finAuPlusTot_;
  std::vector<std::uint8_t> reste_;
  std::size_t capacite_ = 0;
  std::atomic<bool> perdu_{false};
  std::atomic<bool> expire_{false};
  timeval delai_{};
};
}  // namespace

std::unique_ptr<TPeripherique> OuvrirPeripheriquePulse(std::string& erreur) {
  auto peripherique = std::make_unique<TPeripheriquePulse>();
  if (!peripherique->Ouvrir(erreur)) return nullptr;
  return peripherique;
}
