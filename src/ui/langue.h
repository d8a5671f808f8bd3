#pragma once
// The language the window speaks: French, the texts' own, or English from the program's
// translation; Qt's own texts (its file dialog, its buttons) follow from Qt's translations.

#include <QString>

enum class TLangue { Francais, Anglais };

// Installs the translations for `langue` in place of the last ones; every widget is then told
// (QEvent::LanguageChange). False when the program's translation cannot be loaded: the
// translations in force stay.
bool InstallerLangue(TLangue langue);

// The language installed last (French before any), and its code, "fr" or "en".
TLangue LangueInstallee();
QString CodeLangue(TLangue langue);
