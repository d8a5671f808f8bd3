#pragma once
// What assistive technologies see of the window beyond Qt's defaults: push buttons whose press
// action respects the playback, lists read from their current entry, a length box whose value is
// read, name changes that carry the new name, and the object that announces each verdict.

#include <QWidget>

class QGroupBox;

// Installs the window's accessibility factory and event relay; once per process, later calls
// do nothing.
void InstallerAccessibilite();

// The box's title becomes the name of the one field it frames, and the box says nothing of its
// own: the title is spoken once, as the field's name.
void NommerParCadre(QGroupBox* cadre, QWidget* champ);

// A coloured patch whose name says what it shows: presented as an image, so that a screen reader
// reads it where it stands but leaves it out of what it reads of the whole window. Called before
// its first text: an interface Qt made before would be told of, then gone, to the screen reader.
void PresenterCommePastille(QWidget* pastille);

// Nothing on screen: a screen reader presents it as a notification each time it is shown, and
// so speaks its text without the focus leaving where it is.
class TAnnonce : public QWidget {
  Q_OBJECT

 public:
  explicit TAnnonce(QWidget* parent);

  void Annoncer(const QString& texte);
};
