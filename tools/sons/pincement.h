#pragma once
// The pick: the shape it gives the string and the scrape heard as it leaves.

#include <cstdint>
#include <vector>

struct TMediator {
  double PositionMediator;  // pick distance from the bridge, as a fraction of the string
  double Tranchant;         // Hz: how sharp the pick's edge is, the pluck's brightness
  double Frottement;        // level of the pick scraping the string, heard for a few milliseconds
  std::uint32_t Graine;     // seeds the noises, so that every run gives the same sound
};

// One period (`periode` samples) of the string's displacement as the pick lets it go; no offset.
std::vector<double> Pincement(const TMediator& mediator, double periode);

// Adds the scrape to the start of `sortie`.
void AjouterFrottement(const TMediator& mediator, std::vector<double>& sortie);
