/*
 * Builds, at compile time, the table that ties each button name to its string, fret and note, and
 * finds entries by position or by name. The position lookup computes an index from the order in
 * which the table is filled, so the two must change together. Pointers handed out refer to the
 * constant table and are never to be freed.
 */
#include "music/manche.h"

#include <algorithm>

namespace {
using LigneNoms = std::array<std::string_view, NombreFrettes>;

// The names, as laid out on the neck. The suffix tells repeated notes apart; the number is the
// note.
constexpr std::array<LigneNoms, NombreCordes> NomsBoutons{{
    {"Button25", "Button26", "Button27", "Button28", "Button29", "Button30", "Button31", "Button32",
     "Button33", "Button34", "Button35", "Button36", "Button37"},
    {"Button20", "Button21", "Button22", "Button23", "Button24", "Button25c", "Button26c",
     "Button27c", "Button28c", "Button29c", "Button30c", "Button31c", "Button32c"},
    {"Button16", "Button17", "Button18", "Button19", "Button20c", "Button21c", "Button22c",
     "Button23c", "Button24b", "Button25b", "Button26b", "Button27b", "Button28b"},
    {"Button11", "Button12", "Button13", "Button14", "Button15", "Button16c", "Button17c",
     "Button18c", "Button19b", "Button20b", "Button21b", "Button22b", "Button23b"},
    {"Button6", "Button7", "Button8", "Button9", "Button10", "Button11c", "Button12c", "Button13c",
     "Button14b", "Button15b", "Button16b", "Button17b", "Button18b"},
    {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6b", "Button7b", "Button8b",
     "Button9b", "Button10b", "Button11b", "Button12b", "Button13b"},
}};

// Name and note come from separate tables that must agree: string 2, fret 5 takes the name
// "Button25c" from the layout and the note 20 + 5 = 25 from the open string.
constexpr std::array<TBoutonManche, NombreBoutonsManche> ConstruireBoutons() {
  std::array<TBoutonManche, NombreBoutonsManche> boutons{};
  std::size_t i = 0;
  for (TCorde corde = 1; corde <= NombreCordes; ++corde) {
    for (TFrette frette = 0; frette <= FretteMax; ++frette) {
      boutons[i++] = {
          NomsBoutons[static_cast<std::size_t>(corde - 1)][static_cast<std::size_t>(frette)], corde,
          frette, NoteEnPosition(corde, frette)};
    }
  }
  return boutons;
}
}  // namespace

const std::array<TBoutonManche, NombreBoutonsManche> BoutonsManche = ConstruireBoutons();

const TBoutonManche* BoutonEnPosition(TCorde corde, TFrette frette) {
  if (!EstPosition(corde, frette)) return nullptr;
  // Thirteen entries per string: string 2, fret 5 is at 13 + 5 = 18, and string 6, fret 12 at 65 +
  // 12 = 77, the last one.
  return &BoutonsManche[static_cast<std::size_t>((corde - 1) * NombreFrettes + frette)];
}

const TBoutonManche* BoutonNomme(std::string_view nom) {
  // The match is exact, suffix included: "Button25" is the open string 1, "Button25b" is string 3
  // at fret 9.
  const auto it = std::find_if(BoutonsManche.begin(), BoutonsManche.end(),
                               [nom](const TBoutonManche& b) { return b.Nom == nom; });
  return it == BoutonsManche.end() ? nullptr : &*it;
}
