/*
 * Loads the whole file and decodes fixed byte offsets into fields, comparing no tag or size with
 * another, so the raw values are left for the caller to judge.
 */
#include "lecture_wav.h"

#include <fstream>
#include <iterator>

namespace {
// Builds a little-endian value from its last byte down: bytes 44 AC give 0xAC44 = 44100. Without
// the unsigned cast, bytes above 0x7F would sign-extend over the higher ones.
std::uint32_t Entier(const std::string& octets, std::size_t position, int taille) {
  std::uint32_t valeur = 0;
  for (int i = taille - 1; i >= 0; --i)
    valeur =
        (valeur << 8) | static_cast<unsigned char>(octets[position + static_cast<std::size_t>(i)]);
  return valeur;
}
}  // namespace

TWavLu LireWav(const std::filesystem::path& chemin) {
  std::ifstream fichier(chemin, std::ios::binary);
  const std::string octets{std::istreambuf_iterator<char>(fichier),
                           std::istreambuf_iterator<char>()};
  TWavLu wav;
  wav.TailleFichier = octets.size();
  // A file that is absent or too short keeps empty tags.
  if (octets.size() < 44) return wav;
  wav.Riff = octets.substr(0, 4);
  wav.TailleRiff = Entier(octets, 4, 4);
  wav.Wave = octets.substr(8, 4);
  wav.Fmt = octets.substr(12, 4);
  wav.TailleFmt = Entier(octets, 16, 4);
  wav.Format = static_cast<std::uint16_t>(Entier(octets, 20, 2));
  wav.Canaux = static_cast<std::uint16_t>(Entier(octets, 22, 2));
  wav.Frequence = Entier(octets, 24, 4);
  wav.OctetsParSeconde = Entier(octets, 28, 4);
  wav.AlignementBloc = static_cast<std::uint16_t>(Entier(octets, 32, 2));
  wav.BitsParEchantillon = static_cast<std::uint16_t>(Entier(octets, 34, 2));
  wav.Data = octets.substr(36, 4);
  wav.TailleData = Entier(octets, 40, 4);
  // Runs to the end of the file, whatever TailleData says; an odd last byte is dropped.
  for (std::size_t p = 44; p + 1 < octets.size(); p += 2)
    wav.Echantillons.push_back(static_cast<std::int16_t>(Entier(octets, p, 2)));
  return wav;
}
