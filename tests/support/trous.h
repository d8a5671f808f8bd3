#pragma once
// Finds the holes a listener hears in a recorded note: a sudden silence inside the sound that
// comes back, as a server that runs dry leaves it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

// Blocks of 128 frames (2.9 ms at 44100 Hz): a hole is a block at least 30 dB below the block
// three before it (8.7 ms earlier), which is above -40 dBFS, with the sound back above -40 dBFS
// within 120 ms. A note that ends, fades or is cut by another note is no hole.
constexpr std::size_t FramesParBlocTrou = 128;

struct TTrou {
  std::size_t Debut;   // first frame of the first quiet block
  std::size_t Frames;  // until the sound is back above -40 dBFS
};

std::vector<TTrou> TrouverTrous(const std::vector<std::int16_t>& enregistrement);

// Writes into the current directory every note of `dossierSons`, under its catalogue name, cut
// to its first `secondes` and faded out, then 150 ms of silence (longer than a hole): played one
// after the other, the notes hold no hole of their own, even where one ends and the next starts.
void EcrireNotesCourtes(const std::filesystem::path& dossierSons, double secondes);
