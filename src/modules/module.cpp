#include "modules/module.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
// The dynamic loader maps a module cut short (a full disk during an update, a copy broken off)
// without a word, and the process dies of SIGBUS on the first page past the end. The section
// headers come last in the file: a module that still holds all of them holds the rest.
bool Entier(const fs::path& chemin, std::string& erreur) {
  std::ifstream fichier(chemin, std::ios::binary);
  // One that cannot be opened is left to the loader, whose message says why.
  if (!fichier.is_open()) return true;
  ElfW(Ehdr) entete{};
  if (!fichier.read(reinterpret_cast<char*>(&entete), sizeof entete)) {
    erreur = chemin.string() + ": shorter than an ELF header";
    return false;
  }
  std::error_code probleme;
  const auto taille = fs::file_size(chemin, probleme);
  const auto fin = entete.e_shoff + std::uint64_t{entete.e_shnum} * entete.e_shentsize;
  if (probleme || entete.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
      fin > taille) {
    erreur = chemin.string() + ": cut short (" + std::to_string(taille) + " bytes, " +
             std::to_string(fin) + " expected)";
    return false;
  }
  return true;
}
}  // namespace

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
  if (!Entier(chemin, erreur)) return nullptr;
  void* module = dlopen(chemin.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* entree = module != nullptr ? dlsym(module, symbole) : nullptr;
  if (entree == nullptr) {
    const char* raison = dlerror();
    erreur = raison != nullptr ? raison : chemin.string();
  }
  return entree;
}
