#pragma once
// The filters a room and a microphone lay on a recording: RBJ's biquads and a convolution by FFT.

#include <cstddef>
#include <vector>

// One second-order section (Robert Bristow-Johnson's cookbook), run in place.
class TBiquad {
 public:
  static TBiquad PasseBas(double coupure, double q, int frequence);
  static TBiquad PasseHaut(double coupure, double q, int frequence);
  // A bell of `gainDb` at `centre`.
  static TBiquad Cloche(double centre, double q, double gainDb, int frequence);

  void Filtrer(std::vector<float>& signal);
  void Filtrer(std::vector<double>& signal);
  double Echantillon(double x);

 private:
  TBiquad(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// `signal` convolved with `reponse` (its length plus the response's, less one), by FFTW.
std::vector<float> Convoluer(const std::vector<float>& signal, const std::vector<float>& reponse);

// White noise made pink in place (Paul Kellet's filter: within 0.05 dB of -3 dB per octave over
// the audio band).
void Rosir(std::vector<double>& bruit);

// Mean square of `signal` from `debut` to `fin` (clipped to its end), 0 when that is empty.
double Puissance(const std::vector<float>& signal, std::size_t debut, std::size_t fin);
