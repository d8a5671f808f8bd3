#include "sound/cache_sons.h"

#include <SDL_hints.h>
#include <SDL_mixer.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "sound/diagnostic_son.h"
#include "sound/structure_wav.h"

namespace fs = std::filesystem;

namespace {
struct TSonDecode {
  std::uintmax_t Taille;
  fs::file_time_type Date;
  Mix_Chunk* Son;  // nullptr: the file was looked at and cannot be played
};

// Never destroyed: the device is closed at exit, which empties the cache, and that may run
// after static objects are gone.
std::map<fs::path, TSonDecode>& Cache() {
  static auto* const cache = new std::map<fs::path, TSonDecode>;
  return *cache;
}

Mix_Chunk* Refuser(const fs::path& chemin, std::string_view raison) {
  SignalerSilence(TCauseSilence::FichierRefuse, chemin.string() + ": " + std::string(raison));
  return nullptr;
}

std::optional<std::string> LireFichier(const fs::path& chemin, std::uintmax_t taille) {
  std::ifstream fichier(chemin, std::ios::binary);
  std::string octets(static_cast<std::size_t>(taille), '\0');
  if (!fichier.read(octets.data(), static_cast<std::streamsize>(octets.size())))
    return std::nullopt;
  return octets;
}

Mix_Chunk* Decoder(const fs::path& chemin, std::uintmax_t taille) {
  if (taille > TailleMaxFichierSon) return Refuser(chemin, "larger than any note's recording");
  const std::optional<std::string> octets = LireFichier(chemin, taille);
  if (!octets) return Refuser(chemin, "cannot be read");
  // SDL_mixer would also decode Ogg, MP3 and more behind a .WAV name, and allocates whatever a
  // WAV header claims before reading it: only sound WAVs reach it.
  if (!StructureWavSaine(*octets)) {
    return Refuser(chemin, "not a RIFF/WAVE file whose chunks lie within it");
  }
  // By default SDL plays what it can of a cut file; a damaged note is better not heard at all.
  // "strict" still accepts a RIFF size that other tools often get wrong.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
  Mix_Chunk* son =
      Mix_LoadWAV_RW(SDL_RWFromConstMem(octets->data(), static_cast<int>(octets->size())), 1);
  if (son == nullptr) return Refuser(chemin, Mix_GetError());
  if (son->alen == 0) {
    Mix_FreeChunk(son);
    return Refuser(chemin, "holds no sound");
  }
  return son;
}
}  // namespace

Mix_Chunk* SonDecode(const fs::path& chemin) {
  std::error_code erreur;
  const std::uintmax_t taille = fs::file_size(chemin, erreur);
  if (erreur) return Refuser(chemin, erreur.message());
  const fs::file_time_type date = fs::last_write_time(chemin, erreur);
  if (erreur) return Refuser(chemin, erreur.message());

  auto& cache = Cache();
  if (const auto it = cache.find(chemin); it != cache.end()) {
    if (it->second.Taille == taille && it->second.Date == date) return it->second.Son;
    if (it->second.Son != nullptr) Mix_FreeChunk(it->second.Son);
    cache.erase(it);
  }
  Mix_Chunk* son = Decoder(chemin, taille);
  cache.emplace(chemin, TSonDecode{taille, date, son});
  return son;
}

void ViderCacheSons() {
  for (auto& [chemin, decode] : Cache()) {
    if (decode.Son != nullptr) Mix_FreeChunk(decode.Son);
  }
  Cache().clear();
}
