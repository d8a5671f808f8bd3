#pragma once
// Runs the player in a folder of its own, against SDL's "disk" audio driver, which writes every
// frame handed to the device into a file at the device's own pace.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dossier_lecture.h"

constexpr std::size_t FramesParSeconde = 44100;

constexpr std::size_t Frames(double secondes) {
  return static_cast<std::size_t>(secondes * FramesParSeconde);
}
inline std::chrono::duration<double> Duree(double secondes) {
  return std::chrono::duration<double>(secondes);
}

// A run of identical samples in the recording.
struct TSegment {
  std::int16_t Valeur;
  std::size_t Debut, Longueur;
};

// Test notes hold one constant value each, so the recording shows exactly which note sounded,
// from which frame and for how long.
void EcrireNoteConstante(const std::filesystem::path& chemin, std::int16_t valeur,
                         std::size_t frames);

// Every note's file, named as the catalogue names it, `frames` long and holding ValeurNote(note).
void EcrireToutesLesNotes(std::size_t frames);
constexpr std::int16_t ValeurNote(int note) {
  return static_cast<std::int16_t>(note * 800);
}

// The non-silent runs, in order.
std::vector<TSegment> SegmentsSonores(const std::vector<std::int16_t>& enregistrement);

// The running test's full name, fit to name its folder: one folder per test, so that parallel
// runs never share one.
std::string NomDuTest();

// While it exists: the current directory is a fresh folder named after the running test, the
// player looks nowhere else, and the device records into that folder.
class TSortieEnregistree {
 public:
  TSortieEnregistree();
  TSortieEnregistree(const TSortieEnregistree&) = delete;
  TSortieEnregistree& operator=(const TSortieEnregistree&) = delete;

  // Closes the device, so that the file is complete, and reads it back.
  std::vector<std::int16_t> Enregistrement() const;

  const std::filesystem::path& Dossier() const { return dossier_.Chemin(); }

 private:
  TDossierLecture dossier_;
};

class SortieEnregistree : public ::testing::Test {
 protected:
  void SetUp() override {
    sortie_.emplace();
    dossier_ = sortie_->Dossier();
  }
  void TearDown() override { sortie_.reset(); }

  std::vector<std::int16_t> Enregistrement() const { return sortie_->Enregistrement(); }

  std::filesystem::path dossier_;  // the current directory during the test

 private:
  std::optional<TSortieEnregistree> sortie_;
};
