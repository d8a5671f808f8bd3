#pragma once
// The entries of the two range lists: a note's Latin name, spaces, and its letter name in
// parentheses ("la1   (A1)").

#include <QString>

#include "music/catalogue_notes.h"

// The spaces line the parentheses up in the lists' proportional font, as the designed entries
// do: as many as bring the Latin name nearest a common width, one at least.
QString EntreeEtendue(TNumeroNote note);
