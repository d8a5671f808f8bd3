/*
 * Lets a test play notes into a file and read back exactly what was played. Notes are written as
 * constant-valued sounds, SDL's disk driver is pointed at a raw file in the test's folder, and the
 * recording is cut into runs of equal samples. The fixture must exist before the output opens,
 * since SDL reads these variables then.
 */
#include "sortie_enregistree.h"

#include <unistd.h>

#include <cstdlib>

#include "music/catalogue_notes.h"
#include "sons/ecriture_wav.h"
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

// Zeros separate segments but are not returned: 0 0 5 5 5 7 0 gives {5, 2, 3} and {7, 5, 1}, as
// value, start and length. Equal notes with no gap merge into one.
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

// Must be called while a test runs. Parameterised names contain slashes, which would otherwise
// make nested folders.
std::string NomDuTest() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string nom = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : nom) {
    if (c == '/') c = '_';
  }
  return nom;
}

TSortieEnregistree::TSortieEnregistree() : dossier_(NomDuTest()) {
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", (Dossier() / "sortie.raw").c_str(), 1);
}

// Closes the output first, so the file is no longer being written when it is read.
std::vector<std::int16_t> TSortieEnregistree::Enregistrement() const {
  FermerSortieAudio();
  return LireEnregistrementBrut(Dossier() / "sortie.raw");
}
