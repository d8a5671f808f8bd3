// Any bytes typed as the length: the result is always 1..10 and agrees with a second,
// regex-based reading of the accepted forms.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

#include "exercise/exercice.h"

namespace {
// Without leading zeros, the number of digits tells the size of the value; text made only of zeros
// becomes "0", not empty.
std::string SansZerosDeTete(const std::string& chiffres) {
  const std::size_t premier = chiffres.find_first_not_of('0');
  return premier == std::string::npos ? "0" : chiffres.substr(premier);
}

std::optional<std::int64_t> LectureDeReference(const std::string& texte) {
  static const std::regex decimal(R"(^ *([+-]?)([0-9]+)$)");
  static const std::regex hexa(R"(^ *(\$|x|X|0x|0X)([0-9A-Fa-f]+)$)");
  std::smatch m;
  if (std::regex_match(texte, m, hexa)) {
    const std::string chiffres = SansZerosDeTete(m[2].str());
    // Eight hexadecimal digits fill 32 bits, so a longer number is refused before conversion.
    if (chiffres.size() > 8) return std::nullopt;
    const auto motif = static_cast<std::uint32_t>(std::strtoul(chiffres.c_str(), nullptr, 16));
    // The bits are taken as a signed number: FFFFFFFF becomes -1, which the limits then raise to
    // 1.
    return static_cast<std::int32_t>(motif);
  }
  if (std::regex_match(texte, m, decimal)) {
    const std::string chiffres = SansZerosDeTete(m[2].str());
    // Eleven digits are beyond any 32-bit number, while ten fit easily in 64 bits, so the
    // conversion cannot overflow before the exact range check.
    if (chiffres.size() > 10) return std::nullopt;
    std::int64_t valeur = std::strtoll(chiffres.c_str(), nullptr, 10);
    if (m[1].str() == "-") valeur = -valeur;
    if (valeur < INT32_MIN || valeur > INT32_MAX) return std::nullopt;
    return valeur;
  }
  return std::nullopt;
}
}  // namespace

// Refused text counts as 1, the same default as the exercise uses. Aborting is how libFuzzer
// learns that an input failed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const std::string texte(reinterpret_cast<const char*>(donnees), taille);
  TExercice exercice;
  const int longueur = exercice.ValiderLongueur(texte);
  if (longueur < 1 || longueur > LongueurSequenceMax) std::abort();
  const std::int64_t attendue =
      std::clamp<std::int64_t>(LectureDeReference(texte).value_or(1), 1, LongueurSequenceMax);
  if (longueur != attendue) std::abort();
  return 0;
}
