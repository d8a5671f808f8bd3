#pragma once
// The program's settings file, the one place where the window remembers something between runs.

#include <QSettings>

// $XDG_CONFIG_HOME/velmora/velmora.conf (~/.config when XDG_CONFIG_HOME is unset), in INI form,
// whatever the organisation and application names: a default-constructed QSettings would put
// it under the organisation's capitalised folder instead. Open one where a value is read or
// written; Qt shares the file between instances. Keys are "Group/Name", one group per subject
// ("Manche/Gaucher"). A file that cannot be written leaves the defaults in force next time.
class TParametres : public QSettings {
  Q_OBJECT

 public:
  TParametres();
};

// Bool, false on a first run: the left-handed neck.
inline constexpr char CleMancheGaucher[] = "Manche/Gaucher";

// "fr" or "en", the window's language; French on a first run.
inline constexpr char CleLangue[] = "Fenetre/Langue";

// Text, the six open strings from string 6 (TexteAccordage); standard on a first run.
inline constexpr char CleAccordage[] = "Manche/Accordage";
