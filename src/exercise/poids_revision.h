#pragma once
// The weights that aim the draw at a player's weak notes, from the few figures the journal keeps
// for each note, and what those figures say of how well a note is known.

#include <cstdint>

#include "exercise/tirage_pondere.h"
#include "music/par_note.h"

// Each answer to a note multiplies both of its weighted sums by this factor before adding itself,
// so that the sums speak of the note's last ten or so answers. The journal's trigger uses the same
// factor (with + and * only, which every SQLite build has).
inline constexpr double FacteurBilan = 0.9;

// What the journal keeps for one note, updated on each answer to that note.
struct TBilanNote {
  std::int64_t Demandes = 0;         // times the note was asked
  double ErreursPonderees = 0;       // wrong answers, each earlier one weighed FacteurBilan more
  double DemandesPonderees = 0;      // all answers, weighed alike
  std::int64_t DerniereDemande = 0;  // number of the answer, over all notes, that last asked it
  std::int64_t Erreurs = 0;          // wrong answers since the first, all alike
  std::int64_t DernierInstant = 0;   // when it was last asked, ms since 1970 UTC; 0 if unknown
};

using TBilansNotes = TParNote<TBilanNote>;

// Everything the weights are made from: each note's figures, the number of the last answer over
// all notes, and the time they are read at (ms since 1970 UTC).
struct TEtatRevision {
  TBilansNotes Bilans{};
  std::int64_t Reponses = 0;
  std::int64_t Instant = 0;
};

// What the journal's trigger does when note's answer number `numeroReponse` (1, 2, ...), given at
// `instant`, is judged.
void CompterReponse(TBilanNote& bilan, bool juste, std::int64_t numeroReponse,
                    std::int64_t instant = 0);

// The estimated chance that the note is answered right at `instant`: its answers, recent ones
// most, and what days without it have taken away. In [0, 1] whatever the figures.
double ChanceJuste(const TBilanNote& bilan, std::int64_t instant);

// A note is sure when that chance is at least ChanceSure on at least DemandesSures answers.
inline constexpr double ChanceSure = 0.9;
inline constexpr std::int64_t DemandesSures = 5;
bool EstSure(const TBilanNote& bilan, std::int64_t instant);

// How much a note needs practice, for "À revoir": the chance that it is got wrong now.
double BesoinPratique(const TBilanNote& bilan, std::int64_t instant);

// The weights of the notes of [debut, fin], for TExercice::FixerPoids: before any draw, and once
// drawn in the sequence. Positive and finite whatever the figures; the other notes weigh nothing.
struct TPoidsRevision {
  TPoidsNotes Poids{};
  TPoidsNotes Tirees{};
};
TPoidsRevision PoidsRevision(const TEtatRevision& etat, TNumeroNote debut, TNumeroNote fin);

// The answers after which a note of a range of `notes` notes is due whatever it weighs.
std::int64_t EcartMaximal(int notes);
