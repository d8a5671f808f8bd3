/*
 * Builds the path from the user's generic configuration directory and opens it as INI.
 */
#include "ui/parametres.h"

#include <QStandardPaths>

namespace {
QString CheminParametres() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         u"/velmora/velmora.conf"_qs;
}
}  // namespace

TParametres::TParametres() : QSettings(CheminParametres(), QSettings::IniFormat) {}
