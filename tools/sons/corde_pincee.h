#pragma once
// A plucked string as a delay-line loop (extended Karplus-Strong) with stiffness.

#include <cstdint>
#include <vector>

struct TCordePincee {
  double Frequence;         // Hz, exact: the loop is tuned to it to a tiny fraction of a cent
  double DureeExtinction;   // seconds for the fundamental to fall by 60 dB
  double PertesAigues;      // 0..0.25: how much faster the high partials die than the fundamental
  double Inharmonicite;     // B: partial k sounds at k f0 sqrt(1 + B k^2), roughly
  double PositionMediator;  // pick distance from the bridge, as a fraction of the string
  double Tranchant;         // Hz: how sharp the pick's edge is, the pluck's brightness
  double Frottement;        // level of the pick scraping the string, heard for a few milliseconds
  std::uint32_t Graine;     // seeds the pluck's noise, so that every run gives the same sound
};

std::vector<double> PincerCorde(const TCordePincee& corde, std::size_t nombreEchantillons);
