#pragma once
// Gated loudness of ITU-R BS.1770: what the generated notes are levelled by, and what the checks
// measure them with.

#include <span>

// K-weighting, 400 ms blocks every 100 ms, gates at -70 LKFS and -10 LU; in LUFS, full scale
// being 1.0. Built for any sampling rate from the analogue prototypes behind the recommendation's
// 48 kHz coefficients. Minus infinity for a signal shorter than a block or silent.
double SonieIntegree(std::span<const double> signal, double fe);
