#pragma once
// One way a string swings, as a delay-line loop (extended Karplus-Strong) with stiffness.

#include <span>
#include <vector>

struct TPolarisation {
  double Frequence;        // Hz, exact: the loop is tuned to it to a tiny fraction of a cent
  double DureeExtinction;  // seconds for the fundamental to fall by 60 dB
  double PertesAigues;     // 0..0.25: how much faster the high partials die than the fundamental
  double Inharmonicite;    // B: partial k sounds at k f0 sqrt(1 + B k^2), roughly
  // The bridge and the fingers do not damp every partial alike: the loss also follows
  // 1 - Inegalite (1 - cos(w EcartPertes T)), T the period, which changes from one partial to
  // the next with no smooth trend. 0 leaves the loss a smooth function of frequency.
  double Inegalite;
  double EcartPertes;  // fraction of the period, away from simple ratios
  // dB/s, the unit of the rise: partial k dies faster than the fundamental by this times a
  // number that grows with k - 1 (4.9 at the eighth partial), on top of PertesAigues.
  double PertesParPartiel = 0.0;
  // A hard pluck stretches the string: it starts this many cents sharp and settles back with
  // the time constant DureeGlissement (s), as its swing dies down.
  double Glissement = 0.0;
  double DureeGlissement = 0.1;
};

// The string's response to `excitation`, which drives the loop sample by sample.
std::vector<double> FaireVibrer(const TPolarisation& corde, std::span<const double> excitation,
                                std::size_t nombreEchantillons);
