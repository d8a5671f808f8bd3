#include "sound/recherche_son.h"

#include <SDL.h>
#include <sys/stat.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "music/catalogue_notes.h"

namespace fs = std::filesystem;

namespace {
std::string MinusculesAscii(std::string_view nom) {
  std::string minuscules(nom);
  for (char& c : minuscules) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return minuscules;
}

bool EstFichierOrdinaire(const fs::path& chemin) {
  struct stat etat {};
  return ::stat(chemin.c_str(), &etat) == 0 && S_ISREG(etat.st_mode);
}

// What tells that a folder's entries may have changed: the same path may also name another folder.
struct TEtatDossier {
  dev_t Peripherique;
  ino_t Inode;
  timespec Modification;
  bool operator==(const TEtatDossier& autre) const {
    return Peripherique == autre.Peripherique && Inode == autre.Inode &&
           Modification.tv_sec == autre.Modification.tv_sec &&
           Modification.tv_nsec == autre.Modification.tv_nsec;
  }
};

std::optional<TEtatDossier> EtatDossier(const fs::path& dossier) {
  struct stat etat {};
  if (::stat(dossier.c_str(), &etat) != 0 || !S_ISDIR(etat.st_mode)) return std::nullopt;
  return TEtatDossier{etat.st_dev, etat.st_ino, etat.st_mtim};
}

// A folder's entries that can be a note's file under another letter case, by lower-case name.
// Other names are not kept: a folder of 100,000 files costs a few entries, not megabytes.
struct TListe {
  TEtatDossier Etat;
  bool Sure;  // false: read in the same clock tick as the last change, which it may have missed
  std::map<std::string, std::set<std::string>, std::less<>> Noms;
};

const std::set<std::string, std::less<>>& NomsSonsMinuscules() {
  static const auto noms = [] {
    std::set<std::string, std::less<>> ensemble;
    for (TNumeroNote note = NoteAccordagePlusGrave; note <= NoteAccordagePlusAigue; ++note)
      ensemble.insert(MinusculesAscii(FichierSon(note)));
    return ensemble;
  }();
  return noms;
}

// The file system stamps a change with a clock that may lag the one read here by a tick.
constexpr auto MargeHorlogeFichiers = std::chrono::milliseconds(50);

bool ChangementRecent(const timespec& modification) {
  using Horloge = std::chrono::system_clock;
  const Horloge::time_point date(std::chrono::duration_cast<Horloge::duration>(
      std::chrono::seconds(modification.tv_sec) + std::chrono::nanoseconds(modification.tv_nsec)));
  return date > Horloge::now() - MargeHorlogeFichiers;
}

TListe LireListe(const fs::path& dossier, const TEtatDossier& etat) {
  TListe liste{etat, !ChangementRecent(etat.Modification), {}};
  std::error_code erreur;
  for (fs::directory_iterator it(dossier, erreur), fin; !erreur && it != fin;
       it.increment(erreur)) {
    std::string nom = it->path().filename().string();
    std::string minuscules = MinusculesAscii(nom);
    if (NomsSonsMinuscules().contains(minuscules))
      liste.Noms[std::move(minuscules)].insert(std::move(nom));
  }
  return liste;
}

// Kept for the life of the process; read again only when the folder has changed.
const TListe* Liste(const fs::path& dossier) {
  static std::map<fs::path, TListe> listes;
  const std::optional<TEtatDossier> etat = EtatDossier(dossier);
  if (!etat) {
    listes.erase(dossier);
    return nullptr;
  }
  auto it = listes.find(dossier);
  if (it == listes.end() || !(it->second.Etat == *etat) || !it->second.Sure) {
    it = listes.insert_or_assign(dossier, LireListe(dossier, *etat)).first;
  }
  return &it->second;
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
  // The name as the catalogue spells it costs one stat, however large the folder.
  if (fs::path exact = dossier / nom; EstFichierOrdinaire(exact)) return exact;
  const TListe* liste = Liste(dossier);
  if (liste == nullptr) return std::nullopt;
  const auto noms = liste->Noms.find(MinusculesAscii(nom));
  if (noms == liste->Noms.end()) return std::nullopt;
  // Several spellings may coexist; the first in byte order keeps the choice the same on every run.
  for (const std::string& candidat : noms->second) {
    if (fs::path chemin = dossier / candidat; EstFichierOrdinaire(chemin)) return chemin;
  }
  return std::nullopt;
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
    if (fs::path installe = DossierInstalle(); !installe.empty())
      dossiers.push_back(std::move(installe));
    return dossiers;
  }();
  return parDefaut;
}

void RemplacerDossiersSecours(std::vector<fs::path> dossiers) {
  Remplacement() = std::move(dossiers);
}

void RetablirDossiersSecours() {
  Remplacement().reset();
}
