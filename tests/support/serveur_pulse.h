#pragma once
// A private sound server with a null sink, started and ended by the test or benchmark that needs
// a real one: PulseAudio, or PipeWire with WirePlumber and pipewire-pulse (and a bus of their
// own); no system or user server is touched.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

enum class TSorteServeur { PulseAudio, PipeWire };

// While it exists, this process's SDL plays through the "pulseaudio" driver to this server only
// (and, for PipeWire, SDL's "pipewire" driver reaches it too).
class TServeurPulse {
 public:
  static constexpr const char* NomSortie = "velmora";
  explicit TServeurPulse(TSorteServeur sorte = TSorteServeur::PulseAudio);
  ~TServeurPulse();
  TServeurPulse(const TServeurPulse&) = delete;
  TServeurPulse& operator=(const TServeurPulse&) = delete;

  // Starts the server and waits until it takes clients. False, with the reason in Erreur(), when
  // it cannot run here (not installed, refused by the container).
  bool Demarrer();
  // Kills the server at once, as a crash would (PipeWire: its session manager and pulse server
  // go with it, as when a user restarts them).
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
  pid_t Lancer(const std::vector<std::string>& arguments,
               const std::filesystem::path& sortie) const;
  bool DemarrerPipeWire();
  bool AttendrePrise(const std::filesystem::path& prise, const std::filesystem::path& journal);
  std::string Commande(const std::vector<std::string>& arguments) const;

  std::filesystem::path dossier_;
  std::vector<std::string> environnement_;
  TSorteServeur sorte_;
  std::vector<pid_t> serveurs_;  // the last started first to end
  pid_t enregistreur_ = -1;
  std::string erreur_;
};
