#include "sound/lecteur_differe.h"

#include <dlfcn.h>

#include <filesystem>

#include "sound/module_lecteur.h"

namespace fs = std::filesystem;

namespace {
// Only where the program's own tree puts it, relative to the executable: a module found anywhere
// else would run code from outside the installation in the user's session.
TJoueurNotes* Charger() {
  std::error_code erreur;
  const fs::path executable = fs::read_symlink("/proc/self/exe", erreur);
  if (erreur) return nullptr;
  const fs::path chemin = executable.parent_path() / VELMORA_MODULE_DEPUIS_EXECUTABLE;
  // Never closed: the module's own exit handler closes the audio device.
  void* module = dlopen(chemin.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return nullptr;
  const auto entree =
      reinterpret_cast<TJoueurNotesModule>(dlsym(module, VELMORA_SYMBOLE_JOUEUR_NOTES));
  return entree != nullptr ? entree() : nullptr;
}
}  // namespace

void TJoueurDiffere::Precharger() {
  if (chargement_.valid()) return;
  // In the background when a thread can be had; otherwise at the first note.
  chargement_ = std::async(std::launch::async | std::launch::deferred, &Charger).share();
}

void TJoueurDiffere::JouerNote(TNumeroNote note, TModeLecture mode,
                               const TPendantAttente& pendantAttente) {
  if (!EstNote(note)) return;
  Precharger();
  if (TJoueurNotes* joueur = chargement_.get()) joueur->JouerNote(note, mode, pendantAttente);
}
