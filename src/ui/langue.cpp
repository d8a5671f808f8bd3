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

TLangue& Installee() {
  static TLangue langue = TLangue::Francais;
  return langue;
}
}  // namespace

// The program's file is loaded before anything is removed, so that a failure changes nothing.
bool InstallerLangue(TLangue langue) {
  const bool anglais = langue == TLangue::Anglais;
  QTranslator programme;
  if (anglais && !programme.load(u"velmora_en"_qs, QString::fromLatin1(DossierTraductions)))
    return false;
  QCoreApplication::removeTranslator(&TraductionProgramme());
  QCoreApplication::removeTranslator(&TraductionQt());
  // French is the texts' own language: only Qt's French is needed then.
  if (TraductionQt().load(anglais ? u"qtbase_en"_qs : u"qtbase_fr"_qs,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&TraductionQt());
  if (anglais &&
      TraductionProgramme().load(u"velmora_en"_qs, QString::fromLatin1(DossierTraductions)))
    QCoreApplication::installTranslator(&TraductionProgramme());
  Installee() = langue;
  return true;
}

TLangue LangueInstallee() {
  return Installee();
}

QString CodeLangue(TLangue langue) {
  return langue == TLangue::Anglais ? u"en"_qs : u"fr"_qs;
}
