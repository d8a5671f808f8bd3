#pragma once
// Seeded draws for the recordings the tests make. std::mt19937's sequence is fixed by the
// standard; the distributions are not, so none is used and every run draws the same values.

#include <random>

// Uniform in [0, 1).
inline double Uniforme(std::mt19937& g) {
  return static_cast<double>(g()) / 4294967296.0;
}

// Uniform in [bas, haut).
inline double Uniforme(std::mt19937& g, double bas, double haut) {
  return bas + (haut - bas) * static_cast<double>(g()) / 4294967296.0;
}

// Approximately normal: the sum of twelve uniforms, less six.
inline double Normale(std::mt19937& g) {
  double s = -6.0;
  for (int i = 0; i < 12; ++i) s += Uniforme(g);
  return s;
}
