#include "modules/module.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "modules/signature_module.h"

namespace fs = std::filesystem;

#ifndef VELMORA_VERSION
#error "VELMORA_VERSION comes from the project version"
#endif

std::string SignatureAttendue() {
  return VELMORA_SIGNATURE_MODULES;
}

namespace {
#if defined(__x86_64__)
constexpr int Machine = EM_X86_64;
#elif defined(__aarch64__)
constexpr int Machine = EM_AARCH64;
#elif defined(__i386__)
constexpr int Machine = EM_386;
#else
constexpr int Machine = -1;  // not checked
#endif
constexpr unsigned char Classe = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

std::string Bits(unsigned char classe) {
  return classe == ELFCLASS64 ? "64-bit" : classe == ELFCLASS32 ? "32-bit" : "unknown-class";
}

// `taille` bytes at `position`, or nothing when the file ends before.
bool Lire(std::ifstream& fichier, std::uint64_t position, void* vers, std::size_t taille) {
  fichier.seekg(static_cast<std::streamoff>(position));
  return static_cast<bool>(
      fichier.read(static_cast<char*>(vers), static_cast<std::streamsize>(taille)));
}

// The contents of the section named `nom`; nothing when the file has none.
std::optional<std::string> Section(std::ifstream& fichier, const ElfW(Ehdr) & entete,
                                   const char* nom) {
  if (entete.e_shstrndx >= entete.e_shnum || entete.e_shentsize != sizeof(ElfW(Shdr)))
    return std::nullopt;
  std::vector<ElfW(Shdr)> sections(entete.e_shnum);
  if (!Lire(fichier, entete.e_shoff, sections.data(), sections.size() * sizeof(ElfW(Shdr))))
    return std::nullopt;
  const ElfW(Shdr)& noms = sections[entete.e_shstrndx];
  if (noms.sh_size > (1u << 20)) return std::nullopt;
  std::string table(noms.sh_size, '\0');
  if (!Lire(fichier, noms.sh_offset, table.data(), table.size())) return std::nullopt;
  for (const ElfW(Shdr) & s : sections) {
    if (s.sh_name >= table.size() || std::strcmp(table.c_str() + s.sh_name, nom) != 0) continue;
    if (s.sh_size > 4096) return std::nullopt;
    std::string contenu(s.sh_size, '\0');
    if (!Lire(fichier, s.sh_offset, contenu.data(), contenu.size())) return std::nullopt;
    return std::string(contenu.c_str());  // up to its terminating NUL
  }
  return std::nullopt;
}
}  // namespace

// The dynamic loader maps a module cut short (a full disk during an update, a copy broken off)
// without a word, and the process dies of SIGBUS on the first page past the end; it maps a newer
// version's module into a running older program after an upgrade; and its refusals of a file
// that is no module of ours do not say why. So the file is read first, and nothing of it runs
// unless it is whole, for this machine, and of this very program.
bool VerifierModule(const fs::path& chemin, std::string& erreur) {
  std::ifstream fichier(chemin, std::ios::binary);
  // One that cannot be opened is left to the loader, whose message says why.
  if (!fichier.is_open()) return true;
  const std::string nom = chemin.string() + ": ";
  std::error_code probleme;
  const std::uintmax_t taille = fs::file_size(chemin, probleme);
  unsigned char ident[EI_NIDENT]{};
  if (probleme || !Lire(fichier, 0, ident, sizeof ident) ||
      std::memcmp(ident, ELFMAG, SELFMAG) != 0) {
    erreur = nom + "not an ELF file";
    return false;
  }
  if (ident[EI_CLASS] != Classe) {
    erreur = nom + "a " + Bits(ident[EI_CLASS]) + " file, the program is " + Bits(Classe);
    return false;
  }
  ElfW(Ehdr) entete{};
  if (!Lire(fichier, 0, &entete, sizeof entete)) {
    erreur = nom + "cut short (" + std::to_string(taille) + " bytes, shorter than an ELF header)";
    return false;
  }
  if (Machine >= 0 && entete.e_machine != Machine) {
    erreur = nom + "built for another machine (ELF machine " + std::to_string(entete.e_machine) +
             ", the program's is " + std::to_string(Machine) + ")";
    return false;
  }
  // The section headers come last in the file: a module that still holds all of them holds the
  // rest.
  const std::uint64_t fin = entete.e_shoff + std::uint64_t{entete.e_shnum} * entete.e_shentsize;
  if (fin > taille) {
    erreur = nom + "cut short (" + std::to_string(taille) + " bytes, " + std::to_string(fin) +
             " expected)";
    return false;
  }
  const std::optional<std::string> signature = Section(fichier, entete, VELMORA_SECTION_SIGNATURE);
  if (!signature) {
    erreur = nom + "carries no program version: not a module of " + SignatureAttendue();
    return false;
  }
  if (*signature != SignatureAttendue()) {
    erreur = nom + "is from " + *signature + ", the program running is " + SignatureAttendue() +
             " (installed over it: start the program again)";
    return false;
  }
  return true;
}

// Only where the program's own tree puts it, relative to the executable: a module found anywhere
// else would run code from outside the installation in the user's session.
void* EntreeModule(const char* fichier, const char* symbole, std::string& erreur) {
  std::error_code probleme;
  fs::path executable = fs::read_symlink("/proc/self/exe", probleme);
  if (probleme) {
    erreur = "cannot find the executable: " + probleme.message();
    return nullptr;
  }
  // Replaced by an upgrade while it runs, the program's file reads "... (deleted)": its folder is
  // still where the modules are, of the new version, which the signature then refuses.
  const std::string supprime = " (deleted)";
  std::string texte = executable.string();
  if (texte.size() > supprime.size() && texte.ends_with(supprime)) {
    texte.resize(texte.size() - supprime.size());
    executable = texte;
  }
  const fs::path chemin = executable.parent_path() / VELMORA_MODULES_DEPUIS_EXECUTABLE / fichier;
  if (!VerifierModule(chemin, erreur)) return nullptr;
  void* module = dlopen(chemin.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* entree = module != nullptr ? dlsym(module, symbole) : nullptr;
  if (entree == nullptr) {
    const char* raison = dlerror();
    erreur = raison != nullptr ? raison : chemin.string();
  }
  return entree;
}
