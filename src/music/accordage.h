#pragma once
// A tuning: the six open-string notes, with the tunings the user can pick by name and the bounds
// of one set string by string. Everything the neck plays follows from the open strings.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "music/manche.h"

struct TAccordage {
  std::array<TNumeroNote, NombreCordes> NotesAVide;  // string 1 at index 0, as NotesAVide

  bool operator==(const TAccordage&) const = default;

  // 0 for a position off the neck.
  constexpr TNumeroNote NoteEnPosition(TCorde corde, TFrette frette) const {
    return EstPosition(corde, frette) ? NotesAVide[static_cast<std::size_t>(corde - 1)] + frette
                                      : 0;
  }
  // The open string of `corde` (1..6).
  constexpr TNumeroNote AVide(TCorde corde) const { return NoteEnPosition(corde, 0); }
};

inline constexpr TAccordage AccordageStandard{NotesAVide};

// A string set by hand lies from 4 semitones below its standard note to 2 above it.
constexpr int DesaccordMin = -4;
constexpr int DesaccordMax = 2;
bool EstAccordagePossible(const TAccordage& accordage);

struct TAccordageNomme {
  std::string_view Nom;  // UTF-8
  bool CordesDansLeNom;  // the name goes on with the open strings in parentheses
  TAccordage Accordage;
};

// In the order the user is offered them, standard first.
extern const std::array<TAccordageNomme, 8> AccordagesNommes;

// The one that has exactly these strings, if any.
const TAccordageNomme* AccordageNomme(const TAccordage& accordage);

// "Standard (mi la ré sol si mi)", "DADGAD": the strings lowest first, without octave digits.
// `nom`, when given, stands for the name (the name in another language).
std::string NomAccordage(const TAccordageNomme& accordage, TNotation notation,
                         std::string_view nom = {});
std::string CordesAVide(const TAccordage& accordage, TNotation notation);

// The notes the range lists stand for: the start list the six open strings lowest first, the end
// list the five above each of them and then the highest note of the neck. In standard tuning,
// notes 1, 6, 11, 16, 20, 25 and 6, 11, 16, 20, 25, 37.
struct TEtendues {
  std::array<TNumeroNote, NombreCordes> Debut;
  std::array<TNumeroNote, NombreCordes> Fin;

  bool operator==(const TEtendues&) const = default;
};
TEtendues EtenduesAccordage(const TAccordage& accordage);

// The lowest open string and the highest string's twelfth fret: every note the neck plays.
TNumeroNote NotePlusGraveManche(const TAccordage& accordage);
TNumeroNote NotePlusAigueManche(const TAccordage& accordage);

// "-1,6,11,16,20,25" from string 6 to string 1, lowest string first as a guitarist names them;
// nothing for a text that is not six possible strings.
std::string TexteAccordage(const TAccordage& accordage);
std::optional<TAccordage> LireAccordage(std::string_view texte);
