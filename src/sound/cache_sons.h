#pragma once
// Decoded sounds, kept so that a click starts its note without reading the disk again.

#include <filesystem>

struct Mix_Chunk;

// The file decoded for the open audio device, or nullptr when it is not a playable WAV (not
// RIFF/WAVE, truncated, empty, unreadable). A file changed on disk since is decoded again.
Mix_Chunk* SonDecode(const std::filesystem::path& chemin);

// Frees every decoded sound; needed before the device is closed.
void ViderCacheSons();
