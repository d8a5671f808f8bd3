// The parts of the window that repeat: the fretboard, its string and fret numbers, and the
// verdict labels, all laid out from the music model.

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "ui/apparence.h"
#include "ui/bouton_note.h"
#include "ui/controles.h"
#include "ui/form1.h"
#include "ui/navigation_manche.h"
#include "ui/parametres.h"

namespace {
// The fretboard's layout, drawn for a right-handed player: fret 0 in the left column.
constexpr int PasFrette = 56;  // horizontal step between fretboard columns
constexpr int PasCorde = 32;   // vertical step between fretboard rows
constexpr int GaucheManche = 32;
constexpr int HautManche = 80;
constexpr QSize TailleBouton{49, 25};
constexpr int GaucheNumerosCordes = 8;
constexpr int HautNumerosFrettes = 56;
constexpr int DecalageNumeroFrette = 16;  // from the left edge of its column

// A left-handed player sees the nut on the right: fret 12 in the left column. The grid's steps
// are even, so this mirrors every button inside the neck's area.
int Colonne(TFrette frette, bool gaucher) {
  return gaucher ? FretteMax - frette : frette;
}

QRect PlaceBouton(TCorde corde, TFrette frette, bool gaucher) {
  return {
      {GaucheManche + PasFrette * Colonne(frette, gaucher), HautManche + PasCorde * (corde - 1)},
      TailleBouton};
}

// Above its column, wherever the column is drawn.
QPoint PlaceNumeroFrette(TFrette frette, bool gaucher) {
  return {PlaceBouton(1, frette, gaucher).left() + DecalageNumeroFrette, HautNumerosFrettes};
}

QString Texte(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
}  // namespace

void TForm1::ConstruireManche() {
  for (std::size_t i = 0; i < BoutonsManche.size(); ++i) {
    const TBoutonManche& b = BoutonsManche[i];
    Manche[i] = PreparerBouton(new TBoutonNote(ZoneClient), Texte(b.Nom),
                               PlaceBouton(b.Corde, b.Frette, false), PoliceArial(spGras));
    Manche[i]->setEnabled(false);
  }
  AfficherNotation(ntLatine);
  navigation_ = new TNavigationManche(this, Manche);
}

// Off on a first run; otherwise as the user left it.
void TForm1::ConstruireMancheGaucher() {
  Manchedegaucher1 = Option1->addAction(QString());
  Manchedegaucher1->setObjectName(u"Manchedegaucher1"_qs);
  Manchedegaucher1->setCheckable(true);
  Manchedegaucher1->setChecked(TParametres().value(CleMancheGaucher).toBool());
  DisposerManche(Manchedegaucher1->isChecked());
}

void TForm1::ConstruireNumeros() {
  // As wide as their text in the font found here, from the left edge of the design: the
  // designed widths clip "10" to "12", and some single digits, with the fonts of this desktop.
  const auto creerNumero = [this](int numeroLabel, QPoint coin, int numero) {
    QLabel* label = CreerLabel(ZoneClient, u"Label%1"_qs.arg(numeroLabel), {coin, QSize(9, 20)},
                               QString::number(numero));
    label->resize(label->sizeHint().width(), label->height());
    return label;
  };
  for (TCorde corde = 1; corde <= NombreCordes; ++corde) {
    creerNumero(corde + 2, {GaucheNumerosCordes, PlaceBouton(corde, 0, false).top()}, corde);
  }
  for (TFrette frette = 0; frette <= FretteMax; ++frette) {
    NumerosFrettes[static_cast<std::size_t>(frette)] =
        creerNumero(frette + 9, PlaceNumeroFrette(frette, false), frette);
  }
}

// Only places change: names, captions, handlers, accessible names and the Tab order stay, and
// the string numbers keep their rows.
void TForm1::DisposerManche(bool gaucher) {
  for (std::size_t i = 0; i < BoutonsManche.size(); ++i) {
    Manche[i]->setGeometry(PlaceBouton(BoutonsManche[i].Corde, BoutonsManche[i].Frette, gaucher));
  }
  for (TFrette frette = 0; frette <= FretteMax; ++frette) {
    NumerosFrettes[static_cast<std::size_t>(frette)]->move(PlaceNumeroFrette(frette, gaucher));
  }
  navigation_->DefinirGaucher(gaucher);
}

void TForm1::ConstruireResultats() {
  for (int k = 1; k <= LongueurSequenceMax; ++k) {
    const auto index = static_cast<std::size_t>(k - 1);
    const int gauche = 16 + 64 * (k - 1);
    for (const bool juste : {true, false}) {
      QLabel* label = CreerLabel(GroupBoxBonneReponse,
                                 u"LabelNote%1%2"_qs.arg(k).arg(juste ? u"O"_qs : u"N"_qs),
                                 {gauche, juste ? 24 : 56, 57, 25}, QString::number(k));
      // Its accessible name and description are set in Retraduire.
      label->setFont(PoliceArial(spGras));
      ColorerTexte(label, QPalette::WindowText, clWindowText);
      label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      PeindreFond(label, juste ? clLime : clRed);
      label->setVisible(false);
      (juste ? LabelsJustes : LabelsFaux)[index] = label;
    }
  }
}

// The captions are the only record of the notation in force; the tunings' names follow it.
void TForm1::AfficherNotation(TNotation notation) {
  for (std::size_t i = 0; i < BoutonsManche.size(); ++i) {
    const TBoutonManche& b = BoutonsManche[i];
    const QString nom = Texte(NomNote(accordage_.NoteEnPosition(b.Corde, b.Frette), notation));
    Manche[i]->setText(nom);
    Manche[i]->setAccessibleName(tr("Corde %1, case %2 : %3").arg(b.Corde).arg(b.Frette).arg(nom));
  }
  NommerAccordages(notation);
}

// Read back from the first button, whose caption is the only record of it.
TNotation TForm1::NotationAffichee() const {
  const TBoutonManche& b = BoutonsManche[0];
  const TNumeroNote note = accordage_.NoteEnPosition(b.Corde, b.Frette);
  return Manche[0]->text() == Texte(NomNote(note, ntAngloSaxonne)) ? ntAngloSaxonne : ntLatine;
}
