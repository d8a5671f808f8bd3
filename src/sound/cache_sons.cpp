#include "sound/cache_sons.h"

#include <SDL_hints.h>
#include <SDL_mixer.h>

#include <array>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {
struct TSonDecode {
  std::uintmax_t Taille;
  fs::file_time_type Date;
  Mix_Chunk* Son;  // nullptr: the file was looked at and cannot be played
};

std::map<fs::path, TSonDecode>& Cache() {
  static std::map<fs::path, TSonDecode> cache;
  return cache;
}

// SDL_mixer would also decode Ogg, MP3 and more behind a .WAV name; only true WAVs are played.
bool EstRiffWave(const fs::path& chemin) {
  std::array<char, 12> entete{};
  std::ifstream fichier(chemin, std::ios::binary);
  fichier.read(entete.data(), entete.size());
  const std::string_view texte(entete.data(), entete.size());
  return fichier && texte.substr(0, 4) == "RIFF" && texte.substr(8, 4) == "WAVE";
}

Mix_Chunk* Decoder(const fs::path& chemin) {
  if (!EstRiffWave(chemin)) return nullptr;
  // By default SDL plays what it can of a cut file; a damaged note is better not heard at all.
  // "strict" still accepts a RIFF size that other tools often get wrong.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
  Mix_Chunk* son = Mix_LoadWAV(chemin.c_str());
  if (son != nullptr && son->alen == 0) {
    Mix_FreeChunk(son);
    son = nullptr;
  }
  return son;
}
}  // namespace

Mix_Chunk* SonDecode(const fs::path& chemin) {
  std::error_code erreur;
  const std::uintmax_t taille = fs::file_size(chemin, erreur);
  if (erreur) return nullptr;
  const fs::file_time_type date = fs::last_write_time(chemin, erreur);
  if (erreur) return nullptr;

  auto& cache = Cache();
  if (const auto it = cache.find(chemin); it != cache.end()) {
    if (it->second.Taille == taille && it->second.Date == date) return it->second.Son;
    if (it->second.Son != nullptr) Mix_FreeChunk(it->second.Son);
    cache.erase(it);
  }
  Mix_Chunk* son = Decoder(chemin);
  cache.emplace(chemin, TSonDecode{taille, date, son});
  return son;
}

void ViderCacheSons() {
  for (auto& [chemin, decode] : Cache()) {
    if (decode.Son != nullptr) Mix_FreeChunk(decode.Son);
  }
  Cache().clear();
}
