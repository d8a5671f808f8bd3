// The player as the program uses it: from the module loaded apart, through the real SDL path.
#include "sound/lecteur_differe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sons/ecriture_wav.h"

namespace fs = std::filesystem;

// The module holds its own copy of the player, so only what crosses its entry point shows here:
// a synchronous note calls back while it sounds; a number off the catalogue returns at once.
TEST(LecteurDiffere, PlaysThroughTheLoadedModule) {
  const fs::path dossier = fs::temp_directory_path() / ("velmora-differe-" + std::to_string(::getpid()));
  fs::create_directories(dossier);
  fs::current_path(dossier);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::vector<std::int16_t> note(FrequenceEchantillonnage / 5, 1000);  // 200 ms
  ASSERT_TRUE(EcrireWav("01_mi1.wav", note));

  PrechargerLecteur();
  int appelsNote = 0, appelsHorsCatalogue = 0;
  JouerNoteDifferee(1, mlSynchrone, [&] { ++appelsNote; });
  JouerNoteDifferee(0, mlSynchrone, [&] { ++appelsHorsCatalogue; });

  EXPECT_GT(appelsNote, 5);  // called back every few milliseconds while it sounds
  EXPECT_EQ(appelsHorsCatalogue, 0);
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dossier);
}
