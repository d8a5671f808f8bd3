#pragma once
// Finds each note of a sequence in a recording of the sink, sample for sample, and says whether
// it was heard whole: a note that never started, or that stopped before its time and left the
// sink silent, is what a listener misses, and no hole rule sees it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TNoteAttendue {
  std::vector<std::int16_t> Echantillons;  // the note as the player writes it
  bool CoupeeParLaSuivante = false;        // the next note was started before this one's end
};

struct TNoteRetrouvee {
  bool Trouvee = false;
  std::size_t Debut = 0;      // frame of the recording where the note's first sample sits
  std::size_t Entendues = 0;  // of its frames, heard in order from its start
  std::size_t Longueur = 0;   // its frames up to its last sample above -40 dB of its peak
};

// Each note is looked for after the one before it, by its exact samples 10 or 30 ms in, then
// followed 10 ms at a time while the recording holds the same waveform (PipeWire may resample it a
// few frames off). A run of zeros where the note is not silent (a hole, judged by trous.h) is
// skipped: not counted when inserted, counted when it stands for frames of the note.
std::vector<TNoteRetrouvee> RetrouverNotes(const std::vector<std::int16_t>& enregistrement,
                                           const std::vector<TNoteAttendue>& notes);

// The rule: every note present, and heard for at least 95 % of its length (or all but 20 ms of
// it, since it is followed 10 ms at a time), or, when the next note cut it, until that note began
// (from 20 ms before to 30 ms after; past notes cut too soon to be found). A hole the server
// leaves in a note (PipeWire's silent cycles) does not end it: the hole rule (trous.h) judges it.
// Empty when all hold; otherwise one line per note that does not.
std::string NotesNonEntieres(const std::vector<std::int16_t>& enregistrement,
                             const std::vector<TNoteAttendue>& notes);
