/*
 * Creates the window's buttons, labels and group boxes at fixed places, each with an object name
 * by which it can be found. The parent passed in owns the new control. PreparerBouton is separate
 * from CreerBouton so that a button of a derived class, already constructed, gets the same
 * settings.
 */
#include "ui/controles.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/apparence.h"

QPushButton* CreerBouton(QWidget* parent, const QString& nom, const QRect& place,
                         const QString& texte, const QFont& police) {
  return PreparerBouton(new QPushButton(texte, parent), nom, place, police);
}

QPushButton* PreparerBouton(QPushButton* bouton, const QString& nom, const QRect& place,
                            const QFont& police) {
  bouton->setObjectName(nom);
  bouton->setGeometry(place);
  bouton->setFont(police);
  // Enter clicks the focused button, as the space bar does; outside a dialog Qt needs this.
  bouton->setAutoDefault(true);
  return bouton;
}

QLabel* CreerLabel(QWidget* parent, const QString& nom, const QRect& place, const QString& texte) {
  auto* label = new QLabel(texte, parent);
  label->setObjectName(nom);
  label->setGeometry(place);
  // The label covers its whole rectangle with its palette's Window colour, hiding what its parent
  // paints there.
  label->setAutoFillBackground(true);
  return label;
}

QGroupBox* CreerGroupe(QWidget* parent, const QString& nom, const QRect& place,
                       const QString& titre) {
  auto* groupe = new QGroupBox(titre, parent);
  groupe->setObjectName(nom);
  groupe->setGeometry(place);
  PeindreFond(groupe, clInfoBk);
  return groupe;
}
