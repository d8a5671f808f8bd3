#include "ui/langue.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {
// The program's translations are built into it (qt_add_translations); Qt's are Debian's
// (qt6-translations-l10n), where a missing file leaves Qt's English texts.
constexpr char DossierTraductions[] = ":/traductions";

QTranslator& TraductionProgramme() {
  static QTranslator traduction;
  return traduction;
}

QTranslator& TraductionQt() {
  static QTranslator traduction;
  return traduction;
}
}  // namespace

bool InstallerLangue(TLangue langue) {
  QCoreApplication::removeTranslator(&TraductionProgramme());
  QCoreApplication::removeTranslator(&TraductionQt());
  const bool anglais = langue == TLangue::Anglais;
  // French is the texts' own language: only Qt's French is needed then.
  if (TraductionQt().load(anglais ? u"qtbase_en"_qs : u"qtbase_fr"_qs,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&TraductionQt());
  if (!anglais) return true;
  if (!TraductionProgramme().load(u"velmora_en"_qs, QString::fromLatin1(DossierTraductions)))
    return false;
  QCoreApplication::installTranslator(&TraductionProgramme());
  return true;
}
