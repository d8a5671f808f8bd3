// The player as the program uses it: from the module loaded apart, through the real SDL path.
#include "sound/lecteur_differe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "diagnostic_enregistre.h"
#include "dossier_lecture.h"
#include "sons/ecriture_wav.h"

using ::testing::HasSubstr;

// The module holds its own copy of the player, so only what crosses its boundary shows here:
// a synchronous note calls back while it sounds; a number off the catalogue returns at once;
// the module tells the program's sink why a note was silent.
TEST(LecteurDiffere, PlaysThroughTheLoadedModuleAndReportsToTheProgramsSink) {
  const TDossierLecture dossier("LecteurDiffere");
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::vector<std::int16_t> note(FrequenceEchantillonnage / 5, 1000);  // 200 ms
  ASSERT_TRUE(EcrireWav("01_mi1.wav", note));
  // Found before the program's own notes, which the module's copy of the player also sees.
  std::ofstream("02_fa1.wav") << "not a sound\n";
  const TDiagnosticEnregistre diagnostic;

  TJoueurDiffere joueur;
  joueur.Precharger();
  int appelsNote = 0, appelsHorsCatalogue = 0;
  joueur.JouerNote(1, mlSynchrone, [&] { ++appelsNote; });
  joueur.JouerNote(-4, mlSynchrone, [&] { ++appelsHorsCatalogue; });
  joueur.JouerNote(2, mlAsynchrone, {});
  joueur.JouerNote(2, mlAsynchrone, {});

  EXPECT_GT(appelsNote, 5);  // called back every few milliseconds while it sounds
  EXPECT_EQ(appelsHorsCatalogue, 0);
  ASSERT_EQ(diagnostic.Signalements.size(), 1u);
  EXPECT_EQ(diagnostic.Signalements[0].Cause, TCauseSilence::FichierRefuse);
  EXPECT_THAT(diagnostic.Signalements[0].Raison, HasSubstr("02_fa1.wav: not a RIFF/WAVE file"));
}
