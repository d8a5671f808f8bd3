#pragma once
// Two independent estimates of a recorded note's fundamental, from its samples alone.

#include <array>
#include <cstdint>
#include <span>

// Frequency (Hz) where the windowed spectrum of the segment peaks, searched within
// ±80 cents of `approche` and refined to a thousandth of a cent. A decaying partial keeps a
// symmetric peak, so the maximum sits on its frequency.
double FrequenceParSpectre(std::span<const double> segment, double frequenceEchantillonnage,
                           double approche);

// Frequency (Hz) from the normalised autocorrelation's peak near the lag of a whole number of
// periods close to 20 ms, refined by a parabola through the three best lags, once the segment
// has been narrowed to the band around `approche` so that stretched upper partials cannot pull it.
double FrequenceParAutocorrelation(std::span<const double> segment, double frequenceEchantillonnage,
                                   double approche);

// How far a note's fundamental lies from `attendue`, in cents, by each estimator in turn, measured
// over 0.1..0.9 s (past the attack, before the fade). The note must last 0.9 s.
std::array<double, 2> EcartsEnCents(std::span<const std::int16_t> note,
                                    double frequenceEchantillonnage, double attendue);
