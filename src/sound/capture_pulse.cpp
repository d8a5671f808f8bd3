// Capture from the sound server: the chosen input or the default one, mono float at the input's
// own rate, in fragments of at most 10 ms so that a pluck reaches the detector promptly.
#include "sound/capture_pulse.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {
constexpr double DureeFragment = 0.010;  // s
// What the caller has not read after this long is dropped, oldest first: a window stalled for
// seconds must not make the detector judge stale playing.
constexpr double DureeReserveMax = 2.0;  // s
// A stream sends a fragment every 10 ms, silence included; none for this long is a server that
// stopped answering (frozen), which keeps its socket open and so is never reported lost.
constexpr auto DelaiSansFragment = std::chrono::seconds(2);

struct TInfoSource {
  std::string Nom;
  std::string Description;
  std::uint32_t Frequence = 0;
  bool Moniteur = false;
};

// Locked: the server's default input, or nullopt (the reason in `erreur`).
std::optional<std::string> SourceParDefaut(TConnexionPulse& connexion, std::string& erreur) {
  struct TAttente {
    TConnexionPulse* Connexion;
    std::string Nom;
  } attente{&connexion, {}};
  pa_operation* operation = pa_context_get_server_info(
      connexion.Contexte(),
      [](pa_context*, const pa_server_info* info, void* donnees) {
        auto* a = static_cast<TAttente*>(donnees);
        if (info != nullptr && info->default_source_name != nullptr) {
          a->Nom = info->default_source_name;
        }
        a->Connexion->Reveiller();
      },
      &attente);
  if (!connexion.Terminer(operation, erreur)) return std::nullopt;
  if (attente.Nom.empty()) {
    erreur = "PulseAudio: the server has no default input";
    return std::nullopt;
  }
  return attente.Nom;
}

// Locked: every input of the server, monitors included.
bool ListerSources(TConnexionPulse& connexion, std::vector<TInfoSource>& sources,
                   std::string& erreur) {
  struct TAttente {
    TConnexionPulse* Connexion;
    std::vector<TInfoSource>* Sources;
  } attente{&connexion, &sources};
  pa_operation* operation = pa_context_get_source_info_list(
      connexion.Contexte(),
      [](pa_context*, const pa_source_info* info, int fin, void* donnees) {
        auto* a = static_cast<TAttente*>(donnees);
        if (fin == 0 && info != nullptr) {
          a->Sources->push_back({info->name != nullptr ? info->name : "",
                                 info->description != nullptr ? info->description : "",
                                 info->sample_spec.rate,
                                 info->monitor_of_sink != PA_INVALID_INDEX});
        }
        a->Connexion->Reveiller();
      },
      &attente);
  return connexion.Terminer(operation, erreur);
}

const TInfoSource* Trouver(const std::vector<TInfoSource>& sources, const std::string& nom) {
  if (nom.empty()) return nullptr;
  const auto i = std::find_if(sources.begin(), sources.end(),
                              [&](const TInfoSource& s) { return s.Nom == nom; });
  return i != sources.end() ? &*i : nullptr;
}
}  // namespace

std::unique_ptr<TCapturePulse> TCapturePulse::Ouvrir(const std::string& choisie, bool repli,
                                                     std::string& raison) {
  std::unique_ptr<TCapturePulse> capture(new TCapturePulse);
  capture->connexion_ = std::make_unique<TConnexionPulse>();
  if (!capture->connexion_->Connecter(raison)) return nullptr;
  TConnexionPulse::TVerrou verrou(*capture->connexion_);
  std::vector<TInfoSource> sources;
  if (!ListerSources(*capture->connexion_, sources, raison)) return nullptr;
  const TInfoSource* source = Trouver(sources, choisie);
  if (!choisie.empty() && source == nullptr) {
    raison = "the chosen input " + choisie + " is absent";
    if (!repli) return nullptr;
    capture->remplacee_ = true;
    raison += ": the default one is used";
  }
  if (source == nullptr) {
    const auto parDefaut = SourceParDefaut(*capture->connexion_, raison);
    if (!parDefaut) return nullptr;
    source = Trouver(sources, *parDefaut);
    if (source == nullptr) {
      raison = "PulseAudio: the default input " + *parDefaut + " is not listed";
      return nullptr;
    }
  }
  if (!capture->Connecter(source->Nom, source->Frequence, raison)) {
    capture->LibererFlux();
    return nullptr;
  }
  // The default input, as the desktop has it: when the desktop's default changes, this one is
  // given up and the next opening takes the new one.
  if (choisie.empty() || capture->remplacee_) capture->SuivreDefaut(source->Nom);
  if (!capture->remplacee_) raison.clear();
  return capture;
}

