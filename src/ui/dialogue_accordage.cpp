/*
 * A form with one combo box per string, each listing the notes within DesaccordMin to DesaccordMax
 * semitones of that string's standard note. The constructor fills the boxes and selects the tuning
 * it is given; each item carries its note number as data. Accordage() rebuilds a tuning from those
 * numbers, so the notation changes only the text shown. The tuning passed in is never modified.
 */
#include "ui/dialogue_accordage.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

namespace {
// The size is passed along because a string_view need not end in a null character.
QString Texte(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
}  // namespace

TDialogueAccordage::TDialogueAccordage(QWidget* parent, const TAccordage& accordage,
                                       TNotation notation)
    : QDialog(parent) {
  setObjectName(u"DialogueAccordage"_qs);
  setWindowTitle(tr("Accordage personnalisé"));
  auto* colonne = new QVBoxLayout(this);
  auto* formulaire = new QFormLayout;
  colonne->addLayout(formulaire);
  for (TCorde corde = 1; corde <= NombreCordes; ++corde) {
    auto* choix = new QComboBox(this);
    // Strings count from 1, the array from 0.
    const auto index = static_cast<std::size_t>(corde - 1);
    choix->setObjectName(u"ComboCorde%1"_qs.arg(corde));
    const TNumeroNote standard = AccordageStandard.AVide(corde);
    for (int ecart = DesaccordMin; ecart <= DesaccordMax; ++ecart)
      choix->addItem(Texte(NomNote(standard + ecart, notation)), standard + ecart);
    const int actuel = choix->findData(accordage.AVide(corde));
    // findData gives -1 for a note not in the list. Items start at DesaccordMin, so the standard
    // note sits at index -DesaccordMin: with -4 to 2, index 4 of 7.
    choix->setCurrentIndex(actuel >= 0 ? actuel : -DesaccordMin);
    choix->setAccessibleName(tr("Corde %1").arg(corde));
    auto* etiquette = new QLabel(tr("Corde &%1 :").arg(corde), this);
    // The digit after & becomes a shortcut that moves the focus to this box.
    etiquette->setBuddy(choix);
    formulaire->addRow(etiquette, choix);
    Cordes[index] = choix;
  }
  auto* boutons = new QDialogButtonBox(this);
  ButtonOK = boutons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
  ButtonOK->setObjectName(u"ButtonOK"_qs);
  ButtonOK->setDefault(true);
  ButtonAnnuler = boutons->addButton(tr("Annuler"), QDialogButtonBox::RejectRole);
  ButtonAnnuler->setObjectName(u"ButtonAnnuler"_qs);
  connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  colonne->addWidget(boutons);
  // Strings from the top row down, then OK, then Annuler, whatever order the style lays them in.
  std::vector<QWidget*> ordre(Cordes.begin(), Cordes.end());
  ordre.push_back(ButtonOK);
  ordre.push_back(ButtonAnnuler);
  for (std::size_t i = 1; i < ordre.size(); ++i) setTabOrder(ordre[i - 1], ordre[i]);
  Cordes.front()->setFocus();
}

// Reads the current selections, whether or not the dialog was accepted.
TAccordage TDialogueAccordage::Accordage() const {
  TAccordage accordage{};
  for (std::size_t i = 0; i < Cordes.size(); ++i)
    accordage.NotesAVide[i] = Cordes[i]->currentData().toInt();
  return accordage;
}
