#pragma once
// The audio device behind JouerNote: opened at the first note, then kept open. One playback
// channel, so a new note always replaces the one still sounding.

#include <filesystem>

#include "sound/jouer_note.h"

constexpr int FrequenceSortie = 44100;
// Small, so that a click is heard at once: 256 frames last 5.8 ms.
constexpr int FramesParPeriode = 256;

// Starts the file's sound, halting the one still sounding. False, with nothing changed, when
// there is no audio device or the file cannot be played.
bool DemarrerSon(const std::filesystem::path& chemin);

// Returns once the sound started last has had its last frame mixed for the device, or has been
// halted; runs `pendantAttente` every few milliseconds meanwhile.
void AttendreFinSon(const TPendantAttente& pendantAttente);

// Halts any sound, forgets the decoded sounds and closes the device; the next note opens it
// again. Run at exit; tests also use it to flush a recording.
void FermerSortieAudio();
