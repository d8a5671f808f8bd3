#include "sound/recherche_son.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {
char MinusculeAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool MemeNomSaufCasse(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return MinusculeAscii(x) == MinusculeAscii(y); });
}

fs::path DossierInstalle() {
  // SDL knows where the running executable lies without any window or audio being set up.
  const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
  if (!base) return {};
  return fs::path(base.get()) / VELMORA_SONS_DEPUIS_EXECUTABLE;
}

std::optional<std::vector<fs::path>>& Remplacement() {
  static std::optional<std::vector<fs::path>> dossiers;
  return dossiers;
}
}  // namespace

std::optional<fs::path> TrouverDansDossier(const fs::path& dossier, std::string_view nom) {
  std::error_code erreur;
  std::optional<fs::path> trouve;
  for (fs::directory_iterator it(dossier, erreur), fin; !erreur && it != fin; it.increment(erreur)) {
    const fs::path chemin = it->path();
    if (!MemeNomSaufCasse(chemin.filename().string(), nom) || !it->is_regular_file(erreur)) continue;
    // Several spellings may coexist; taking the smallest keeps the choice the same on every run.
    if (!trouve || chemin < *trouve) trouve = chemin;
  }
  return trouve;
}

std::optional<fs::path> TrouverSon(std::string_view nom) {
  std::error_code erreur;
  const fs::path courant = fs::current_path(erreur);
  if (!erreur) {
    if (auto chemin = TrouverDansDossier(courant, nom)) return chemin;
  }
  for (const fs::path& dossier : DossiersSecours()) {
    if (auto chemin = TrouverDansDossier(dossier, nom)) return chemin;
  }
  return std::nullopt;
}

std::vector<fs::path> DossiersSecours() {
  if (Remplacement()) return *Remplacement();
  static const std::vector<fs::path> parDefaut = [] {
    std::vector<fs::path> dossiers;
    if (fs::path installe = DossierInstalle(); !installe.empty()) dossiers.push_back(std::move(installe));
    dossiers.emplace_back(VELMORA_DOSSIER_SONS_CONSTRUCTION);
    return dossiers;
  }();
  return parDefaut;
}

void RemplacerDossiersSecours(std::vector<fs::path> dossiers) { Remplacement() = std::move(dossiers); }

void RetablirDossiersSecours() { Remplacement().reset(); }
