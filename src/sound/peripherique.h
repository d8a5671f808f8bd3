#pragma once
// One way to the speakers behind the player: PulseAudio directly (peripherique_pulse.cpp), or SDL's
// mixer on whatever driver SDL picks (peripherique_sdl.cpp).

#include <chrono>
#include <memory>
#include <string>

#include "sound/cache_sons.h"

class TPeripherique {
 public:
  virtual ~TPeripherique() = default;

  // Halts the sound playing and starts `son`; returns at once. False if it could not start.
  virtual bool Demarrer(const TSonPcm& son) = 0;
  // True until the sound started last has been played to its end (or halted).
  virtual bool EnCours() = 0;
  // Halts the sound playing, at once.
  virtual void Arreter() = 0;
  // The server or the device went away, or it stopped playing without saying so: it must be
  // closed and opened again.
  virtual bool Perdu() = 0;
  // Whether the output has just shown it is alive, so that a note later than due is waited for
  // rather than taken for lost. A sound server may hold a note behind seconds of its own latency
  // (a sink that had rendered ahead for a high-latency client) before it plays it; opening the
  // output again would drop that note.
  virtual bool Repond() = 0;
};

// Null, with the reason in `erreur`, when no such output can be opened now.
std::unique_ptr<TPeripherique> OuvrirPeripheriquePulse(std::string& erreur);
std::unique_ptr<TPeripherique> OuvrirPeripheriqueSdl(std::string& erreur);

// Called by an output, from any thread, when a sound has ended or the output is lost: wakes a
// caller waiting for the end of its note.
void NotifierFinSon();

// An output that should be playing and has not been called for its frames for this long has
// stopped without saying so (SDL's PipeWire driver after a server restart does). Far longer than
// the audio thread waits on a loaded machine (tens of milliseconds; other threads at normal
// priority were seen waiting 250 ms).
constexpr auto DelaiPeripheriqueMuet = std::chrono::milliseconds(500);
