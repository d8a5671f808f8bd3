#pragma once
// Decoded sounds, kept so that a click starts its note without reading the disk again.

#include <cstdint>
#include <filesystem>
#include <vector>

// A note as every output plays it: 16-bit mono samples at FrequenceSortie.
struct TSonPcm {
  std::vector<std::int16_t> Echantillons;
};

// The file decoded, or nullptr when it is not a playable WAV (not RIFF/WAVE, truncated, empty,
// unreadable). A file changed on disk since is decoded again. The sound stays valid until the
// file is decoded again or the cache emptied.
const TSonPcm* SonDecode(const std::filesystem::path& chemin);

// Frees every decoded sound; done when the device is closed.
void ViderCacheSons();
