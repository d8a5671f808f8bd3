#pragma once
// Private configuration and data folders for a test program that creates the real window, so
// that no test reads or writes the developer's own settings or data.

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdio>

// Points XDG_CONFIG_HOME and XDG_DATA_HOME at two fresh folders, removed with this object. Make
// it before the application object, and stop when Prets() is false (it has said why): the
// variables are then left alone, and Qt would fall back on the developer's own folders.
class TDossiersPrives {
 public:
  explicit TDossiersPrives(const char* programme) {
    const QDir racine(racine_.path());
    prets_ = racine_.isValid() && racine.mkdir(u"config"_qs) && racine.mkdir(u"donnees"_qs);
    if (!prets_) {
      std::fprintf(stderr, "%s: cannot make private settings and data folders\n", programme);
      return;
    }
    qputenv("XDG_CONFIG_HOME", racine.filePath(u"config"_qs).toLocal8Bit());
    qputenv("XDG_DATA_HOME", racine.filePath(u"donnees"_qs).toLocal8Bit());
  }
  TDossiersPrives(const TDossiersPrives&) = delete;
  TDossiersPrives& operator=(const TDossiersPrives&) = delete;

  bool Prets() const { return prets_; }

 private:
  QTemporaryDir racine_{QDir::tempPath() + u"/velmora-test-XXXXXX"_qs};
  bool prets_ = false;
};
