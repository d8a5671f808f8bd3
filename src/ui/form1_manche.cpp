// The parts of the window that repeat: the fretboard, its string and fret numbers, and the
// verdict labels, all laid out from the music model.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/apparence.h"
#include "ui/bouton_note.h"
#include "ui/controles.h"
#include "ui/form1.h"

namespace {
constexpr int PasFrette = 56;  // horizontal step between fretboard columns
constexpr int PasCorde = 32;   // vertical step between fretboard rows
constexpr int GaucheManche = 32;
constexpr int HautManche = 80;

QRect PlaceBouton(TCorde corde, TFrette frette) {
  return {GaucheManche + PasFrette * frette, HautManche + PasCorde * (corde - 1), 49, 25};
}

QString Texte(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
}  // namespace

void TForm1::ConstruireManche() {
  for (std::size_t i = 0; i < BoutonsManche.size(); ++i) {
    const TBoutonManche& b = BoutonsManche[i];
    Manche[i] = PreparerBouton(new TBoutonNote(ZoneClient), Texte(b.Nom),
                               PlaceBouton(b.Corde, b.Frette), PoliceArial(spGras));
    Manche[i]->setEnabled(false);
  }
  AfficherNotation(ntLatine);
}

void TForm1::ConstruireNumeros() {
  // As wide as their text in the font found here, from the left edge of the design: the
  // designed widths clip "10" to "12", and some single digits, with the fonts of this desktop.
  const auto creerNumero = [this](int numeroLabel, QPoint coin, int numero) {
    QLabel* label = CreerLabel(ZoneClient, u"Label%1"_qs.arg(numeroLabel), {coin, QSize(9, 20)},
                               QString::number(numero));
    label->resize(label->sizeHint().width(), label->height());
  };
  for (TCorde corde = 1; corde <= NombreCordes; ++corde) {
    creerNumero(corde + 2, {8, PlaceBouton(corde, 0).top()}, corde);
  }
  for (TFrette frette = 0; frette <= FretteMax; ++frette) {
    creerNumero(frette + 9, {PlaceBouton(1, frette).left() + 16, 56}, frette);
  }
}

void TForm1::ConstruireResultats() {
  for (int k = 1; k <= LongueurSequenceMax; ++k) {
    const auto index = static_cast<std::size_t>(k - 1);
    const int gauche = 16 + 64 * (k - 1);
    for (const bool juste : {true, false}) {
      QLabel* label = CreerLabel(GroupBoxBonneReponse,
                                 u"LabelNote%1%2"_qs.arg(k).arg(juste ? u"O"_qs : u"N"_qs),
                                 {gauche, juste ? 24 : 56, 57, 25}, QString::number(k));
      label->setFont(PoliceArial(spGras));
      ColorerTexte(label, QPalette::WindowText, clWindowText);
      label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      PeindreFond(label, juste ? clLime : clRed);
      label->setAccessibleName(juste ? u"juste"_qs : u"faux"_qs);
      label->setAccessibleDescription(u"Position %1"_qs.arg(k));
      label->setVisible(false);
      (juste ? LabelsJustes : LabelsFaux)[index] = label;
    }
  }
}

// The captions are the only record of the notation in force.
void TForm1::AfficherNotation(TNotation notation) {
  for (std::size_t i = 0; i < BoutonsManche.size(); ++i) {
    const TBoutonManche& b = BoutonsManche[i];
    const QString nom = Texte(NomNote(b.Note, notation));
    Manche[i]->setText(nom);
    Manche[i]->setAccessibleName(u"Corde %1, case %2 : %3"_qs.arg(b.Corde).arg(b.Frette).arg(nom));
  }
}

// Read back from the first button, whose caption is the only record of it.
TNotation TForm1::NotationAffichee() const {
  const TBoutonManche& b = BoutonsManche[0];
  return Manche[0]->text() == Texte(NomNote(b.Note, ntAngloSaxonne)) ? ntAngloSaxonne : ntLatine;
}
