#pragma once
// The wooden body: a few low resonances that colour the bare string.

#include <vector>

void AjouterResonancesCaisse(std::vector<double>& signal);
