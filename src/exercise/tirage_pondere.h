#pragma once
// The draw that aims at a player's weak notes: one generator value picks a note of the range with
// a chance in proportion to its weight, where the uniform draw takes it modulo the range.

#include <array>
#include <cstdint>

#include "music/catalogue_notes.h"

// A weight for each note, note n at index n - 1; only those of the drawn range count.
using TPoidsNotes = std::array<double, NombreNotes>;

// Each note of [debut, fin] at least this share of the range's mean weight, so that a note known
// well, or given a zero or unusable weight, still comes back now and then.
inline constexpr double PartMinimale = 0.001;

// The note of [debut, fin] that generator value v (0..2^31-1) falls on; the range's first note
// when no weight of it is usable (all zero, negative or not finite): the caller draws uniformly.
TNumeroNote NotePonderee(std::uint32_t v, const TPoidsNotes& poids, TNumeroNote debut,
                         TNumeroNote fin);

// Whether any weight of [debut, fin] is usable, so that NotePonderee has something to go by.
bool PoidsUtilisables(const TPoidsNotes& poids, TNumeroNote debut, TNumeroNote fin);
