#pragma once
// A sampled steel-string guitar measured at the 37 pitches, register by register, and how close
// the generated notes must come to it.

#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "mesure_timbre.h"

inline constexpr double SansObjet = std::numeric_limits<double>::quiet_NaN();

struct TRegistre {
  std::string_view Nom;
  int PremiereNote, DerniereNote;  // catalogue numbers
  TTimbre Guitare;                 // medians of the guitar over these notes
  double RapportBas, RapportHaut;  // band of the centroid ratio 50 ms / 600 ms
};

// No low note lies above 250 Hz, where the body's 60..180 Hz share is measured.
inline constexpr std::array<TRegistre, 3> Registres{{
    {"low",
     1,
     12,
     {821.0, -37.0, -11.5, 5.4, 0.41e-4, -19.0, -59.2, SansObjet, 1.30, 7.2, 3.13},
     1.7,
     3.2},
    {"middle",
     13,
     24,
     {1440.0, -22.1, -9.2, 5.7, 0.32e-4, -19.0, -42.6, -27.1, 0.63, 7.2, 2.11},
     1.5,
     2.5},
    {"high",
     25,
     37,
     {2183.0, -17.6, -11.0, 2.65, 0.38e-4, -28.0, -35.4, -29.1, 1.40, 5.9, 2.18},
     1.5,
     2.5},
}};

// How far a register's median may lie from the guitar's, figure by figure. A figure the guitar
// has no value for in a register (SansObjet) is not held there.
struct TBande {
  std::string_view Figure;
  double TTimbre::*Champ;
  double Bas, Haut;
};

inline std::array<TBande, 11> Bandes(const TRegistre& registre) {
  const TTimbre& g = registre.Guitare;
  return {{
      {"centroid at 300 ms (Hz)", &TTimbre::Centroide, 0.75 * g.Centroide, 1.25 * g.Centroide},
      {"share above 4 kHz, 300-320 ms (dB)", &TTimbre::AiguesTenue, g.AiguesTenue - 6.0,
       g.AiguesTenue + 6.0},
      {"share above 4 kHz, first 20 ms (dB)", &TTimbre::AiguesAttaque, g.AiguesAttaque - 3.0,
       g.AiguesAttaque + 3.0},
      {"T60 (s)", &TTimbre::T60, 0.7 * g.T60, 1.3 * g.T60},
      {"inharmonicity B (×10⁻⁴)", &TTimbre::Inharmonicite, 0.2e-4, 0.6e-4},
      {"aperiodicity at 300-330 ms (dB)", &TTimbre::Aperiodicite, -35.0, -15.0},
      {"energy below 0.8·f0, first 0.5 s (dB)", &TTimbre::SousFondamental, -60.0, -30.0},
      {"60-180 Hz in the first 150 ms, f0 > 250 Hz (dB)", &TTimbre::GravesCaisse, -40.0, -20.0},
      {"irregularity of partial decays (dB)", &TTimbre::IrregulariteDeclins, 0.3, 1.5},
      {"unevenness of decay rates across partials (dB/s)", &TTimbre::InegaliteDeclins, 2.0, 9.0},
      {"centroid at 50 ms / centroid at 600 ms", &TTimbre::RapportCentroides, registre.RapportBas,
       registre.RapportHaut},
  }};
}

// Median of each figure over the notes of each register where it is defined; `notes[i]` is
// note i + 1.
inline std::array<TTimbre, 3> MedianesParRegistre(const std::vector<TTimbre>& notes) {
  std::array<TTimbre, 3> medianes{};
  for (std::size_t r = 0; r < Registres.size(); ++r) {
    for (const TBande& bande : Bandes(Registres[r])) {
      std::vector<double> valeurs;
      for (int n = Registres[r].PremiereNote; n <= Registres[r].DerniereNote; ++n) {
        const double valeur = notes[static_cast<std::size_t>(n - 1)].*bande.Champ;
        if (!std::isnan(valeur)) valeurs.push_back(valeur);
      }
      medianes[r].*bande.Champ = Mediane(valeurs);
    }
  }
  return medianes;
}
