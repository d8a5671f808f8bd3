#pragma once
// Stiffness for a string loop: a cascade of allpass sections whose delay falls with frequency
// the way a stiff string's does, so that its partials are stretched.

#include <vector>

class TDispersion {
 public:
  // Partials f_k = k f0 sqrt(1 + B k^2) for a string at `frequence` Hz with inharmonicity `b`.
  TDispersion(double frequence, double b);

  // Phase delay of the whole cascade at `w` (radians per sample), for tuning the loop.
  double RetardDePhase(double w) const;

  double Filtrer(double x);

 private:
  // (a2 + a1 z^-1 + z^-2) / (1 + a1 z^-1 + a2 z^-2), a pole pair per section.
  struct TSection {
    double a1, a2;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
  };
  std::vector<TSection> sections_;
};
