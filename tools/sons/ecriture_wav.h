#pragma once
// Writes 16-bit mono PCM samples as a RIFF/WAVE file.

#include <cstdint>
#include <filesystem>
#include <span>

constexpr int FrequenceEchantillonnage = 44100;

// Returns false when the file cannot be written.
bool EcrireWav(const std::filesystem::path& chemin, std::span<const std::int16_t> echantillons);
