/*
 * Moves the whole process into an emptied temporary folder for the object's lifetime, and reads
 * raw recordings back as samples. The process id in the folder's name keeps simultaneous runs
 * apart.
 */
#include "dossier_lecture.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "sound/recherche_son.h"
#include "sound/sortie_audio.h"

namespace fs = std::filesystem;

TDossierLecture::TDossierLecture(std::string_view nom)
    : dossier_(fs::temp_directory_path() /
               ("velmora-" + std::to_string(::getpid()) + "-" + std::string(nom))),
      ancien_(fs::current_path()) {
  fs::remove_all(dossier_);
  fs::create_directories(dossier_);
  fs::current_path(dossier_);
  RemplacerDossiersSecours({});
}

TDossierLecture::~TDossierLecture() {
  FermerSortieAudio();
  RetablirDossiersSecours();
  // Leaves the folder before deleting it, so that the process is never left in a removed
  // directory.
  fs::current_path(ancien_);
  fs::remove_all(dossier_);
}

std::vector<std::int16_t> LireEnregistrementBrut(const fs::path& fichier) {
  std::ifstream flux(fichier, std::ios::binary);
  const std::string octets{std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
  // An odd last byte is dropped: 5 bytes give 2 samples.
  std::vector<std::int16_t> echantillons(octets.size() / 2);
  if (!echantillons.empty())
    std::memcpy(echantillons.data(), octets.data(), echantillons.size() * 2);
  return echantillons;
}
