#pragma once
// A sampled steel-string guitar measured at the 37 pitches, register by register, and how close
// the generated notes must come to it.

#include <array>
#include <string_view>
#include <vector>

#include "mesure_timbre.h"

struct TRegistre {
  std::string_view Nom;
  int PremiereNote, DerniereNote;  // catalogue numbers
  TTimbre Guitare;                 // medians of the guitar over these notes
};

inline constexpr std::array<TRegistre, 3> Registres{{
    {"low", 1, 12, {821.0, -37.0, -11.5, 5.4, 0.41e-4, -19.0}},
    {"middle", 13, 24, {1440.0, -22.1, -9.2, 5.7, 0.32e-4, -19.0}},
    {"high", 25, 37, {2183.0, -17.6, -11.0, 2.65, 0.38e-4, -28.0}},
}};

// How far a register's median may lie from the guitar's, figure by figure.
struct TBande {
  std::string_view Figure;
  double TTimbre::*Champ;
  double Bas, Haut;
};

inline std::array<TBande, 6> Bandes(const TTimbre& g) {
  return {{
      {"centroid at 300 ms (Hz)", &TTimbre::Centroide, 0.75 * g.Centroide, 1.25 * g.Centroide},
      {"share above 4 kHz, 300-320 ms (dB)", &TTimbre::AiguesTenue, g.AiguesTenue - 6.0,
       g.AiguesTenue + 6.0},
      {"share above 4 kHz, first 20 ms (dB)", &TTimbre::AiguesAttaque, g.AiguesAttaque - 3.0,
       g.AiguesAttaque + 3.0},
      {"T60 (s)", &TTimbre::T60, 0.7 * g.T60, 1.3 * g.T60},
      {"inharmonicity B (×10⁻⁴)", &TTimbre::Inharmonicite, 0.2e-4, 0.6e-4},
      {"aperiodicity at 300-330 ms (dB)", &TTimbre::Aperiodicite, -35.0, -15.0},
  }};
}

// Median of each figure over the notes of each register; `notes[i]` is note i + 1.
inline std::array<TTimbre, 3> MedianesParRegistre(const std::vector<TTimbre>& notes) {
  std::array<TTimbre, 3> medianes{};
  for (std::size_t r = 0; r < Registres.size(); ++r) {
    for (const TBande& bande : Bandes(Registres[r].Guitare)) {
      std::vector<double> valeurs;
      for (int n = Registres[r].PremiereNote; n <= Registres[r].DerniereNote; ++n)
        valeurs.push_back(notes[static_cast<std::size_t>(n - 1)].*bande.Champ);
      medianes[r].*bande.Champ = Mediane(valeurs);
    }
  }
  return medianes;
}
