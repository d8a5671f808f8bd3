#include "sortie_enregistree.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "music/catalogue_notes.h"
#include "sons/ecriture_wav.h"
#include "sound/recherche_son.h"
#include "sound/sortie_audio.h"

namespace fs = std::filesystem;

void EcrireNoteConstante(const fs::path& chemin, std::int16_t valeur, std::size_t frames) {
  const std::vector<std::int16_t> echantillons(frames, valeur);
  ASSERT_TRUE(EcrireWav(chemin, echantillons));
}

void EcrireToutesLesNotes(std::size_t frames) {
  for (TNumeroNote note = NotePlusGrave; note <= NotePlusAigue; ++note) {
    EcrireNoteConstante(std::string(FichierSon(note)), ValeurNote(note), frames);
  }
}

std::vector<TSegment> SegmentsSonores(const std::vector<std::int16_t>& enregistrement) {
  std::vector<TSegment> segments;
  for (std::size_t i = 0; i < enregistrement.size();) {
    std::size_t fin = i;
    while (fin < enregistrement.size() && enregistrement[fin] == enregistrement[i]) ++fin;
    if (enregistrement[i] != 0) segments.push_back({enregistrement[i], i, fin - i});
    i = fin;
  }
  return segments;
}

TSortieEnregistree::TSortieEnregistree() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string nom = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : nom) {
    if (c == '/') c = '_';
  }
  dossier_ = fs::temp_directory_path() / ("velmora-" + std::to_string(::getpid()) + "-" + nom);
  fs::remove_all(dossier_);
  fs::create_directories(dossier_);
  ancienDossier_ = fs::current_path();
  fs::current_path(dossier_);
  // Only the files a test writes exist for the player.
  RemplacerDossiersSecours({});
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", (dossier_ / "sortie.raw").c_str(), 1);
}

TSortieEnregistree::~TSortieEnregistree() {
  FermerSortieAudio();
  RetablirDossiersSecours();
  fs::current_path(ancienDossier_);
  fs::remove_all(dossier_);
}

std::vector<std::int16_t> TSortieEnregistree::Enregistrement() const {
  FermerSortieAudio();
  std::ifstream fichier(dossier_ / "sortie.raw", std::ios::binary);
  const std::string octets{std::istreambuf_iterator<char>(fichier), std::istreambuf_iterator<char>()};
  std::vector<std::int16_t> echantillons(octets.size() / 2);
  if (!echantillons.empty()) std::memcpy(echantillons.data(), octets.data(), echantillons.size() * 2);
  return echantillons;
}
