// The loader run from a folder where the program's tree holds no module: nothing is heard, and
// the loader's own reason is told once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "diagnostic_enregistre.h"
#include "sound/lecteur_differe.h"

TEST(LecteurAbsent, AModuleThatCannotLoadIsToldOnceWithTheLoadersReason) {
  const TDiagnosticEnregistre diagnostic;
  TJoueurDiffere joueur;
  int appels = 0;
  joueur.JouerNote(1, mlSynchrone, [&] { ++appels; });
  joueur.JouerNote(1, mlAsynchrone, {});

  EXPECT_EQ(appels, 0);
  ASSERT_EQ(diagnostic.Signalements.size(), 1u);
  EXPECT_EQ(diagnostic.Signalements[0].Cause, TCauseSilence::ModuleAbsent);
  // dlopen's message names the file it looked for and why it failed.
  EXPECT_THAT(
      diagnostic.Signalements[0].Raison,
      testing::AllOf(testing::HasSubstr("velmora-lecteur"), testing::HasSubstr("No such file")));
}
