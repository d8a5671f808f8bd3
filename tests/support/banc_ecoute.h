#pragma once
// The guitars, rooms, microphones, noises and playings the detector is judged on, split into a
// tuning half, the only one the detector was developed on, and a held-out half its figures are
// reported on.

#include <cstdint>
#include <string>
#include <vector>

#include "conditions_ecoute.h"
#include "jeux_varies.h"
#include "voix_variees.h"

enum class TMoitie { Reglage, Reserve };

// Ordinary rooms (RT60 up to 0.6 s, the direct sound at least as loud as the reverberant, noise
// 30 dB or more below), or hard ones (RT60 0.8 s, the direct 5 dB below the reverberant, noise
// 25 dB below, someone talking).
enum class TDifficulte { Ordinaire, Difficile };

// The string-model voices of a half: odd numbers tune, even ones are held out.
std::vector<TVoix> VoixDeMoitie(TMoitie moitie, int nombre = 12);

// One condition of a class, drawn from `graine`; the halves draw from seeds of their own.
TConditions ConditionsTirees(TDifficulte difficulte, TMicro micro, TMoitie moitie,
                             std::uint32_t graine);

inline constexpr TMicro TousLesMicros[] = {TMicro::Plat, TMicro::Portable, TMicro::Webcam};

const char* NomDifficulte(TDifficulte difficulte);
