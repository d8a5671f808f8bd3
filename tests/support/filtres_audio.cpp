/*
 * Shapes sound with second-order recursive filters, convolution by FFT and a pinking filter, and
 * measures its power. A biquad comes from one of three factories, whose raw coefficients the
 * constructor divides by a0; samples then pass one at a time, the last two inputs and outputs
 * staying in the object. The convolution keeps its arrays to itself and shares only the planner's
 * lock.
 */
#include "filtres_audio.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <mutex>
#include <numbers>

TBiquad::TBiquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

TBiquad TBiquad::PasseBas(double coupure, double q, int frequence) {
  // The cutoff is held to 0.45 of the sampling rate (19845 Hz at 44100): just past half the rate
  // sin(w) would turn negative, alpha with it, and the recursion would diverge.
  const double w = 2.0 * std::numbers::pi * std::min(coupure, 0.45 * frequence) / frequence;
  const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
  return {(1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha};
}

TBiquad TBiquad::PasseHaut(double coupure, double q, int frequence) {
  const double w = 2.0 * std::numbers::pi * std::min(coupure, 0.45 * frequence) / frequence;
  const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
  return {(1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha};
}

TBiquad TBiquad::Cloche(double centre, double q, double gainDb, int frequence) {
  const double w = 2.0 * std::numbers::pi * std::min(centre, 0.45 * frequence) / frequence;
  const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
  // Both numerator and denominator use `a`, so the gain at the centre is its square: 6 dB gives a
  // = 1.413 and a gain of 1.995. At 0 dB the two are equal and the signal passes unchanged.
  const double a = std::pow(10.0, gainDb / 40.0);
  return {1.0 + alpha * a, -2.0 * c, 1.0 - alpha * a, 1.0 + alpha / a, -2.0 * c, 1.0 - alpha / a};
}

double TBiquad::Echantillon(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

// The memory is not cleared first, so a second signal run through the same object starts with the
// tail of the first.
void TBiquad::Filtrer(std::vector<float>& signal) {
  for (float& e : signal) e = static_cast<float>(Echantillon(e));
}

void TBiquad::Filtrer(std::vector<double>& signal) {
  for (double& e : signal) e = Echantillon(e);
}

namespace {
// FFTW's planner is not reentrant: the benchmark convolves on several threads.
std::mutex Planificateur;

fftw_plan Planifier(int n, double* reel, std::complex<double>* complexe, bool avant) {
  const std::lock_guard garde(Planificateur);
  auto* c = reinterpret_cast<fftw_complex*>(complexe);
  // FFTW_ESTIMATE plans without touching the arrays, which are already filled by then.
  return avant ? fftw_plan_dft_r2c_1d(n, reel, c, FFTW_ESTIMATE)
               : fftw_plan_dft_c2r_1d(n, c, reel, FFTW_ESTIMATE);
}

void Liberer(fftw_plan plan) {
  const std::lock_guard garde(Planificateur);
  fftw_destroy_plan(plan);
}
}  // namespace

std::vector<float> Convoluer(const std::vector<float>& signal, const std::vector<float>& reponse) {
  if (signal.empty() || reponse.empty()) return {};
  const std::size_t longueur = signal.size() + reponse.size() - 1;
  // An FFT product is circular: a size below the full length would fold the tail onto the start.
  // Lengths 44100 and 10000 make 54099, hence 65536.
  std::size_t taille = 1;
  while (taille < longueur) taille *= 2;
  const auto n = static_cast<int>(taille);
  std::vector<double> a(taille, 0.0), b(taille, 0.0);
  std::copy(signal.begin(), signal.end(), a.begin());
  std::copy(reponse.begin(), reponse.end(), b.begin());
  std::vector<std::complex<double>> fa(taille / 2 + 1), fb(taille / 2 + 1);
  const auto avant = [&](std::vector<double>& entree, std::vector<std::complex<double>>& sortie) {
    const fftw_plan plan = Planifier(n, entree.data(), sortie.data(), true);
    fftw_execute(plan);
    Liberer(plan);
  };
  avant(a, fa);
  avant(b, fb);
  // FFTW's inverse is unnormalised, so the division by the size is done here.
  for (std::size_t k = 0; k < fa.size(); ++k) fa[k] *= fb[k] / static_cast<double>(taille);
  const fftw_plan retour = Planifier(n, a.data(), fa.data(), false);
  fftw_execute(retour);
  Liberer(retour);
  return std::vector<float>(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(longueur));
}

void Rosir(std::vector<double>& bruit) {
  double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
  for (double& x : bruit) {
    const double w = x;
    b0 = 0.99886 * b0 + w * 0.0555179;
    b1 = 0.99332 * b1 + w * 0.0750759;
    b2 = 0.96900 * b2 + w * 0.1538520;
    b3 = 0.86650 * b3 + w * 0.3104856;
    b4 = 0.55000 * b4 + w * 0.5329522;
    b5 = -0.7616 * b5 - w * 0.0168980;
    x = b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362;
    // Set after the sum, so it reaches the output one sample late.
    b6 = w * 0.115926;
  }
}

double Puissance(const std::vector<float>& signal, std::size_t debut, std::size_t fin) {
  fin = std::min(fin, signal.size());
  double somme = 0.0;
  for (std::size_t i = debut; i < fin; ++i) somme += static_cast<double>(signal[i]) * signal[i];
  return fin > debut ? somme / static_cast<double>(fin - debut) : 0.0;
}
