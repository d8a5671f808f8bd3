// The fixed controls of the window: the top band, the three settings boxes and the menu.

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <limits>

#include "journal/journal.h"
#include "ui/accessibilite.h"
#include "ui/apparence.h"
#include "ui/controles.h"
#include "ui/entrees_etendue.h"
#include "ui/form1.h"
#include "ui/liste_clic.h"

namespace {
// Two rows take 36 of the 41 pixels a list is high, so both bounds of a choice stay in view while
// scrolling.
constexpr int HauteurElementListe = 18;

// One entry per open string, named for the standard tuning until another is chosen.
TListBoxClic* CreerListe(QWidget* parent, const QString& nom, const QRect& place,
                         const std::array<TNumeroNote, NombreEntreesEtendue>& notes) {
  auto* liste = new TListBoxClic(parent);
  liste->setObjectName(nom);
  liste->setGeometry(place);
  liste->setUniformItemSizes(true);
  for (const TNumeroNote note : notes) {
    auto* element = new QListWidgetItem(EntreeEtendue(note), liste);
    element->setSizeHint(QSize(0, HauteurElementListe));
  }
  return liste;
}

// Qt hands a group's font down to children that set none, which is why the length box and its
// button set their own.
QGroupBox* CreerGroupeArial(QWidget* parent, const QString& nom, const QRect& place,
                            const QString& titre) {
  QGroupBox* groupe = CreerGroupe(parent, nom, place, titre);
  groupe->setFont(PoliceArial());
  ColorerTexte(groupe, QPalette::WindowText, clBlack);
  ColorerTexte(groupe, QPalette::Text, clBlack);
  return groupe;
}
}  // namespace

void TForm1::ConstruireBandeau() {
  // Their texts, as every text of the window, are set in Retraduire.
  Button_nouvellenote =
      CreerBouton(ZoneClient, u"Button_nouvellenote"_qs, {32, 8, 177, 41}, {}, PoliceArial(spGras));
  Button_question =
      CreerBouton(ZoneClient, u"Button_question"_qs, {256, 8, 75, 41}, {}, PoliceArial(spGras));
  Button_nouvellenote->setEnabled(false);
  Button_question->setEnabled(false);

  // Plain text on purpose: the address is not a link.
  Label2 = CreerLabel(ZoneClient, u"Label2"_qs, {448, 16, 275, 18}, u"www.velmora.example.org"_qs);
  Label2->setTextFormat(Qt::PlainText);
  Label2->setFont(PoliceArial(spGrasItalique));
  ColorerTexte(Label2, QPalette::WindowText, clPurple);
}

void TForm1::ConstruireGroupes() {
  GroupBoxNbNotes = CreerGroupeArial(ZoneClient, u"GroupBoxNbNotes"_qs, {32, 272, 201, 81}, {});
  EditLongueurSequence = new QLineEdit(GroupBoxNbNotes);
  // Named before it holds text: the text's change may already ask for the box's accessible
  // interface, which is chosen by name.
  EditLongueurSequence->setObjectName(u"EditLongueurSequence"_qs);
  EditLongueurSequence->setText(u"1"_qs);
  EditLongueurSequence->setGeometry(24, 32, 41, 28);
  EditLongueurSequence->setFont(PoliceMsSansSerif(spGras));
  EditLongueurSequence->setMaxLength(std::numeric_limits<int>::max());
  NommerParCadre(GroupBoxNbNotes, EditLongueurSequence);
  ColorerTexte(EditLongueurSequence, QPalette::Text, clBlue);
  ButtonNbNotes = CreerBouton(GroupBoxNbNotes, u"ButtonNbNotes"_qs, {102, 32, 75, 33}, {},
                              PoliceMsSansSerif(spGras));

  GroupBoxEtendue = CreerGroupeArial(ZoneClient, u"GroupBoxEtendue"_qs, {240, 272, 289, 81}, {});
  ListBoxDebut = CreerListe(GroupBoxEtendue, u"ListBoxDebut"_qs, {16, 24, 105, 41}, EtendueDebut);
  Label1 = CreerLabel(GroupBoxEtendue, u"Label1"_qs, {136, 32, 9, 18}, {});
  ListBoxFin = CreerListe(GroupBoxEtendue, u"ListBoxFin"_qs, {168, 24, 105, 41}, EtendueFin);

  // Keeps the window's font.
  GroupBoxResultatVisible =
      CreerGroupe(ZoneClient, u"GroupBoxResultatVisible"_qs, {536, 272, 217, 81}, {});
  ButtonVoir = CreerBouton(GroupBoxResultatVisible, u"ButtonVoir"_qs, {16, 32, 89, 33}, {},
                           PoliceMsSansSerif(spGras));
  ButtonEffacer = CreerBouton(GroupBoxResultatVisible, u"ButtonEffacer"_qs, {120, 32, 81, 33}, {},
                              PoliceMsSansSerif(spGras));

  GroupBoxBonneReponse =
      CreerGroupeArial(ZoneClient, u"GroupBoxBonneReponse"_qs, {32, 360, 721, 97}, {});
}

void TForm1::ConstruireMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(u"MainMenu1"_qs);
  Menu1 = MainMenu1->addMenu(QString());
  Menu1->setObjectName(u"Menu1"_qs);
  Progres1 = Menu1->addAction(QString());
  Progres1->setObjectName(u"Progres1"_qs);
  Progres1->setEnabled(journal_ != nullptr);
  Quitter1 = Menu1->addAction(QString());
  Quitter1->setObjectName(u"Quitter1"_qs);
  Option1 = MainMenu1->addMenu(QString());
  Option1->setObjectName(u"Option1"_qs);
  Notationlatine1 = Option1->addAction(QString());
  Notationlatine1->setObjectName(u"Notationlatine1"_qs);
  Notationanglosaxonne1 = Option1->addAction(QString());
  Notationanglosaxonne1->setObjectName(u"Notationanglosaxonne1"_qs);
}

// At the right of the menu bar, in the desktop's colours as the bar: out of the exercise's way,
// and found by a screen reader with the menu.
void TForm1::ConstruireAvertissement() {
  LabelProgres = new QLabel(MainMenu1);
  LabelProgres->setObjectName(u"LabelProgres"_qs);
  LabelProgres->setTextFormat(Qt::PlainText);
  LabelProgres->setContentsMargins(8, 0, 8, 0);
  LabelProgres->setVisible(false);
  MainMenu1->setCornerWidget(LabelProgres, Qt::TopRightCorner);
  if (journal_ == nullptr) return;
  connect(journal_, &TJournal::Averti, this,
          [this] { Avertir([this] { return journal_->DernierAvis(); }); });
  if (!journal_->Panne().isEmpty()) Avertir([this] { return journal_->Panne(); });
}
