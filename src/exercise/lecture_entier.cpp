/*
 * Reads a whole string as a 32-bit signed integer, in decimal or in hexadecimal after 0x, $ or x,
 * and falls back to the caller's default when it cannot. Leading spaces are skipped, but a stray
 * character anywhere else, even a trailing space, rejects the text.
 */
#include "exercise/lecture_entier.h"

#include <optional>

namespace {
constexpr bool EstChiffre(char c) {
  return c >= '0' && c <= '9';
}

constexpr int ValeurHexa(char c) {
  if (EstChiffre(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::int32_t> LireDecimal(std::string_view t) {
  bool negatif = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negatif = t.front() == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) return std::nullopt;
  // One past INT32_MAX, so that -2147483648 is accepted; checked digit by digit to stay finite.
  const std::int64_t limite = negatif ? std::int64_t{2147483648} : std::int64_t{2147483647};
  std::int64_t valeur = 0;
  for (char c : t) {
    if (!EstChiffre(c)) return std::nullopt;
    valeur = valeur * 10 + (c - '0');
    // Stopping at the first excess keeps valeur below 2^35, however many digits follow.
    if (valeur > limite) return std::nullopt;
  }
  return static_cast<std::int32_t>(negatif ? -valeur : valeur);
}

std::optional<std::int32_t> LireHexa(std::string_view t) {
  if (t.empty()) return std::nullopt;
  std::uint64_t valeur = 0;
  for (char c : t) {
    const int chiffre = ValeurHexa(c);
    if (chiffre < 0) return std::nullopt;
    valeur = valeur * 16 + static_cast<std::uint64_t>(chiffre);
    if (valeur > 0xFFFFFFFFu) return std::nullopt;
  }
  // The 32 bits are taken as signed: FFFFFFFF gives -1 and 80000000 gives -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(valeur));
}
}  // namespace

std::int32_t LireEntierOuDefaut(std::string_view texte, std::int32_t defaut) {
  const std::size_t debut = texte.find_first_not_of(' ');
  if (debut == std::string_view::npos) return defaut;
  texte.remove_prefix(debut);

  std::optional<std::int32_t> valeur;
  // A sign and a prefix do not combine: "-0x10" goes to LireDecimal, which stops at the x, and
  // "0x-10" fails in LireHexa at the minus.
  if (texte.starts_with("0x") || texte.starts_with("0X")) {
    valeur = LireHexa(texte.substr(2));
  } else if (texte.front() == '$' || texte.front() == 'x' || texte.front() == 'X') {
    valeur = LireHexa(texte.substr(1));
  } else {
    valeur = LireDecimal(texte);
  }
  return valeur.value_or(defaut);
}
