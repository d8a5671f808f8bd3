#include "modules/module.h"
#include "ui/vue_progres.h"

TVueProgres* FenetreProgresModule(TJournal& journal, QWidget* parent, std::string& erreur) {
  // The loader remembers a module once opened: later calls cost a look-up.
  const auto creer = reinterpret_cast<TFenetreProgresModule>(
      EntreeModule(VELMORA_MODULE_PROGRES, VELMORA_SYMBOLE_FENETRE_PROGRES, erreur));
  return creer != nullptr ? creer(journal, parent) : nullptr;
}
