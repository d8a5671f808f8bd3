#pragma once
// A fixture that runs the player in a folder of its own, against SDL's "disk" audio driver, which
// writes every frame handed to the device into a file at the device's own pace.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

constexpr std::size_t FramesParSeconde = 44100;

// A run of identical samples in the recording.
struct TSegment {
  std::int16_t Valeur;
  std::size_t Debut, Longueur;
};

// Test notes hold one constant value each, so the recording shows exactly which note sounded,
// from which frame and for how long.
void EcrireNoteConstante(const std::filesystem::path& chemin, std::int16_t valeur, std::size_t frames);

// The non-silent runs, in order.
std::vector<TSegment> SegmentsSonores(const std::vector<std::int16_t>& enregistrement);

class SortieEnregistree : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Closes the device, so that the file is complete, and reads it back.
  std::vector<std::int16_t> Enregistrement();

  std::filesystem::path dossier_;  // the current directory during the test

 private:
  std::filesystem::path ancienDossier_;
};
