// Every fixed text of the main window in one place: set once the controls are built, and again
// when the language changes, so that the window speaks the new one at once.

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "ui/form1.h"
#include "ui/jauge_niveau.h"
#include "ui/liste_clic.h"

void TForm1::changeEvent(QEvent* evenement) {
  QMainWindow::changeEvent(evenement);
  // Qt tells of every translation installed, the same language's included: texts set again for
  // nothing would have a screen reader told of a hundred unchanged names.
  if (evenement->type() == QEvent::LanguageChange && Langue1 != nullptr &&
      langueAffichee_ != LangueInstallee())
    Retraduire();
}

void TForm1::Retraduire() {
  langueAffichee_ = LangueInstallee();
  Button_nouvellenote->setText(tr("Nouvelle séquence"));
  Button_question->setText(tr("Ecouter"));
  GroupBoxNbNotes->setTitle(tr("Longueur de la séquence"));
  EditLongueurSequence->setAccessibleName(GroupBoxNbNotes->title());
  ButtonNbNotes->setText(tr("Valider"));
  GroupBoxEtendue->setTitle(tr("Etendue"));
  ListBoxDebut->setAccessibleName(tr("Début de l'étendue"));
  Label1->setText(tr("à"));
  ListBoxFin->setAccessibleName(tr("Fin de l'étendue"));
  GroupBoxResultatVisible->setTitle(tr("Boîte Résultat"));
  // The caption records whether the result box is shown.
  ButtonVoir->setText(GroupBoxBonneReponse->isHidden() ? tr("Voir") : tr("Cacher"));
  ButtonEffacer->setText(tr("Effacer"));
  GroupBoxBonneReponse->setTitle(tr("Résultat (Vert = bon   Rouge = faux)"));
  for (int k = 1; k <= LongueurSequenceMax; ++k) {
    const auto index = static_cast<std::size_t>(k - 1);
    LabelsJustes[index]->setAccessibleName(tr("juste"));
    LabelsFaux[index]->setAccessibleName(tr("faux"));
    for (QLabel* label : {LabelsJustes[index], LabelsFaux[index]})
      label->setAccessibleDescription(tr("Position %1").arg(k));
  }

  Menu1->setTitle(tr("&Menu"));
  Progres1->setText(tr("&Progrès"));
  Quitter1->setText(tr("&Quitter"));
  Option1->setTitle(tr("&Option"));
  Notationlatine1->setText(tr("&Notation latine"));
  Notationanglosaxonne1->setText(tr("N&otation anglo-saxonne"));
  Repondreguitare1->setText(tr("&Répondre à la guitare"));
  Manchedegaucher1->setText(tr("&Manche de gaucher"));
  Entreemicro1->setText(tr("&Entrée du micro…"));
  Ciblernotesfaibles1->setText(tr("&Cibler mes notes faibles"));
  Accordage1->setTitle(tr("&Accordage"));
  Personnalise1->setText(tr("Personnalisé…"));
  Langue1->setTitle(tr("&Langue"));

  NiveauMicro->Nommer(tr("Niveau du micro"));
  // The fretboard's accessible names and the tunings' names, in the notation shown.
  AfficherNotation(NotationAffichee());
  AfficherEcoute();
  AfficherAvertissement();
}
