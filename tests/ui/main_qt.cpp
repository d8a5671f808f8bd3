// Runs the window tests inside the program's own application object, so that events go
// through the same delivery and error handling as in the program.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QTemporaryDir>

#include "ui/application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing the tests at build time needs no window system.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  // Settings and data of the user are never read nor written: the run has folders of its own.
  const QTemporaryDir xdg;
  if (!xdg.isValid()) return 1;
  ::setenv("XDG_CONFIG_HOME", xdg.filePath(u"config"_qs).toLocal8Bit().constData(), 1);
  ::setenv("XDG_DATA_HOME", xdg.filePath(u"donnees"_qs).toLocal8Bit().constData(), 1);
  TApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
