#include "exercise/tirage_pondere.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {
// A weight as drawn: unusable ones count for nothing.
double Brut(double poids) {
  return std::isfinite(poids) && poids > 0 ? poids : 0;
}
}  // namespace

std::optional<TTiragePondere> TTiragePondere::Preparer(const TPoidsNotes& poids, TNumeroNote debut,
                                                       TNumeroNote fin,
                                                       const std::optional<TPoidsNotes>& tirees) {
  TTiragePondere tirage(debut, fin);
  bool utilisable = false;
  for (TNumeroNote n = debut; n <= fin; ++n) {
    const double p = Brut(poids[n]);
    const double t = tirees ? Brut((*tirees)[n]) : 0;
    tirage.poids_[n] = p;
    tirage.tirees_[n] = t > 0 ? std::min(t, p) : p;
    utilisable = utilisable || p > 0;
  }
  if (!utilisable) return std::nullopt;
  tirage.Cumuler();
  return tirage;
}

// Scaled to the largest, so that no sum overflows whatever the weights.
void TTiragePondere::Cumuler() {
  double plusGrand = 0;
  for (TNumeroNote n = debut_; n <= fin_; ++n) plusGrand = std::max(plusGrand, poids_[n]);
  TParNote<double> parts{};
  double somme = 0;
  for (TNumeroNote n = debut_; n <= fin_; ++n) somme += parts[n] = poids_[n] / plusGrand;
  const double plancher = PartMinimale * somme / static_cast<double>(fin_ - debut_ + 1);
  double cumul = 0;
  for (TNumeroNote n = debut_; n <= fin_; ++n) cumuls_[n] = cumul += std::max(parts[n], plancher);
}

TNumeroNote TTiragePondere::Note(std::uint32_t v) const {
  // v / 2^31 lies in [0, 1): the note whose share of the total holds it.
  const double cible = std::ldexp(static_cast<double>(v), -31) * cumuls_[fin_];
  for (TNumeroNote n = debut_; n <= fin_; ++n) {
    if (cible < cumuls_[n]) return n;
  }
  return fin_;  // rounding alone can leave the target at the total
}

void TTiragePondere::Tiree(TNumeroNote note) {
  if (note < debut_ || note > fin_) return;
  // A zero weight (the note came by its floor share) stays zero.
  if (tirees_[note] == poids_[note] || tirees_[note] <= 0) return;
  poids_[note] = tirees_[note];
  Cumuler();
}
