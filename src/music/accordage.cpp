/*
 * Converts guitar tunings between their forms: six open-string notes, a name for the user, a
 * comma-separated text, and the note ranges of the neck. A tuning is stored string 1 first but
 * written and read from string 6 down, so the loops over text count downwards. The reader accepts
 * only tunings within the bounds that the possibility check sets around standard tuning. All
 * functions are free of mutable state; the named tunings are one constant table.
 */
#include "music/accordage.h"

#include <algorithm>
#include <charconv>

// The names are marked for Qt's translation tools, which read this file; the model itself stays
// with the standard library.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(contexte, texte) texte
#endif

namespace {
// String 1 first, as NotesAVide.
constexpr TAccordage Accorder(TNumeroNote c1, TNumeroNote c2, TNumeroNote c3, TNumeroNote c4,
                              TNumeroNote c5, TNumeroNote c6) {
  return {{c1, c2, c3, c4, c5, c6}};
}
}  // namespace

// Each entry keeps within DesaccordMin and DesaccordMax, so LireAccordage accepts its text; "Do
// grave" reaches the lower bound, its string 6 going from 1 to -3.
const std::array<TAccordageNomme, 8> AccordagesNommes{{
    {QT_TRANSLATE_NOOP("TAccordage", "Standard"), true, AccordageStandard},
    {QT_TRANSLATE_NOOP("TAccordage", "Ré grave"), true, Accorder(25, 20, 16, 11, 6, -1)},
    {QT_TRANSLATE_NOOP("TAccordage", "Un demi-ton plus bas"), false,
     Accorder(24, 19, 15, 10, 5, 0)},
    {QT_TRANSLATE_NOOP("TAccordage", "Un ton plus bas"), false, Accorder(23, 18, 14, 9, 4, -1)},
    {QT_TRANSLATE_NOOP("TAccordage", "DADGAD"), false, Accorder(23, 18, 16, 11, 6, -1)},
    {QT_TRANSLATE_NOOP("TAccordage", "Sol ouvert"), true, Accorder(23, 20, 16, 11, 4, -1)},
    {QT_TRANSLATE_NOOP("TAccordage", "Ré ouvert"), true, Accorder(23, 18, 15, 11, 6, -1)},
    {QT_TRANSLATE_NOOP("TAccordage", "Do grave"), true, Accorder(23, 18, 14, 9, 4, -3)},
}};

bool EstAccordagePossible(const TAccordage& accordage) {
  for (TCorde corde = 1; corde <= NombreCordes; ++corde) {
    const int ecart = accordage.AVide(corde) - AccordageStandard.AVide(corde);
    if (ecart < DesaccordMin || ecart > DesaccordMax) return false;
  }
  return true;
}

// The pointer refers to an element of AccordagesNommes, so the caller must not free it.
const TAccordageNomme* AccordageNomme(const TAccordage& accordage) {
  const auto it = std::ranges::find(AccordagesNommes, accordage, &TAccordageNomme::Accordage);
  return it == AccordagesNommes.end() ? nullptr : &*it;
}

std::string CordesAVide(const TAccordage& accordage, TNotation notation) {
  std::string texte;
  for (TCorde corde = NombreCordes; corde >= 1; --corde) {
    if (!texte.empty()) texte += ' ';
    texte += NomSansOctave(accordage.AVide(corde), notation);
  }
  return texte;
}

// A replacement name changes only the words: whether the strings follow still depends on the
// entry's own flag.
std::string NomAccordage(const TAccordageNomme& accordage, TNotation notation,
                         std::string_view autreNom) {
  std::string nom(autreNom.empty() ? accordage.Nom : autreNom);
  if (accordage.CordesDansLeNom) nom += " (" + CordesAVide(accordage.Accordage, notation) + ")";
  return nom;
}

TEtendues EtenduesAccordage(const TAccordage& accordage) {
  // Sorted by pitch, not string number, because strings set by hand can cross: string 3 raised to
  // 18 lies above string 2 lowered to 16.
  std::array<TNumeroNote, NombreCordes> montantes = accordage.NotesAVide;
  std::ranges::sort(montantes);
  TEtendues etendues{montantes, {}};
  std::copy(montantes.begin() + 1, montantes.end(), etendues.Fin.begin());
  etendues.Fin.back() = NotePlusAigueManche(accordage);
  return etendues;
}

TNumeroNote NotePlusGraveManche(const TAccordage& accordage) {
  return std::ranges::min(accordage.NotesAVide);
}

// The highest open string need not be string 1: with it at 21 and string 2 at 22, the top note is
// 22 + 12 = 34.
TNumeroNote NotePlusAigueManche(const TAccordage& accordage) {
  return std::ranges::max(accordage.NotesAVide) + FretteMax;
}

std::string TexteAccordage(const TAccordage& accordage) {
  std::string texte;
  for (TCorde corde = NombreCordes; corde >= 1; --corde) {
    if (!texte.empty()) texte += ',';
    texte += std::to_string(accordage.AVide(corde));
  }
  return texte;
}

std::optional<TAccordage> LireAccordage(std::string_view texte) {
  TAccordage accordage{};
  const char* debut = texte.data();
  const char* const fin = texte.data() + texte.size();
  for (TCorde corde = NombreCordes; corde >= 1; --corde) {
    if (corde != NombreCordes) {
      // The end is tested first, so a text with too few notes is never read past its end.
      if (debut == fin || *debut != ',') return std::nullopt;
      ++debut;
    }
    TNumeroNote note = 0;
    const auto [suite, erreur] = std::from_chars(debut, fin, note);
    if (erreur != std::errc{}) return std::nullopt;
    accordage.NotesAVide[static_cast<std::size_t>(corde - 1)] = note;
    debut = suite;
  }
  // Rejects anything left after the sixth number, such as a seventh note or a trailing space.
  if (debut != fin || !EstAccordagePossible(accordage)) return std::nullopt;
  return accordage;
}
