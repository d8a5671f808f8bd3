#include "sound/sortie_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "sound/cache_sons.h"

namespace {
constexpr int Canal = 0;
constexpr auto IntervalleAttente = std::chrono::milliseconds(4);

enum class TEtatSortie { Fermee, Ouverte, Indisponible };
TEtatSortie etat = TEtatSortie::Fermee;

// Counts the sounds started by this program and the ends reported by the mixer, so that a
// waiting caller can tell its own sound's end (or its halt) from any other.
std::uint64_t sonsDemarres = 0;
std::mutex verrouFins;
std::condition_variable finSignalee;
std::uint64_t finsSignalees = 0;

// Runs on the mixer's thread, or on ours when a new note halts the one sounding.
void SignalerFin(int /*canal*/) {
  {
    const std::lock_guard verrou(verrouFins);
    ++finsSignalees;
  }
  finSignalee.notify_all();
}

bool Ouvrir() {
  if (etat != TEtatSortie::Fermee) return etat == TEtatSortie::Ouverte;
  // Failing to open is remembered, so that without a device every note returns at once
  // instead of probing the sound system again.
  etat = TEtatSortie::Indisponible;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // No change allowed: SDL converts to whatever the device wants, and the mix stays in the
  // samples' own format (a recording of it is bit-exact).
  if (Mix_OpenAudioDevice(FrequenceSortie, AUDIO_S16SYS, 1, FramesParPeriode, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(1);
  Mix_ChannelFinished(&SignalerFin);
  // The mixer's thread must stop before the decoded sounds it reads are destroyed.
  static const bool fermetureEnregistree = std::atexit(&FermerSortieAudio) == 0;
  (void)fermetureEnregistree;
  etat = TEtatSortie::Ouverte;
  return true;
}
}  // namespace

bool DemarrerSon(const std::filesystem::path& chemin) {
  if (!Ouvrir()) return false;
  Mix_Chunk* son = SonDecode(chemin);
  if (son == nullptr || Mix_PlayChannel(Canal, son, 0) != Canal) return false;
  ++sonsDemarres;
  return true;
}

void AttendreFinSon(const TPendantAttente& pendantAttente) {
  if (etat != TEtatSortie::Ouverte) return;
  const std::uint64_t attendu = sonsDemarres;
  for (;;) {
    std::uint64_t finsVues;
    {
      const std::lock_guard verrou(verrouFins);
      finsVues = finsSignalees;
    }
    // Read after the count, so that an end reported in between wakes the wait below at once.
    // A note started meanwhile (from pendantAttente) has replaced ours: ours is over.
    if (sonsDemarres != attendu || !Mix_Playing(Canal)) return;
    if (pendantAttente) pendantAttente();
    std::unique_lock verrou(verrouFins);
    finSignalee.wait_for(verrou, IntervalleAttente, [&] { return finsSignalees != finsVues; });
  }
}

void FermerSortieAudio() {
  if (etat == TEtatSortie::Ouverte) {
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    ViderCacheSons();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  etat = TEtatSortie::Fermee;
}
