#include "ui/entrees_etendue.h"

#include <cmath>

namespace {
// Arial's advance widths, in thousandths of an em, of what Latin names are written with. The
// designed entries ("mi1  (E1)", "la1   (A1)", "ré2  (D2)", "sol2 (G2)", "si2   (B2)") are all
// the nearest whole number of spaces to this width.
constexpr int LargeurCommune = 2100;
constexpr int LargeurEspace = 278;

int Largeur(QChar c) {
  switch (c.unicode()) {
    case u'm':
      return 833;
    case u'i':
    case u'l':
      return 222;
    case u'f':
      return 278;
    case u'r':
      return 333;
    case u's':
      return 500;
    default:  // a, d, o, é, # and the digits
      return 556;
  }
}
}  // namespace

QString EntreeEtendue(TNumeroNote note) {
  const QString latin = QString::fromUtf8(NomNote(note, ntLatine));
  int largeur = 0;
  for (const QChar c : latin) largeur += Largeur(c);
  const auto espaces =
      std::max(1L, std::lround(static_cast<double>(LargeurCommune - largeur) / LargeurEspace));
  return latin + QString(static_cast<qsizetype>(espaces), u' ') + u'(' +
         QString::fromUtf8(NomNote(note, ntAngloSaxonne)) + u')';
}
