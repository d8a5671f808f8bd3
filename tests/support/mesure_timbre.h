#pragma once
// The figures that tell a guitar note from a dull plucked loop, measured from the samples alone.

#include <cstdint>
#include <span>
#include <vector>

struct TTimbre {
  double Centroide;      // Hz, 2048-sample Hann window centred 300 ms after the onset
  double AiguesTenue;    // dB, share of the power above 4 kHz over 300..320 ms
  double AiguesAttaque;  // dB, the same over the first 20 ms
  double T60;            // s, line fit of the RMS envelope (20 ms windows) over 0.1..1.0 s
  double Inharmonicite;  // B in (f_k / k)^2 = f0^2 (1 + B k^2), partials up to 8 kHz, 0.05..0.8 s
  double Aperiodicite;   // dB, residual of x[n] - g x[n - T] over 300..330 ms, best g
  // What the body and the string's two ways of swinging add:
  double SousFondamental;      // dB, share of the power (above 20 Hz) below 0.8 f0, 0..500 ms
  double GravesCaisse;         // dB, share in 60..180 Hz over 0..150 ms; NaN when f0 <= 250 Hz
  double IrregulariteDeclins;  // dB, how far partials 1..10 fade off a straight line (median)
  double InegaliteDeclins;     // dB/s, how far their decay rates stray from a line in k
  double RapportCentroides;    // centroid at 50 ms over centroid at 600 ms
};

// Times count from the onset, the first sample above -40 dB of the file's peak. `frequence` is
// the note's exact fundamental: it gives the period T and the first partial's neighbourhood.
TTimbre MesurerTimbre(std::span<const std::int16_t> echantillons, double fe, double frequence);

// Gated loudness of ITU-R BS.1770 (K-weighting, 400 ms blocks every 100 ms, gates at -70 LKFS
// and -10 LU), in LUFS, full scale being 32768.
double SonieIntegree(std::span<const std::int16_t> echantillons, double fe);

// Median of the values (the mean of the middle two for an even count); NaN when there are none.
double Mediane(std::vector<double> valeurs);
