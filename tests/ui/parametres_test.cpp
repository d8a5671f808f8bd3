// The program's settings file, and the private folders the window tests keep it in.

#include "ui/parametres.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

// Checks that the settings file lies under the test's own temporary folders, then writes a value
// and reads it back through a second object.
TEST(ParametresTest, TheFileIsTheProgramsOwnInThePrivateFolders) {
  const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  const QString donnees = qEnvironmentVariable("XDG_DATA_HOME");
  const QString temporaire = QDir::tempPath() + u'/';
  EXPECT_TRUE(config.startsWith(temporaire)) << config.toStdString();
  EXPECT_TRUE(donnees.startsWith(temporaire)) << donnees.toStdString();
  EXPECT_NE(config, donnees);
  EXPECT_EQ(QFileInfo(TParametres().fileName()), QFileInfo(config + u"/velmora/velmora.conf"_qs));
  EXPECT_EQ(TParametres().format(), QSettings::IniFormat);

  {
    // The inner block ends this object's life: QSettings writes its pending changes when
    // destroyed, so the file exists for the next check.
    TParametres parametres;
    parametres.setValue(u"Essai/Valeur"_qs, 7);
  }
  EXPECT_TRUE(QFileInfo::exists(config + u"/velmora/velmora.conf"_qs));
  EXPECT_EQ(TParametres().value(u"Essai/Valeur"_qs).toInt(), 7);
  TParametres().remove(u"Essai"_qs);
}
