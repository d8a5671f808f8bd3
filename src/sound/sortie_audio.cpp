#include "sound/sortie_audio.h"

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>

#include "sound/cache_sons.h"
#include "sound/diagnostic_son.h"
#include "sound/peripherique.h"

using Horloge = std::chrono::steady_clock;

namespace {
constexpr auto IntervalleAttente = std::chrono::milliseconds(4);
// A device that stops taking frames without being reported lost (a frozen server) must not
// hold the caller for ever.
constexpr auto MargeBlocage = std::chrono::milliseconds(500);
// A server that still answers may hold a note behind its own latency (PulseAudio's sinks go up
// to 2 s) and play it late: it is waited for this much longer before it is taken for stuck.
constexpr auto AttenteServeurLent = std::chrono::milliseconds(2500);

enum class TEtatSortie { Fermee, Ouverte, Indisponible };
TEtatSortie etat = TEtatSortie::Fermee;
std::unique_ptr<TPeripherique> peripherique;
Horloge::time_point dernierEssai;
THorlogeSortie horloge = &Horloge::now;

// When the sound started last would end if the device played it to its end.
Horloge::time_point finPrevue;
// The output did not end a note long after it was due: it is opened again at the next note.
bool bloquee = false;

// Counts the sounds started by this program and the ends reported by the outputs, so that a
// waiting caller can tell its own sound's end (or its halt) from any other.
std::uint64_t sonsDemarres = 0;
std::mutex verrouFins;
std::condition_variable finSignalee;
std::uint64_t finsSignalees = 0;

// PulseAudio's own protocol when SDL is left to choose or asked for it; SDL otherwise.
enum class TVoie { Pulse, PulsePuisSdl, Sdl };
TVoie Voie() {
  const char* pilote = std::getenv("SDL_AUDIODRIVER");
  if (pilote == nullptr || *pilote == '\0') return TVoie::PulsePuisSdl;
  const std::string_view nom(pilote);
  return nom == "pulseaudio" || nom == "pulse" ? TVoie::Pulse : TVoie::Sdl;
}

std::unique_ptr<TPeripherique> EssayerOuvrir() {
  std::string erreurPulse, erreurSdl;
  const TVoie voie = Voie();
  if (voie != TVoie::Sdl) {
    if (auto p = OuvrirPeripheriquePulse(erreurPulse)) return p;
  }
  if (voie != TVoie::Pulse) {
    if (auto p = OuvrirPeripheriqueSdl(erreurSdl)) return p;
  }
  std::string raison = erreurPulse;
  if (!erreurSdl.empty()) raison += (raison.empty() ? "" : "; SDL: ") + erreurSdl;
  SignalerSilence(TCauseSilence::PeripheriqueAbsent, raison);
  return nullptr;
}

void Fermer() {
  peripherique.reset();
  ViderCacheSons();
}

bool Ouvrir() {
  if (etat == TEtatSortie::Ouverte && !bloquee && !peripherique->Perdu()) return true;
  if (etat == TEtatSortie::Ouverte) Fermer();
  // Without a device, a note returns at once: opening is tried again only now and then, so that
  // a device that appears later is used without every click paying for an attempt.
  const Horloge::time_point maintenant = horloge();
  if (etat == TEtatSortie::Indisponible && maintenant - dernierEssai < IntervalleEssaisSortie) {
    return false;
  }
  dernierEssai = maintenant;
  peripherique = EssayerOuvrir();
  bloquee = false;
  etat = peripherique ? TEtatSortie::Ouverte : TEtatSortie::Indisponible;
  // The outputs' threads must stop before the decoded sounds they read are destroyed.
  static const bool fermetureEnregistree = std::atexit(&FinirSortieAudio) == 0;
  (void)fermetureEnregistree;
  return etat == TEtatSortie::Ouverte;
}

Horloge::duration Duree(const TSonPcm& son) {
  return std::chrono::duration_cast<Horloge::duration>(std::chrono::duration<double>(
      static_cast<double>(son.Echantillons.size()) / FrequenceSortie));
}
}  // namespace

void NotifierFinSon() {
  {
    const std::lock_guard verrou(verrouFins);
    ++finsSignalees;
  }
  finSignalee.notify_all();
}

bool DemarrerSon(const std::filesystem::path& chemin) {
  if (!Ouvrir()) return false;
  const TSonPcm* son = SonDecode(chemin);
  if (son == nullptr || !peripherique->Demarrer(*son)) return false;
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
    const auto maintenant = Horloge::now();
    // A note started meanwhile (from pendantAttente) has replaced ours: ours is over.
    if (sonsDemarres != attendu) return;
    // A device lost mid-note: the note ends when it would have, not at the loss, so a sequence
    // keeps its pace.
    const bool perdu = peripherique->Perdu();
    if (perdu && maintenant >= finPrevue) return;
    // Opening the output again drops the note it still holds: only when it no longer answers.
    if (!perdu && maintenant >= finPrevue + MargeBlocage &&
        (maintenant >= finPrevue + MargeBlocage + AttenteServeurLent || !peripherique->Repond())) {
      bloquee = true;
      return;
    }
    // Read after the count, so that an end reported in between wakes the wait below at once.
    if (!perdu && !peripherique->EnCours()) return;
    if (pendantAttente) pendantAttente();
    std::unique_lock verrou(verrouFins);
    finSignalee.wait_for(verrou, IntervalleAttente, [&] { return finsSignalees != finsVues; });
  }
}

void ArreterSon() {
  if (etat == TEtatSortie::Ouverte && !peripherique->Perdu()) peripherique->Arreter();
  NotifierFinSon();
}

void FermerSortieAudio() {
  Fermer();
  etat = TEtatSortie::Fermee;
}

void FinirSortieAudio() {
  if (etat == TEtatSortie::Ouverte && !peripherique->Perdu() && peripherique->EnCours()) {
    AttendreFinSon({});
  }
  FermerSortieAudio();
}

void RemplacerHorlogeSortie(THorlogeSortie nouvelle) {
  horloge = nouvelle != nullptr ? nouvelle : &Horloge::now;
}
