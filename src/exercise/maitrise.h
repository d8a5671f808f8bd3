#pragma once
// How many notes a player is sure of, now and as it was at the end of each day of practice.

#include <cstdint>
#include <vector>

#include "exercise/poids_revision.h"

// A note's answers within one quarter of an hour (quarters counted since 1970-01-01 UTC).
struct TQuartNote {
  std::int64_t Quart = 0;
  TNumeroNote Note = 1;
  std::int64_t Reponses = 0;
  std::int64_t Justes = 0;
};

// The notes of [debut, fin] that are sure (EstSure) at `instant`.
int NotesSures(const TBilansNotes& bilans, TNumeroNote debut, TNumeroNote fin,
               std::int64_t instant);

// For each of `instants` (ms since 1970 UTC, in increasing order), the notes of [debut, fin] sure
// then, from the quarters' answers (ordered by quarter) replayed through CompterReponse. Within a
// quarter the order of the answers is not kept: its wrong ones are spread evenly among them.
std::vector<int> NotesSuresAuxInstants(const std::vector<TQuartNote>& quarts,
                                       const std::vector<std::int64_t>& instants,
                                       TNumeroNote debut, TNumeroNote fin);
