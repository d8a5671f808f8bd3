#pragma once
// The audio device behind JouerNote: opened at the first note and kept open until it is lost,
// then opened again. One playback channel, so a new note always replaces the one still sounding.

#include <chrono>
#include <filesystem>

#include "sound/jouer_note.h"

constexpr int FrequenceSortie = 44100;
// Small, so that a click is heard at once: 256 frames last 5.8 ms.
constexpr int FramesParPeriode = 256;

// Least time between two attempts to open the device while there is none.
constexpr auto IntervalleEssaisSortie = std::chrono::seconds(2);

// Starts the file's sound, halting the one still sounding. A device reported lost since the last
// note is closed and the default one opened again. False, with nothing changed, when there is
// no audio device (an attempt to open one is made at most once per IntervalleEssaisSortie) or
// the file cannot be played.
bool DemarrerSon(const std::filesystem::path& chemin);

// Returns once the sound started last has had its last frame mixed for the device, or has been
// halted; runs `pendantAttente` every few milliseconds meanwhile. If the device is lost
// meanwhile, returns when the sound would have ended. A note later than due is waited for while
// the output still answers (a server playing it behind its own latency), up to a few seconds;
// past that, or when it no longer answers, the call returns and the next note opens the output
// again.
void AttendreFinSon(const TPendantAttente& pendantAttente);

// Halts the note sounding: a wait for its end returns at once.
void ArreterSon();

// Halts any sound, forgets the decoded sounds and closes the device; the next note opens it
// again. Tests use it to flush a recording.
void FermerSortieAudio();

// Run at exit: lets the note sounding play to its end (a click's own note, just before the user
// quits), as AttendreFinSon waits for it, then closes as FermerSortieAudio.
void FinirSortieAudio();

// The clock that spaces attempts to open a missing device; null restores the steady clock.
// Lets tests pass the interval without waiting for it.
using THorlogeSortie = std::chrono::steady_clock::time_point (*)();
void RemplacerHorlogeSortie(THorlogeSortie horloge);
