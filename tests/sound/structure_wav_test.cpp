/*
 * Builds small RIFF files in memory and checks StructureWavSaine's verdict on a table of them,
 * well formed and damaged. The helpers nest: Mot32 writes a size, Chunk puts it before its
 * contents, Riff adds the file header. A failure prints the case's name.
 */
#include "sound/structure_wav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {
std::string Mot32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}
std::string Chunk(const std::string& id, const std::string& contenu) {
  return id + Mot32(static_cast<std::uint32_t>(contenu.size())) + contenu;
}
// The RIFF size stays 0 even in cases expected to pass, so the verdict must not depend on it.
std::string Riff(const std::string& chunks) {
  return "RIFF" + Mot32(0) + "WAVE" + chunks;
}
const std::string Fmt = Chunk("fmt ", std::string(16, '\x01'));
}  // namespace

TEST(StructureWavSaine, TrustsOnlyChunkSizesThatFitTheFile) {
  struct Cas {
    const char* nom;
    std::string octets;
    bool saine;
  };
  // Chunk writes true sizes and no padding, so other cases are spelled out by hand: "data one byte
  // short" announces 5 bytes and holds 4.
  const Cas cas[] = {
      {"plain", Riff(Fmt + Chunk("data", "abcd")), true},
      {"odd chunk padded",
       Riff(Fmt + Chunk("LIST", "abc") + std::string(1, '\0') + Chunk("data", "ab")), true},
      {"empty data", Riff(Fmt + Chunk("data", "")), true},
      {"trailing chunk cut", Riff(Fmt + Chunk("data", "ab") + "LI"), true},
      {"no data chunk", Riff(Fmt), false},
      {"data claims more", Riff(Fmt + "data" + Mot32(0xFFFFFFF0u) + "abcd"), false},
      {"data one byte short", Riff(Fmt + "data" + Mot32(5) + "abcd"), false},
      {"chunk before data claims more", Riff("fmt " + Mot32(0x7FFFFFFFu) + "xx"), false},
      {"not RIFF", "RIFX" + Mot32(0) + "WAVE" + Fmt + Chunk("data", "ab"), false},
      {"not WAVE", "RIFF" + Mot32(0) + "AVI " + Fmt + Chunk("data", "ab"), false},
      {"header only", "RIFF" + Mot32(4) + "WAVE", false},
      {"shorter than a header", "RIFF", false},
      {"empty", "", false},
  };
  for (const Cas& c : cas) EXPECT_EQ(StructureWavSaine(c.octets), c.saine) << c.nom;
}
