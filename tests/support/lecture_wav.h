#pragma once
// Reads a WAV file back for the checks, field by field, without trusting the writer's code.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct TWavLu {
  std::string Riff, Wave, Fmt, Data;  // chunk tags as found in the file
  std::uint32_t TailleRiff = 0, TailleFmt = 0, TailleData = 0;
  std::uint16_t Format = 0, Canaux = 0, BitsParEchantillon = 0, AlignementBloc = 0;
  std::uint32_t Frequence = 0, OctetsParSeconde = 0;
  std::uintmax_t TailleFichier = 0;
  std::vector<std::int16_t> Echantillons;
};

// Expects the canonical 44-byte header of a PCM file; the tags say whether it was there.
TWavLu LireWav(const std::filesystem::path& chemin);
