#include "sound/cache_sons.h"

#include <SDL_audio.h>
#include <SDL_error.h>
#include <SDL_hints.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "sound/diagnostic_son.h"
#include "sound/sortie_audio.h"
#include "sound/structure_wav.h"

namespace fs = std::filesystem;

namespace {
struct TSonDecode {
  std::uintmax_t Taille;
  fs::file_time_type Date;
  std::optional<TSonPcm> Son;  // empty: the file was looked at and cannot be played
};

// Never destroyed: the device is closed at exit, which empties the cache, and that may run
// after static objects are gone.
std::map<fs::path, TSonDecode>& Cache() {
  static auto* const cache = new std::map<fs::path, TSonDecode>;
  return *cache;
}

std::optional<TSonPcm> Refuser(const fs::path& chemin, std::string_view raison) {
  SignalerSilence(TCauseSilence::FichierRefuse, chemin.string() + ": " + std::string(raison));
  return std::nullopt;
}

// Any sample format, rate or channel count SDL reads, as the outputs play it.
std::optional<TSonPcm> Convertir(const SDL_AudioSpec& format, const Uint8* octets, Uint32 taille) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS, 1,
                        FrequenceSortie) < 0) {
    return std::nullopt;
  }
  std::vector<Uint8> tampon(static_cast<std::size_t>(taille) *
                            static_cast<std::size_t>(cvt.len_mult));
  std::copy(octets, octets + taille, tampon.begin());
  cvt.buf = tampon.data();
  cvt.len = static_cast<int>(taille);
  cvt.len_cvt = cvt.len;
  if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) return std::nullopt;
  TSonPcm son;
  son.Echantillons.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t));
  std::copy_n(tampon.data(), son.Echantillons.size() * sizeof(std::int16_t),
              reinterpret_cast<Uint8*>(son.Echantillons.data()));
  return son;
}

std::optional<std::string> LireFichier(const fs::path& chemin, std::uintmax_t taille) {
  std::ifstream fichier(chemin, std::ios::binary);
  std::string octets(static_cast<std::size_t>(taille), '\0');
  if (!fichier.read(octets.data(), static_cast<std::streamsize>(octets.size())))
    return std::nullopt;
  return octets;
}

std::optional<TSonPcm> Decoder(const fs::path& chemin, std::uintmax_t taille) {
  if (taille > TailleMaxFichierSon) return Refuser(chemin, "larger than any note's recording");
  const std::optional<std::string> octets = LireFichier(chemin, taille);
  if (!octets) return Refuser(chemin, "cannot be read");
  // SDL allocates whatever a WAV header claims before reading it: only sound WAVs reach it.
  if (!StructureWavSaine(*octets)) {
    return Refuser(chemin, "not a RIFF/WAVE file whose chunks lie within it");
  }
  // By default SDL plays what it can of a cut file; a damaged note is better not heard at all.
  // "strict" still accepts a RIFF size that other tools often get wrong.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
  SDL_AudioSpec format;
  Uint8* echantillons = nullptr;
  Uint32 longueur = 0;
  if (SDL_LoadWAV_RW(SDL_RWFromConstMem(octets->data(), static_cast<int>(octets->size())), 1,
                     &format, &echantillons, &longueur) == nullptr) {
    return Refuser(chemin, SDL_GetError());
  }
  std::optional<TSonPcm> son = Convertir(format, echantillons, longueur);
  SDL_FreeWAV(echantillons);
  if (!son) return Refuser(chemin, SDL_GetError());
  if (son->Echantillons.empty()) return Refuser(chemin, "holds no sound");
  return son;
}

const TSonPcm* SonEnCache(const fs::path& chemin, std::uintmax_t taille, fs::file_time_type date) {
  auto& cache = Cache();
  if (const auto it = cache.find(chemin); it != cache.end()) {
    if (it->second.Taille == taille && it->second.Date == date) {
      return it->second.Son ? &*it->second.Son : nullptr;
    }
    cache.erase(it);
  }
  const auto it = cache.emplace(chemin, TSonDecode{taille, date, Decoder(chemin, taille)}).first;
  return it->second.Son ? &*it->second.Son : nullptr;
}
}  // namespace

const TSonPcm* SonDecode(const fs::path& chemin) {
  std::error_code erreur;
  const std::uintmax_t taille = fs::file_size(chemin, erreur);
  if (!erreur) {
    const fs::file_time_type date = fs::last_write_time(chemin, erreur);
    if (!erreur) return SonEnCache(chemin, taille, date);
  }
  Refuser(chemin, erreur.message());
  return nullptr;
}

void ViderCacheSons() {
  Cache().clear();
}
