// The player as the program uses it: from the module loaded apart, through the real SDL path.
#include "sound/lecteur_differe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "dossier_lecture.h"
#include "sons/ecriture_wav.h"

// The module holds its own copy of the player, so only what crosses its boundary shows here:
// a synchronous note calls back while it sounds; a number off the catalogue returns at once.
TEST(LecteurDiffere, PlaysThroughTheLoadedModule) {
  const TDossierLecture dossier("LecteurDiffere");
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::vector<std::int16_t> note(FrequenceEchantillonnage / 5, 1000);  // 200 ms
  ASSERT_TRUE(EcrireWav("01_mi1.wav", note));

  TJoueurDiffere joueur;
  joueur.Precharger();
  int appelsNote = 0, appelsHorsCatalogue = 0;
  joueur.JouerNote(1, mlSynchrone, [&] { ++appelsNote; });
  joueur.JouerNote(0, mlSynchrone, [&] { ++appelsHorsCatalogue; });

  EXPECT_GT(appelsNote, 5);  // called back every few milliseconds while it sounds
  EXPECT_EQ(appelsHorsCatalogue, 0);
}
