#include "sound/lecteur_differe.h"

#include <dlfcn.h>

#include <filesystem>
#include <future>
#include <vector>

#include "sound/module_lecteur.h"

namespace fs = std::filesystem;

namespace {
// Beside the installed program first, then where the build put it.
std::vector<fs::path> CheminsModule() {
  std::vector<fs::path> chemins;
  std::error_code erreur;
  const fs::path executable = fs::read_symlink("/proc/self/exe", erreur);
  if (!erreur) chemins.push_back(executable.parent_path() / VELMORA_MODULE_DEPUIS_EXECUTABLE);
  chemins.emplace_back(VELMORA_MODULE_CONSTRUCTION);
  return chemins;
}

TJouerNoteModule Charger() {
  for (const fs::path& chemin : CheminsModule()) {
    // Never closed: the module's own exit handler closes the audio device.
    void* module = dlopen(chemin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) continue;
    if (void* symbole = dlsym(module, VELMORA_SYMBOLE_JOUER_NOTE)) {
      return reinterpret_cast<TJouerNoteModule>(symbole);
    }
  }
  return nullptr;
}

const std::shared_future<TJouerNoteModule>& Chargement() {
  // In the background when a thread can be had; otherwise at the first note.
  static const std::shared_future<TJouerNoteModule> chargement =
      std::async(std::launch::async | std::launch::deferred, &Charger).share();
  return chargement;
}
}  // namespace

void PrechargerLecteur() { Chargement(); }

void JouerNoteDifferee(TNumeroNote note, TModeLecture mode, const TPendantAttente& pendantAttente) {
  if (!EstNote(note)) return;
  if (const TJouerNoteModule jouer = Chargement().get()) {
    jouer(note, mode, pendantAttente ? &pendantAttente : nullptr);
  }
}
