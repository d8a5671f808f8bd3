#pragma once
// One judged answer as the journal keeps it, and the sums the progress picture is drawn from.

#include <array>
#include <cstdint>
#include <vector>

#include "exercise/maitrise.h"
#include "music/par_note.h"

// How the answer was given; stored as its text so that the file reads on its own.
enum TManiere { mnClic, mnGuitare };

struct TEntreeJournal {
  std::int64_t Instant = 0;   // milliseconds since 1970-01-01 UTC
  std::int64_t Sequence = 0;  // instant the sequence was drawn, which names it
  int Rang = 1;               // position judged, 1..10
  TNumeroNote NoteAttendue = 1;
  TNumeroNote NoteDonnee = 1;
  bool Juste = false;
  TManiere Maniere = mnClic;
  int Longueur = 1;  // length and range in force when the answer was given
  TNumeroNote NoteDebut = 1;
  TNumeroNote NoteFin = NombreNotes;

  bool operator==(const TEntreeJournal&) const = default;
};

struct TCompte {
  std::int64_t Reponses = 0;
  std::int64_t Justes = 0;

  bool operator==(const TCompte&) const = default;
};

// Answers of one quarter of an hour, counted in quarters since 1970-01-01 UTC: the window groups
// them into the user's local days, which the file cannot know.
struct TCompteQuart {
  std::int64_t Quart = 0;
  TCompte Compte;
};
constexpr std::int64_t DureeQuartMs = 900'000;

struct TBilan {
  TParNote<TCompte> Notes{};          // by expected note
  std::vector<TCompteQuart> Quarts;   // in increasing order
  std::vector<TJourNote> JoursNotes;  // by local day, then note, in increasing order
  std::int64_t Reponses = 0;
  std::int64_t Sequences = 0;
};

// "clic", "guitare": the text the file holds.
const char* NomManiere(TManiere maniere);
