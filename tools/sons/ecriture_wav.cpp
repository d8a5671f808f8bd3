#include "sons/ecriture_wav.h"

#include <fstream>

namespace {
// RIFF fields are little-endian whatever the host, so bytes are laid out one by one.
void Ajouter(std::string& octets, std::uint32_t valeur, int taille) {
  for (int i = 0; i < taille; ++i) octets.push_back(static_cast<char>((valeur >> (8 * i)) & 0xFF));
}
}  // namespace

bool EcrireWav(const std::filesystem::path& chemin, std::span<const std::int16_t> echantillons) {
  constexpr std::uint32_t OctetsParEchantillon = 2;
  const auto tailleDonnees = static_cast<std::uint32_t>(echantillons.size() * OctetsParEchantillon);

  std::string octets = "RIFF";
  Ajouter(octets, 36 + tailleDonnees, 4);
  octets += "WAVEfmt ";
  Ajouter(octets, 16, 4);  // size of the PCM format block
  Ajouter(octets, 1, 2);   // PCM
  Ajouter(octets, 1, 2);   // mono
  Ajouter(octets, FrequenceEchantillonnage, 4);
  Ajouter(octets, FrequenceEchantillonnage * OctetsParEchantillon, 4);
  Ajouter(octets, OctetsParEchantillon, 2);
  Ajouter(octets, 16, 2);
  octets += "data";
  Ajouter(octets, tailleDonnees, 4);
  for (const std::int16_t e : echantillons) Ajouter(octets, static_cast<std::uint16_t>(e), 2);

  std::ofstream fichier(chemin, std::ios::binary | std::ios::trunc);
  fichier.write(octets.data(), static_cast<std::streamsize>(octets.size()));
  return static_cast<bool>(fichier);
}
