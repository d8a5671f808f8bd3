#pragma once
// A scratch folder for running the player, shared by the sound tests and the sound benchmarks.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

// While it exists: the current directory is a fresh, empty folder, and the player looks for
// notes nowhere else. Closing it closes the audio device, so that a recording is complete.
class TDossierLecture {
 public:
  explicit TDossierLecture(std::string_view nom);
  ~TDossierLecture();
  TDossierLecture(const TDossierLecture&) = delete;
  TDossierLecture& operator=(const TDossierLecture&) = delete;

  const std::filesystem::path& Chemin() const { return dossier_; }

 private:
  std::filesystem::path dossier_;
  std::filesystem::path ancien_;
};

// The 16-bit samples that SDL's "disk" driver wrote into `fichier` (empty if there is none).
std::vector<std::int16_t> LireEnregistrementBrut(const std::filesystem::path& fichier);
