#include "exercise/tirage_pondere.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {
constexpr std::size_t Indice(TNumeroNote note) {
  return static_cast<std::size_t>(note - NotePlusGrave);
}
// A weight as drawn: unusable ones count for nothing.
double Brut(double poids) {
  return std::isfinite(poids) && poids > 0 ? poids : 0;
}
}  // namespace

std::optional<TTiragePondere> TTiragePondere::Preparer(const TPoidsNotes& poids, TNumeroNote debut,
                                                       TNumeroNote fin) {
  // Scaled to the largest, so that no sum overflows whatever the weights.
  double plusGrand = 0;
  for (TNumeroNote n = debut; n <= fin; ++n)
    plusGrand = std::max(plusGrand, Brut(poids[Indice(n)]));
  if (!(plusGrand > 0)) return std::nullopt;
  TTiragePondere tirage(debut, fin);
  std::array<double, NombreNotes> parts{};
  double somme = 0;
  for (TNumeroNote n = debut; n <= fin; ++n)
    somme += parts[Indice(n)] = Brut(poids[Indice(n)]) / plusGrand;
  const double plancher = PartMinimale * somme / static_cast<double>(fin - debut + 1);
  double cumul = 0;
  for (TNumeroNote n = debut; n <= fin; ++n)
    tirage.cumuls_[Indice(n)] = cumul += std::max(parts[Indice(n)], plancher);
  return tirage;
}

TNumeroNote TTiragePondere::Note(std::uint32_t v) const {
  // v / 2^31 lies in [0, 1): the note whose share of the total holds it.
  const double cible = std::ldexp(static_cast<double>(v), -31) * cumuls_[Indice(fin_)];
  for (TNumeroNote n = debut_; n <= fin_; ++n) {
    if (cible < cumuls_[Indice(n)]) return n;
  }
  return fin_;  // rounding alone can leave the target at the total
}
