#pragma once
// A first look at a WAV file's chunks, before the decoder trusts the sizes they declare.

#include <cstdint>
#include <string_view>

// Largest sound file played: far above any note's recording, low enough that a damaged or
// hostile file cannot make the program claim gigabytes.
constexpr std::uintmax_t TailleMaxFichierSon = 64u << 20;

// True for a RIFF/WAVE file whose chunks, up to and including the "data" chunk, all lie within
// the bytes given. A size field claiming more than the file holds makes it false.
bool StructureWavSaine(std::string_view octets);