TCapturePulse::~TCapturePulse() {
  if (connexion_ == nullptr || connexion_->Contexte() == nullptr) return;
  {
    TConnexionPulse::TVerrou verrou(*connexion_);
    pa_context_set_subscribe_callback(connexion_->Contexte(), nullptr, nullptr);
    LibererFlux();
  }
  connexion_.reset();
}

bool TCapturePulse::Lire(std::vector<float>& echantillons, std::string& raison) {
  const std::lock_guard verrou(mutex_);
  const bool fige = THorloge::now() - dernierRecu_ >= DelaiSansFragment;
  if (perdu_ || connexion_->Perdue() || fige) {
    raison = connexion_->Perdue() ? "PulseAudio: the server went away"
             : fige               ? "PulseAudio: the server stopped sending"
             : defautChange_      ? "PulseAudio: the desktop's default input changed"
                                  : "PulseAudio: the input went away";
    return false;
  }
  echantillons.insert(echantillons.end(), recus_.begin(), recus_.end());
  recus_.clear();
  return true;
}

// Locked: told of every change of the server's settings, the default input among them.
void TCapturePulse::SuivreDefaut(const std::string& nom) {
  ouverte_ = nom;
  pa_context_set_subscribe_callback(connexion_->Contexte(), &ServeurChange, this);
  if (pa_operation* o = pa_context_subscribe(connexion_->Contexte(), PA_SUBSCRIPTION_MASK_SERVER,
                                             nullptr, nullptr))
    pa_operation_unref(o);
}

void TCapturePulse::ServeurChange(pa_context* contexte, pa_subscription_event_type_t, std::uint32_t,
                                  void* donnees) {
  if (pa_operation* o = pa_context_get_server_info(contexte, &DefautLu, donnees))
    pa_operation_unref(o);
}

// The default input is another now: the stream is given up as lost.
void TCapturePulse::DefautLu(pa_context*, const pa_server_info* info, void* donnees) {
  auto* self = static_cast<TCapturePulse*>(donnees);
  if (info == nullptr || info->default_source_name == nullptr ||
      self->ouverte_ == info->default_source_name)
    return;
  const std::lock_guard verrou(self->mutex_);
  self->defautChange_ = true;
  self->perdu_ = true;
}

// Locked.
void TCapturePulse::LibererFlux() {
  if (flux_ == nullptr) return;
  pa_stream_set_state_callback(flux_, nullptr, nullptr);
  pa_stream_set_read_callback(flux_, nullptr, nullptr);
  if (pa_stream_get_state(flux_) != PA_STREAM_UNCONNECTED) pa_stream_disconnect(flux_);
  pa_stream_unref(flux_);
  flux_ = nullptr;
}

