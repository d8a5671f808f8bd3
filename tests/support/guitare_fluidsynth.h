#pragma once
// Guitars the project did not synthesise: the 37 notes played by a General MIDI SoundFont through
// FluidSynth, in-process and the same at every run.

#include <filesystem>
#include <optional>

#include "enregistrements_guitare.h"

// General MIDI programs (counted from 0) of the four guitars a SoundFont holds.
constexpr int ProgrammeNylon = 24;
constexpr int ProgrammeAcier = 25;
constexpr int ProgrammeJazz = 26;
constexpr int ProgrammeElectrique = 27;

// Nothing when the SoundFont cannot be read or lacks the program.
std::optional<TAtelierGuitare> AtelierFluidSynth(const std::filesystem::path& soundFont,
                                                 int programme);

// How hard AtelierFluidSynth's notes are struck (MIDI velocity).
constexpr int VelociteFluidSynth = 100;

// The notes from `premiere` to `derniere` (any a tuning reaches), each from its pluck, scaled
// together as AtelierFluidSynth scales its 37; nothing when the SoundFont cannot be read.
std::optional<std::vector<std::vector<float>>> NotesFluidSynth(
    const std::filesystem::path& soundFont, int programme, TNumeroNote premiere,
    TNumeroNote derniere, int velocite = VelociteFluidSynth);
