#pragma once
// A private PulseAudio daemon with a null sink, started and ended by the test or benchmark that
// needs a real sound server; no system or user daemon is touched.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "processus.h"

// While it exists, this process's SDL plays through the "pulseaudio" driver to this daemon only.
class TServeurPulse {
 public:
  static constexpr const char* NomSortie = "velmora";
  TServeurPulse();
  ~TServeurPulse();
  TServeurPulse(const TServeurPulse&) = delete;
  TServeurPulse& operator=(const TServeurPulse&) = delete;

  // Starts the daemon and waits until it takes clients. False, with the reason in Erreur(), when
  // it cannot run here (not installed, refused by the container).
  bool Demarrer();
  // Kills the daemon at once, as a crash would.
  void Tuer();
  const std::string& Erreur() const { return erreur_; }

  // Records the null sink's monitor (16-bit mono at 44100 Hz) until Finir; one recording per
  // life of the daemon.
  bool Enregistrer();
  std::vector<std::int16_t> FinirEnregistrement();

  // The latencies the server reports for the first playback stream, in microseconds.
  struct TLatences {
    double Tampon, Sortie;
  };
  std::optional<TLatences> LatencesFlux() const;

 private:
  TLancement Lancement(std::vector<std::string> arguments, const char* journal) const;

  std::filesystem::path dossier_;
  // Only the daemon and its clients see these: it keeps its files out of the user's folders.
  std::vector<std::pair<std::string, std::string>> environnement_;
  TProcessus serveur_;
  TProcessus enregistreur_;
  std::string erreur_;
};
