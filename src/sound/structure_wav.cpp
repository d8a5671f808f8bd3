#include "sound/structure_wav.h"

#include <algorithm>

// Every tag and size is read and compared at its width in the file (32 bits): a fuzzer's
// comparison tracing then sees the values it must write, such as a size that fits exactly.
namespace {
// Four bytes read as a little-endian number, as RIFF stores sizes; tags are read the same way.
constexpr std::uint32_t Lire32(const char* octets) {
  std::uint32_t valeur = 0;
  for (std::size_t i = 4; i-- > 0;) valeur = (valeur << 8) | static_cast<unsigned char>(octets[i]);
  return valeur;
}
std::uint32_t Lire32(std::string_view octets, std::size_t position) {
  return Lire32(octets.data() + position);
}
constexpr std::uint32_t Etiquette(const char (&nom)[5]) {
  return Lire32(nom);
}
}  // namespace

bool StructureWavSaine(std::string_view octets) {
  constexpr std::size_t TailleEnTete = 12, TailleEnTeteChunk = 8;
  if (octets.size() < TailleEnTete || Lire32(octets, 0) != Etiquette("RIFF") ||
      Lire32(octets, 8) != Etiquette("WAVE")) {
    return false;
  }
  std::size_t position = TailleEnTete;
  while (octets.size() - position >= TailleEnTeteChunk) {
    const std::uint32_t id = Lire32(octets, position);
    const std::uint32_t taille = Lire32(octets, position + 4);
    position += TailleEnTeteChunk;
    const auto reste =
        static_cast<std::uint32_t>(std::min<std::size_t>(octets.size() - position, UINT32_MAX));
    if (taille > reste) return false;
    if (id == Etiquette("data")) return true;
    // Chunks are padded to an even size.
    position += std::size_t{taille} + (taille & 1u);
    if (position > octets.size()) return false;
  }
  return false;
}
