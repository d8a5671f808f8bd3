#pragma once
// Creation of the window's controls: name, parent, place and text in one call.

#include <QRect>
#include <QString>

class QFont;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

QPushButton* CreerBouton(QWidget* parent, const QString& nom, const QRect& place,
                         const QString& texte, const QFont& police);
// The same for a button already made, of a kind of its own.
QPushButton* PreparerBouton(QPushButton* bouton, const QString& nom, const QRect& place,
                            const QFont& police);
// Opaque: the label paints its background in its parent's colour unless given another.
QLabel* CreerLabel(QWidget* parent, const QString& nom, const QRect& place, const QString& texte);
QGroupBox* CreerGroupe(QWidget* parent, const QString& nom, const QRect& place,
                       const QString& titre);
