#pragma once
// Recordings of guitar playing made from the generated notes, with what was played in them, and
// the score of a detector's answers against it; for the detection tests and the benchmark.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "music/catalogue_notes.h"

struct TPincement {
  TNumeroNote Note;
  double Instant;  // s from the start of the recording
};

struct TEnregistrement {
  std::string Nom;
  int Frequence = 44100;
  std::vector<float> Echantillons;
  std::vector<TPincement> Pincements;
};

// The 37 notes of a folder of generated samples, read once.
class TAtelierGuitare {
 public:
  explicit TAtelierGuitare(const std::filesystem::path& dossierSons);
  bool Complet() const { return complet_; }

  // Each note alone, in turn, each after the previous has died away; detuned by `cents`
  // (resampled, so a little shorter or longer too).
  TEnregistrement ToutesLesNotes(double cents = 0.0) const;
  // The same with white noise `rapportDb` below the notes' power while they sound.
  TEnregistrement AvecBruit(double rapportDb, std::uint32_t graine) const;
  // Every note, each struck 300 ms after the previous while that one still rings (the one
  // before is damped then).
  TEnregistrement Legato() const;
  // Strings struck again every 400 ms, each strike damping what rang of the one before.
  TEnregistrement Repinces() const;

  const std::vector<float>& Note(TNumeroNote note) const { return notes_[note - 1]; }

 private:
  std::vector<std::vector<float>> notes_;
  bool complet_ = true;
};

// A copy `cents` higher (shorter) or lower, by cubic interpolation.
std::vector<float> Reechantillonner(const std::vector<float>& signal, double cents);

// Adds `signal` into `piste` from `debut`, growing it as needed.
void Ajouter(std::vector<float>& piste, const std::vector<float>& signal, std::size_t debut,
             float gain = 1.0f);

struct TEntendu {
  TNumeroNote Note;
  double Instant;
};

// Each answer is matched with the strike it follows closest within `tolerance`; an answer with
// none, or a second answer to the same strike, counts as one too many.
struct TScore {
  int Pincements = 0;
  int Justes = 0;
  int Fausses = 0;     // answered with another note, octaves included
  int Octaves = 0;     // of which the same pitch class in another octave
  int Manquees = 0;    // struck and not answered
  int EnTrop = 0;      // doubled or answering nothing played
  std::string Detail;  // the wrong, missed and extra ones, for a failure message
};
TScore Evaluer(const TEnregistrement& enregistrement, const std::vector<TEntendu>& entendus,
               double tolerance = 0.060);
