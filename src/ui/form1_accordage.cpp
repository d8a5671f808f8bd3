// Option › Accordage: the tuning the neck is played in, from a list of named ones or set string by
// string. The music model knows the tunings; the window only shows them and follows the choice.

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QPushButton>

#include "ui/dialogue_accordage.h"
#include "ui/entrees_etendue.h"
#include "ui/form1.h"
#include "ui/liste_clic.h"
#include "ui/parametres.h"

namespace {
QString Texte(const std::string& utf8) {
  return QString::fromStdString(utf8);
}
}  // namespace

// Standard at the first start; as left afterwards. A setting that is no possible tuning (edited
// by hand, or from a later version) is read as standard.
void TForm1::ConstruireAccordage() {
  Accordage1 = Option1->addMenu(QString());
  Accordage1->setObjectName(u"Accordage1"_qs);
  auto* groupe = new QActionGroup(Accordage1);
  groupe->setExclusive(true);
  for (std::size_t i = 0; i < AccordagesNommes.size(); ++i) {
    AccordagesNommes1[i] = AjouterEntreeRadio(
        Accordage1, groupe, {}, u"AccordageNomme%1"_qs.arg(i + 1),
        [this, i] { AccordageNommeClick(i); }, &TForm1::MarquerAccordage);
  }
  Personnalise1 = AjouterEntreeRadio(
      Accordage1, groupe, {}, u"Personnalise1"_qs, [this] { Personnalise1Click(); },
      &TForm1::MarquerAccordage);
  NommerAccordages(NotationAffichee());
  const QString lu = TParametres().value(CleAccordage).toString();
  // Standard is what the window was built in: the exercise is left untouched then.
  const TAccordage accordage = LireAccordage(lu.toStdString()).value_or(AccordageStandard);
  if (accordage == accordage_) {
    MarquerAccordage();
  } else {
    AppliquerAccordage(accordage);
  }
}

void TForm1::AccordageNommeClick(std::size_t index) {
  ChoisirAccordage(AccordagesNommes[index].Accordage);
}

// The tuning in force chosen again changes nothing, the sequence drawn included.
void TForm1::ChoisirAccordage(const TAccordage& accordage) {
  if (accordage == accordage_) {
    MarquerAccordage();
    return;
  }
  AppliquerAccordage(accordage);
  TParametres().setValue(CleAccordage, Texte(TexteAccordage(accordage_)));
  RetirerSequence();
}

// The check mark stays on the tuning in force until the dialog is accepted.
void TForm1::Personnalise1Click() {
  MarquerAccordage();
  auto* dialogue = new TDialogueAccordage(this, accordage_, NotationAffichee());
  dialogue->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialogue, &QDialog::accepted, this, [this, dialogue] {
    Executer([this, dialogue] { ChoisirAccordage(dialogue->Accordage()); });
  });
  dialogue->open();
}

// Everything the neck plays follows; the range keeps its list entries, which now name this
// tuning's strings. A sequence drawn before is withdrawn by the caller: its notes may lie off
// the new neck.
void TForm1::AppliquerAccordage(const TAccordage& accordage) {
  const TNotation notation = NotationAffichee();
  accordage_ = accordage;
  exercice_.Accorder(accordage_);
  const TEtendues etendues = EtenduesAccordage(accordage_);
  for (std::size_t i = 0; i < etendues.Debut.size(); ++i) {
    const int ligne = static_cast<int>(i);
    ListBoxDebut->item(ligne)->setText(EntreeEtendue(etendues.Debut[i]));
    ListBoxFin->item(ligne)->setText(EntreeEtendue(etendues.Fin[i]));
  }
  AfficherNotation(notation);
  if (ecoute_)
    ecoute_->Accorder({NotePlusGraveManche(accordage_), NotePlusAigueManche(accordage_)});
  // "Progrès" left open beside the window follows at once.
  if (FenetreProgres != nullptr) {
    FenetreProgres->Accorder(accordage_);
    if (FenetreProgres->Fenetre()->isVisible()) FenetreProgres->Actualiser(notation);
  }
  MarquerAccordage();
}

void TForm1::MarquerAccordage() {
  const TAccordageNomme* nomme = AccordageNomme(accordage_);
  for (std::size_t i = 0; i < AccordagesNommes.size(); ++i)
    AccordagesNommes1[i]->setChecked(nomme == &AccordagesNommes[i]);
  Personnalise1->setChecked(nomme == nullptr);
}

// Called with the fretboard's captions, so that both follow the notation switch; before the
// menu exists, nothing to name.
void TForm1::NommerAccordages(TNotation notation) {
  if (Accordage1 == nullptr) return;
  for (std::size_t i = 0; i < AccordagesNommes.size(); ++i) {
    const TAccordageNomme& a = AccordagesNommes[i];
    const QString nom = QCoreApplication::translate("TAccordage", std::string(a.Nom).c_str());
    AccordagesNommes1[i]->setText(Texte(NomAccordage(a, notation, nom.toStdString())));
  }
}
