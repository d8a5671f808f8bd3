#include "sound/sortie_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "sound/cache_sons.h"
#include "sound/diagnostic_son.h"

using Horloge = std::chrono::steady_clock;

namespace {
constexpr int Canal = 0;
constexpr auto IntervalleAttente = std::chrono::milliseconds(4);
// A device that stops taking frames without being reported lost (a frozen server) must not
// hold the caller for ever.
constexpr auto MargeBlocage = std::chrono::milliseconds(500);

enum class TEtatSortie { Fermee, Ouverte, Perdue, Indisponible };
TEtatSortie etat = TEtatSortie::Fermee;
Horloge::time_point dernierEssai;
THorlogeSortie horloge = &Horloge::now;

// When the sound started last would end if the device played it to its end.
Horloge::time_point finPrevue;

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

// SDL reports a lost device (unplugged, its sound server gone) with an event; we open only one
// output, so any output reported lost is ours. Nothing else reads SDL's queue in this program.
void NoterPerte() {
  SDL_Event evenements[8];
  int lus;
  while ((lus = SDL_PeepEvents(evenements, 8, SDL_GETEVENT, SDL_AUDIODEVICEADDED,
                               SDL_AUDIODEVICEREMOVED)) > 0) {
    for (int i = 0; i < lus; ++i) {
      const SDL_AudioDeviceEvent& e = evenements[i].adevice;
      if (e.type == SDL_AUDIODEVICEREMOVED && e.iscapture == 0) etat = TEtatSortie::Perdue;
    }
  }
}

bool EssayerOuvrir() {
  // SDL would otherwise catch SIGINT and SIGTERM for an event queue nobody reads, and the
  // program could no longer be ended by them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SignalerSilence(TCauseSilence::PeripheriqueAbsent, SDL_GetError());
    return false;
  }
  // No change allowed: SDL converts to whatever the device wants, and the mix stays in the
  // samples' own format (a recording of it is bit-exact).
  if (Mix_OpenAudioDevice(FrequenceSortie, AUDIO_S16SYS, 1, FramesParPeriode, nullptr, 0) != 0) {
    SignalerSilence(TCauseSilence::PeripheriqueAbsent, Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(1);
  Mix_ChannelFinished(&SignalerFin);
  // The mixer's thread must stop before the decoded sounds it reads are destroyed.
  static const bool fermetureEnregistree = std::atexit(&FermerSortieAudio) == 0;
  (void)fermetureEnregistree;
  return true;
}

bool Ouvrir() {
  if (etat == TEtatSortie::Ouverte) NoterPerte();
  if (etat == TEtatSortie::Ouverte) return true;
  if (etat == TEtatSortie::Perdue) FermerSortieAudio();
  // Without a device, a note returns at once: opening is tried again only now and then, so that
  // a device that appears later is used without every click paying for an attempt.
  const Horloge::time_point maintenant = horloge();
  if (etat == TEtatSortie::Indisponible && maintenant - dernierEssai < IntervalleEssaisSortie) {
    return false;
  }
  dernierEssai = maintenant;
  etat = EssayerOuvrir() ? TEtatSortie::Ouverte : TEtatSortie::Indisponible;
  return etat == TEtatSortie::Ouverte;
}

Horloge::duration Duree(const Mix_Chunk& son) {
  constexpr double OctetsParSeconde = FrequenceSortie * sizeof(Sint16);
  return std::chrono::duration_cast<Horloge::duration>(
      std::chrono::duration<double>(son.alen / OctetsParSeconde));
}
}  // namespace

bool DemarrerSon(const std::filesystem::path& chemin) {
  if (!Ouvrir()) return false;
  Mix_Chunk* son = SonDecode(chemin);
  if (son == nullptr || Mix_PlayChannel(Canal, son, 0) != Canal) return false;
  finPrevue = Horloge::now() + Duree(*son);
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
    NoterPerte();
    const auto maintenant = Horloge::now();
    // A device lost mid-note: the note ends when it would have, so a sequence keeps its pace.
    if (etat == TEtatSortie::Perdue && maintenant >= finPrevue) return;
    if (maintenant >= finPrevue + MargeBlocage) return;
    // Read after the count, so that an end reported in between wakes the wait below at once.
    // A note started meanwhile (from pendantAttente) has replaced ours: ours is over.
    if (sonsDemarres != attendu || !Mix_Playing(Canal)) return;
    if (pendantAttente) pendantAttente();
    std::unique_lock verrou(verrouFins);
    finSignalee.wait_for(verrou, IntervalleAttente, [&] { return finsSignalees != finsVues; });
  }
}

void FermerSortieAudio() {
  if (etat == TEtatSortie::Ouverte || etat == TEtatSortie::Perdue) {
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    ViderCacheSons();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  etat = TEtatSortie::Fermee;
}

void RemplacerHorlogeSortie(THorlogeSortie nouvelle) {
  horloge = nouvelle != nullptr ? nouvelle : &Horloge::now;
}
