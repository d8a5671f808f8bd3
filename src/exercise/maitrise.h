#pragma once
// How many notes a player is sure of, now and as it was at the end of each day of practice.

#include <cstdint>
#include <vector>

#include "exercise/poids_revision.h"

// A note's answers on one local day (days since 1970-01-01 in the player's time zone).
struct TJourNote {
  std::int64_t Jour = 0;
  TNumeroNote Note = 1;
  std::int64_t Reponses = 0;
  std::int64_t Justes = 0;
};

// A day to count the sure notes of, and when its practice ended (ms since 1970 UTC).
struct TFinJour {
  std::int64_t Jour = 0;
  std::int64_t Instant = 0;
};

// The notes of [debut, fin] that are sure (EstSure) at `instant`.
int NotesSures(const TBilansNotes& bilans, TNumeroNote debut, TNumeroNote fin,
               std::int64_t instant);

// For each of `jours` (in increasing order), the notes of [debut, fin] sure at its end, from the
// days' answers (ordered by day) replayed through CompterReponse: a day's answers as given when
// its practice ended, its wrong ones spread evenly among them. A day of answers the list lacks
// (the time zone changed since) counts with the next day listed, or with the last.
std::vector<int> NotesSuresParJour(const std::vector<TJourNote>& lignes,
                                   const std::vector<TFinJour>& jours, TNumeroNote debut,
                                   TNumeroNote fin);