// Locked: the record stream on the input `nom`, ready.
bool TCapturePulse::Connecter(const std::string& nom, std::uint32_t frequenceEntree,
                              std::string& raison) {
  // At the input's own rate within what the detector serves well; outside it the server
  // resamples (a 384 kHz input read at its own rate was heard an octave low, an 8 kHz one gave
  // a noisy pluck twice).
  const pa_sample_spec format{
      PA_SAMPLE_FLOAT32NE,
      std::clamp<std::uint32_t>(frequenceEntree,
                                static_cast<std::uint32_t>(FrequenceCaptureMinimale),
                                static_cast<std::uint32_t>(FrequenceCaptureMaximale)),
      1};
  pa_context* contexte = connexion_->Contexte();
  flux_ = pa_stream_new(contexte, "Guitare", &format, nullptr);
  if (flux_ == nullptr) {
    raison = std::string("PulseAudio: ") + pa_strerror(pa_context_errno(contexte));
    return false;
  }
  reserveMax_ = static_cast<std::size_t>(DureeReserveMax * format.rate);
  frequence_ = static_cast<int>(format.rate);
  pa_stream_set_state_callback(flux_, &FluxChange, this);
  pa_stream_set_read_callback(flux_, &Recevoir, this);
  pa_buffer_attr attributs;
  std::memset(&attributs, 0xff, sizeof attributs);
  attributs.fragsize = static_cast<std::uint32_t>(
      pa_usec_to_bytes(static_cast<pa_usec_t>(DureeFragment * 1e6), &format));
  // Told when the input goes rather than moved to another one the user did not choose.
  const auto options =
      static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
  if (pa_stream_connect_record(flux_, nom.c_str(), &attributs, options) < 0) {
    raison = std::string("PulseAudio: ") + pa_strerror(pa_context_errno(contexte));
    return false;
  }
  const bool pret = connexion_->Attendre(
      [this] { return pa_stream_get_state(flux_) == PA_STREAM_READY; }, raison);
  const std::lock_guard verrou(mutex_);
  dernierRecu_ = THorloge::now();
  return pret && !perdu_;
}

void TCapturePulse::FluxChange(pa_stream* flux, void* donnees) {
  auto* self = static_cast<TCapturePulse*>(donnees);
  const pa_stream_state_t etat = pa_stream_get_state(flux);
  if (etat == PA_STREAM_FAILED || etat == PA_STREAM_TERMINATED) {
    const std::lock_guard verrou(self->mutex_);
    self->perdu_ = true;
  }
  self->connexion_->Reveiller();
}

void TCapturePulse::Recevoir(pa_stream* flux, std::size_t, void* donnees) {
  auto* self = static_cast<TCapturePulse*>(donnees);
  const void* donneesLues = nullptr;
  std::size_t octets = 0;
  while (pa_stream_readable_size(flux) > 0 && pa_stream_peek(flux, &donneesLues, &octets) == 0 &&
         octets > 0) {
    const std::size_t n = octets / sizeof(float);
    {
      const std::lock_guard verrou(self->mutex_);
      self->dernierRecu_ = THorloge::now();
      if (donneesLues != nullptr) {
        const auto* echantillons = static_cast<const float*>(donneesLues);
        self->recus_.insert(self->recus_.end(), echantillons, echantillons + n);
      } else {
        // A hole in what the server captured: silence keeps the timing.
        self->recus_.insert(self->recus_.end(), n, 0.0f);
      }
      if (self->recus_.size() > self->reserveMax_) {
        self->recus_.erase(self->recus_.begin(),
                           self->recus_.end() - static_cast<long>(self->reserveMax_));
      }
    }
    pa_stream_drop(flux);
  }
}

std::vector<TEntreeMicro> EntreesPulse() {
  TConnexionPulse connexion;
  std::string erreur;
  if (!connexion.Connecter(erreur)) return {};
  TConnexionPulse::TVerrou verrou(connexion);
  std::vector<TInfoSource> sources;
  if (!ListerSources(connexion, sources, erreur)) return {};
  const std::string parDefaut = SourceParDefaut(connexion, erreur).value_or("");
  std::vector<TEntreeMicro> entrees;
  for (const TInfoSource& source : sources) {
    // What an output plays is no input a guitar can be plugged into.
    if (source.Moniteur) continue;
    entrees.push_back({source.Nom, source.Description, source.Nom == parDefaut});
  }
  return entrees;
}
