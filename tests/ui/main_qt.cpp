// Runs the window tests inside the program's own application object, so that events go
// through the same delivery and error handling as in the program, with private settings and
// data folders.

#include <gtest/gtest.h>

#include "dossiers_prives.h"
#include "ui/application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing the tests at build time needs no window system.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  const TDossiersPrives dossiers("ui_tests");
  if (!dossiers.Prets()) return 1;
  TApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
