// Any bytes standing as a note's sound file: playing it never crashes, hangs or runs away
// with memory (libFuzzer's -timeout and -rss_limit_mb catch the last two).
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "sound/cache_sons.h"
#include "sound/jouer_note.h"
#include "sound/recherche_son.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path dossier =
      fs::temp_directory_path() / ("velmora-fuzz-wav-" + std::to_string(::getpid()));
  fs::create_directories(dossier);
  fs::current_path(dossier);
  RemplacerDossiersSecours({});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  {
    std::ofstream fichier("01_MI1.WAV", std::ios::binary | std::ios::trunc);
    fichier.write(reinterpret_cast<const char*>(donnees), static_cast<std::streamsize>(taille));
  }
  JouerNote(1, mlAsynchrone);
  // Decode afresh next time: the cache keys on size and date, which two inputs may share.
  Mix_HaltChannel(-1);
  ViderCacheSons();
  return 0;
}
