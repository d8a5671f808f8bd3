#pragma once
// The wooden body: when the pick lets the string go, the bridge is knocked and the body rings at
// its own modes, below the fundamental and between the partials, for a few tens of ms.

#include <cstdint>
#include <vector>

// Adds the body's ringing, whose diffuse part is seeded by `graine`, to the start of `signal`;
// `niveau` scales it (1 for the usual body).
void AjouterCaisse(std::vector<double>& signal, std::uint32_t graine, double niveau);
