#pragma once
// Recordings of guitar playing made from a guitar's 37 notes (the generated ones, or another
// guitar's), with what was played in them, and the score of a detector's answers against it; for
// the detection tests and the benchmark.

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
  std::string Nom;  // the guitar's, then the playing's
  int Frequence = 44100;
  std::vector<float> Echantillons;
  std::vector<TPincement> Pincements;
  // The share of right answers a detector is held to: less where a note still rings.
  double JustesMin = 0.98;
};

// The 37 notes of one guitar at 44.1 kHz, and the playing made from them.
class TAtelierGuitare {
 public:
  // The generated samples of a folder, read once.
  explicit TAtelierGuitare(const std::filesystem::path& dossierSons);
  // Notes 1..37 in order, from elsewhere.
  TAtelierGuitare(std::string nom, std::vector<std::vector<float>> notes);
  bool Complet() const { return complet_; }
  const std::string& Nom() const { return nom_; }

  // Each note alone, in turn, each after the previous has died away; detuned by `cents`
  // (resampled, so a little shorter or longer too).
  TEnregistrement ToutesLesNotes(double cents = 0.0) const;
  // The same with white noise, or pink noise as a room's, `rapportDb` below the notes' power
  // while they sound.
  TEnregistrement AvecBruit(double rapportDb, std::uint32_t graine, bool rose = false) const;
  // Every note, each struck `espacement` seconds after the previous while that one still rings
  // (the one before is damped then).
  TEnregistrement Legato(double espacement = 0.300) const;
  // Strings struck again every 400 ms, each strike damping what rang of the one before.
  TEnregistrement Repinces() const;
  // All of the above a detector is held to: alone, in white and room noise, ±30 cents, the
  // whole guitar 20 cents flat, legato 250 and 400 ms apart, struck again.
  std::vector<TEnregistrement> Jeux() const;

  const std::vector<float>& Note(TNumeroNote note) const { return notes_[note - 1]; }

 private:
  TEnregistrement Nouveau(const std::string& jeu) const;

  std::string nom_ = "notes generees";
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
