#include "modules/module.h"

#include <dlfcn.h>

#include <filesystem>

namespace fs = std::filesystem;

// Only where the program's own tree puts it, relative to the executable: a module found anywhere
// else would run code from outside the installation in the user's session.
void* EntreeModule(const char* fichier, const char* symbole, std::string& erreur) {
  std::error_code probleme;
  const fs::path executable = fs::read_symlink("/proc/self/exe", probleme);
  if (probleme) {
    erreur = "cannot find the executable: " + probleme.message();
    return nullptr;
  }
  const fs::path chemin = executable.parent_path() / VELMORA_MODULES_DEPUIS_EXECUTABLE / fichier;
  void* module = dlopen(chemin.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* entree = module != nullptr ? dlsym(module, symbole) : nullptr;
  if (entree == nullptr) {
    const char* raison = dlerror();
    erreur = raison != nullptr ? raison : chemin.string();
  }
  return entree;
}
