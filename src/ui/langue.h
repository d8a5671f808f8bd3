#pragma once
// The language the window speaks: French, the texts' own, or English from the program's
// translation; Qt's own texts (its file dialog, its buttons) follow from Qt's translations.

enum class TLangue { Francais, Anglais };

// Installs the translations for `langue` in place of the last ones; every widget is then told
// (QEvent::LanguageChange). False when the program's translation cannot be loaded: French stays.
bool InstallerLangue(TLangue langue);
