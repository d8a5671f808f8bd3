#include "sound/structure_wav.h"

namespace {
std::uint32_t Lire32(std::string_view octets, std::size_t position) {
  std::uint32_t valeur = 0;
  for (std::size_t i = 4; i-- > 0;) {
    valeur = (valeur << 8) | static_cast<unsigned char>(octets[position + i]);
  }
  return valeur;
}
}  // namespace

bool StructureWavSaine(std::string_view octets) {
  constexpr std::size_t TailleEnTete = 12, TailleEnTeteChunk = 8;
  if (octets.size() < TailleEnTete || octets.substr(0, 4) != "RIFF" ||
      octets.substr(8, 4) != "WAVE") {
    return false;
  }
  std::size_t position = TailleEnTete;
  while (octets.size() - position >= TailleEnTeteChunk) {
    const std::string_view id = octets.substr(position, 4);
    const std::uint64_t taille = Lire32(octets, position + 4);
    position += TailleEnTeteChunk;
    if (taille > octets.size() - position) return false;
    if (id == "data") return true;
    // Chunks are padded to an even size.
    position += static_cast<std::size_t>(taille + (taille & 1u));
    if (position > octets.size()) return false;
  }
  return false;
}
