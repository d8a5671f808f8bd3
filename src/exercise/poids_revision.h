#pragma once
// The weights that aim the draw at a player's weak notes, from the few figures the journal keeps
// for each note.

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
};

using TBilansNotes = TParNote<TBilanNote>;

// What the journal's trigger does when note's answer number `numeroReponse` (1, 2, ...) is judged.
void CompterReponse(TBilanNote& bilan, bool juste, std::int64_t numeroReponse);

// The weight of one note after `reponses` answers in all: positive and finite whatever the figures.
double PoidsNote(const TBilanNote& bilan, std::int64_t reponses);

// The weight the note keeps for the rest of a sequence once it has been drawn in it: its need of
// practice alone, the draw having just served its absence. Never above PoidsNote.
double PoidsNoteTiree(const TBilanNote& bilan);

// The weights of every note, for TExercice::FixerPoids: before any draw, and once drawn.
TPoidsNotes PoidsRevision(const TBilansNotes& bilans, std::int64_t reponses);
TPoidsNotes PoidsRevisionTirees(const TBilansNotes& bilans);

// Both, as the journal hands them to the window.
struct TPoidsRevision {
  TPoidsNotes Poids{};
  TPoidsNotes Tirees{};
};
TPoidsRevision PoidsRevisionComplets(const TBilansNotes& bilans, std::int64_t reponses);
