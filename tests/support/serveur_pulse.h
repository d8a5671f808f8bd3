#pragma once
// A private sound server with a null sink, started and ended by the test or benchmark that needs
// a real one: PulseAudio, or PipeWire with WirePlumber and pipewire-pulse (and a bus of their
// own); no system or user server is touched.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "processus.h"

enum class TSorteServeur { PulseAudio, PipeWire };

// How PulseAudio's null sink runs. Its latency is the least any client asks for, up to 2 s when
// none asks for less; rendering that far ahead, it cannot take back what it rendered when a
// low-latency stream arrives, and the stream's first note waits for it. A recorder at 5 ms keeps
// it close to real time, as a desktop's sink rewinds to be.
struct TReglagesPulse {
  std::chrono::milliseconds LatenceEnregistreur{5};
  bool Rembobinage = false;  // the sink may rewind what it rendered ahead (norewinds=0)
};

// While it exists, this process's SDL plays through the "pulseaudio" driver to this server only
// (and, for PipeWire, SDL's "pipewire" driver reaches it too).
class TServeurPulse {
 public:
  static constexpr const char* NomSortie = "velmora";
  explicit TServeurPulse(TSorteServeur sorte = TSorteServeur::PulseAudio,
                         TReglagesPulse reglages = {});
  ~TServeurPulse();
  TServeurPulse(const TServeurPulse&) = delete;
  TServeurPulse& operator=(const TServeurPulse&) = delete;

  // Starts the server and waits until it takes clients. False, with the reason in Erreur(), when
  // it cannot run here (not installed, refused by the container).
  bool Demarrer();
  // Kills the server at once, as a crash would (PipeWire: its session manager and pulse server
  // go with it, as when a user restarts them).
  void Tuer();
  // Freezes the server (SIGSTOP) as a hung one is: it keeps its socket, the system still accepts
  // connections on it, and nothing is answered until it is woken (SIGCONT).
  void Figer(bool fige) const;
  const std::string& Erreur() const { return erreur_; }

  // Records the null sink's monitor (16-bit mono at 44100 Hz) until Finir, which first waits for
  // what the recorder's latency still holds; one recording per life of the daemon.
  bool Enregistrer();
  std::vector<std::int16_t> FinirEnregistrement();

  // Runs pactl against this server; its standard output, empty when it failed.
  std::string Pactl(std::vector<std::string> arguments) const;

  // The latencies the server reports for the first playback stream, in microseconds.
  struct TLatences {
    double Tampon, Sortie;
  };
  std::optional<TLatences> LatencesFlux() const;

 private:
  TLancement Lancement(std::vector<std::string> arguments, const char* journal) const;
  // Starts one more process of the server and waits until `prise` takes clients.
  bool DemarrerPartie(std::vector<std::string> arguments, const char* journal,
                      const std::filesystem::path& prise);
  bool DemarrerPipeWire();
  std::string Commande(std::vector<std::string> arguments) const;

  std::filesystem::path dossier_;
  // Only the daemon and its clients see these: it keeps its files out of the user's folders.
  std::vector<std::pair<std::string, std::string>> environnement_;
  TSorteServeur sorte_;
  TReglagesPulse reglages_;
  std::vector<std::unique_ptr<TProcessus>> serveur_;  // its processes, in the order started
  TProcessus enregistreur_;
  std::string erreur_;
};
