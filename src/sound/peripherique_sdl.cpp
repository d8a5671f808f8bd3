// SDL's mixer on one channel of the default device, for drivers other than PulseAudio's (PipeWire,
// ALSA, the tests' "disk"). It must be fed every period while a note sounds.
#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "sound/peripherique.h"
#include "sound/sortie_audio.h"

using Horloge = std::chrono::steady_clock;

namespace {
constexpr int Canal = 0;

// Every mix of the device, silent or not, stamps the time: a device whose mixes stop is muted.
std::atomic<Horloge::rep> dernierMixage{0};

void NoterMixage(int /*canal*/, void* /*flux*/, int /*octets*/, void* /*donnees*/) {
  dernierMixage = Horloge::now().time_since_epoch().count();
}

// Runs on the mixer's thread, or on ours when a new note halts the one sounding.
void SignalerFin(int /*canal*/) {
  NotifierFinSon();
}

// ALSA's library prints its failures on standard error, eight lines per attempt when there is no
// sound card or server; the last one is kept for the diagnostics instead.
std::mutex verrouAlsa;
std::string derniereErreurAlsa;

void NoterErreurAlsa(const char* fichier, int ligne, const char* fonction, int erreur,
                     const char* format, ...) {
  char message[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, sizeof(message), format, arguments);
  va_end(arguments);
  (void)fichier, (void)ligne;
  const std::lock_guard garde(verrouAlsa);
  derniereErreurAlsa = std::string(fonction) + ": " + message;
  if (erreur != 0) derniereErreurAlsa += std::string(" (") + snd_strerror(erreur) + ")";
}

std::string AvecErreurAlsa(std::string raison) {
  const std::lock_guard garde(verrouAlsa);
  if (!derniereErreurAlsa.empty()) raison += "; libasound: " + derniereErreurAlsa;
  return raison;
}

class TPeripheriqueSdl final : public TPeripherique {
 public:
  ~TPeripheriqueSdl() override {
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    if (morceau_ != nullptr) Mix_FreeChunk(morceau_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Demarrer(const TSonPcm& son) override {
    Mix_HaltChannel(Canal);
    if (morceau_ != nullptr) Mix_FreeChunk(morceau_);
    // The mixer reads the note from our own copy: the cache may decode its file again meanwhile.
    echantillons_ = son.Echantillons;
    morceau_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(echantillons_.data()),
                                 static_cast<Uint32>(echantillons_.size() * sizeof(Sint16)));
    if (morceau_ == nullptr || Mix_PlayChannel(Canal, morceau_, 0) != Canal) return false;
    debut_ = Horloge::now();
    return true;
  }

  bool EnCours() override { return Mix_Playing(Canal) != 0; }

  void Arreter() override { Mix_HaltChannel(Canal); }

  bool Perdu() override {
    NoterPerte();
    if (perdu_) return true;
    // The mixer runs every period while the device plays, note or none.
    const Horloge::time_point mixage{Horloge::duration(dernierMixage.load())};
    const Horloge::time_point maintenant = Horloge::now();
    if (maintenant - std::max(mixage, debut_) > DelaiPeripheriqueMuet) perdu_ = true;
    return perdu_;
  }

  // SDL's mixer plays in real time: a note not over well after its end means a stuck device.
  bool Repond() override { return false; }

 private:
  // SDL reports a lost device (unplugged, its sound server gone) with an event; we open only
  // one output, so any output reported lost is ours. Nothing else reads SDL's queue here.
  void NoterPerte() {
    SDL_Event evenements[8];
    int lus;
    while ((lus = SDL_PeepEvents(evenements, 8, SDL_GETEVENT, SDL_AUDIODEVICEADDED,
                                 SDL_AUDIODEVICEREMOVED)) > 0) {
      for (int i = 0; i < lus; ++i) {
        const SDL_AudioDeviceEvent& e = evenements[i].adevice;
        if (e.type == SDL_AUDIODEVICEREMOVED && e.iscapture == 0) perdu_ = true;
      }
    }
  }

  std::vector<std::int16_t> echantillons_;
  Mix_Chunk* morceau_ = nullptr;
  Horloge::time_point debut_ = Horloge::now();
  bool perdu_ = false;
};
}  // namespace

std::unique_ptr<TPeripherique> OuvrirPeripheriqueSdl(std::string& erreur) {
  snd_lib_error_set_handler(&NoterErreurAlsa);
  // SDL would otherwise catch SIGINT and SIGTERM for an event queue nobody reads, and the
  // program could no longer be ended by them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    erreur = AvecErreurAlsa(SDL_GetError());
    return nullptr;
  }
  // No change allowed: SDL converts to whatever the device wants, and the mix stays in the
  // samples' own format (a recording of it is bit-exact).
  if (Mix_OpenAudioDevice(FrequenceSortie, AUDIO_S16SYS, 1, FramesParPeriode, nullptr, 0) != 0) {
    erreur = AvecErreurAlsa(Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(1);
  Mix_ChannelFinished(&SignalerFin);
  dernierMixage = Horloge::now().time_since_epoch().count();
  Mix_RegisterEffect(MIX_CHANNEL_POST, &NoterMixage, nullptr, nullptr);
  return std::make_unique<TPeripheriqueSdl>();
}
