#pragma once
// "Personnalisé…": each of the six strings set from 4 semitones below its standard note to 2
// above it, named in the notation shown.

#include <QDialog>
#include <array>

#include "music/accordage.h"

class QComboBox;
class QPushButton;

class TDialogueAccordage final : public QDialog {
  Q_OBJECT

 public:
  // Opens on `accordage`; a string outside its bounds shows its standard note.
  TDialogueAccordage(QWidget* parent, const TAccordage& accordage, TNotation notation);

  TAccordage Accordage() const;

  // String 1 (the highest) at index 0, in the neck's order, top to bottom.
  std::array<QComboBox*, NombreCordes> Cordes{};
  QPushButton* ButtonOK;
  QPushButton* ButtonAnnuler;
};
