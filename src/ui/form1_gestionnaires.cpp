// What each control does when the user works it. The exercise rules live in TExercice; these
// handlers only pass the controls' values to it, play notes and switch controls.

#include <QAction>
#include <QActionGroup>
#include <QDateTime>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>

#include "journal/diagnostic_journal.h"
#include "journal/journal.h"
#include "ui/accessibilite.h"
#include "ui/application.h"
#include "ui/form1.h"
#include "ui/lecture_protegee.h"
#include "ui/liste_clic.h"
#include "ui/parametres.h"

namespace {
using TGestionnaire = void (TForm1::*)();

#define VELMORA_ADRESSE_CLIC_NOTE(n) &TForm1::Button##n##Click,
// The handler of note n at index n - 1.
constexpr TGestionnaire GestionnairesNotes[] = {
    VELMORA_POUR_CHAQUE_NOTE(VELMORA_ADRESSE_CLIC_NOTE)};
#undef VELMORA_ADRESSE_CLIC_NOTE
static_assert(std::size(GestionnairesNotes) == NombreNotes);

// The player does not say when a background note ends: the longest of the notes it plays.
constexpr auto DureeNoteJouee = std::chrono::milliseconds(1800);
}  // namespace

void TForm1::RelierGestionnaires() {
  const auto relier = [this](auto* emetteur, auto signal, TGestionnaire gestionnaire) {
    connect(emetteur, signal, this, [this, gestionnaire] { Executer(gestionnaire); });
  };
  // A button stands for the note its position sounds in the tuning chosen: in standard tuning
  // its note's handler, as every button of that note; the notes only other tunings reach have
  // none of their own.
  for (std::size_t i = 0; i < BoutonsManche.size(); ++i) {
    const TBoutonManche& b = BoutonsManche[i];
    connect(Manche[i], &QPushButton::clicked, this, [this, &b] {
      const TNumeroNote note = accordage_.NoteEnPosition(b.Corde, b.Frette);
      if (note >= NotePlusGrave && note <= NotePlusAigue) {
        Executer(GestionnairesNotes[static_cast<std::size_t>(note - NotePlusGrave)]);
      } else {
        Executer([this, note] { BoutonNoteClick(note); });
      }
    });
  }
  relier(Button_question, &QPushButton::clicked, &TForm1::Button_questionClick);
  relier(Button_nouvellenote, &QPushButton::clicked, &TForm1::Button_nouvellenoteClick);
  relier(ButtonNbNotes, &QPushButton::clicked, &TForm1::ButtonNbNotesClick);
  // A change the handler may not see, during a playback, is taken back.
  const auto relierListe = [this](TListBoxClic* liste, TGestionnaire gestionnaire) {
    connect(liste, &TListBoxClic::Clic, this, [this, liste, gestionnaire] {
      if (!Executer(gestionnaire)) liste->Refuser();
    });
  };
  relierListe(ListBoxDebut, &TForm1::ListBoxDebutClick);
  relierListe(ListBoxFin, &TForm1::ListBoxFinClick);
  relier(ButtonVoir, &QPushButton::clicked, &TForm1::ButtonVoirClick);
  relier(ButtonEffacer, &QPushButton::clicked, &TForm1::ButtonEffacerClick);
  relier(Progres1, &QAction::triggered, &TForm1::Progres1Click);
  relier(Quitter1, &QAction::triggered, &TForm1::Quitter1Click);
  relier(Notationlatine1, &QAction::triggered, &TForm1::Notationlatine1Click);
  relier(Notationanglosaxonne1, &QAction::triggered, &TForm1::Notationanglosaxonne1Click);
  relier(Entreemicro1, &QAction::triggered, &TForm1::Entreemicro1Click);
  // A check mark has moved before its handler runs: refused, it goes back.
  const auto relierCoche = [this](QAction* entree, TGestionnaire gestionnaire) {
    connect(entree, &QAction::triggered, this, [this, entree, gestionnaire](bool coche) {
      if (!Executer(gestionnaire)) entree->setChecked(!coche);
    });
  };
  relierCoche(Repondreguitare1, &TForm1::Repondreguitare1Click);
  relierCoche(Manchedegaucher1, &TForm1::Manchedegaucher1Click);
  relierCoche(Ciblernotesfaibles1, &TForm1::Ciblernotesfaibles1Click);
}

// Every handler starts here. While a sequence plays none runs, whatever brought it: the input
// the playback guard drops never gets this far, but an accessibility action or a click timed
// before the playback would. Quitter alone goes through: its close request is held back by the
// guard until the last note.
//
// Qt is built without exceptions and must not be unwound through: an exception stops at the
// handler that let it out, is shown, and the event loop carries on. Returns whether it ran.
bool TForm1::Executer(void (TForm1::*gestionnaire)()) {
  if (gestionnaire == &TForm1::Quitter1Click) return ExecuterToujours([this] { Quitter1Click(); });
  return Executer([this, gestionnaire] { (this->*gestionnaire)(); });
}

bool TForm1::Executer(const std::function<void()>& action) {
  if (TLectureProtegee::EnCours()) return false;
  return ExecuterToujours(action);
}

// One entry of a menu's radio group: it runs as a handler, and when refused, `marquer` puts the
// check marks back on what is in force.
QAction* TForm1::AjouterEntreeRadio(QMenu* menu, QActionGroup* groupe, const QString& texte,
                                    const QString& nom, std::function<void()> action,
                                    void (TForm1::*marquer)()) {
  QAction* entree = menu->addAction(texte);
  entree->setObjectName(nom);
  entree->setCheckable(true);
  groupe->addAction(entree);
  connect(entree, &QAction::triggered, this, [this, action = std::move(action), marquer] {
    if (!Executer(action)) (this->*marquer)();
  });
  return entree;
}

bool TForm1::ExecuterToujours(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& erreur) {
    AfficherErreurGestionnaire(erreur);
  }
  return true;
}

void TForm1::ActiverManche(bool actif) {
  for (QPushButton* bouton : Manche) bouton->setEnabled(actif);
}

void TForm1::CacherResultats() {
  for (QLabel* label : LabelsJustes) label->setVisible(false);
  for (QLabel* label : LabelsFaux) label->setVisible(false);
}

// The note sounds on while its verdict is shown; the guitar is not heard meanwhile.
void TForm1::BoutonNoteClick(TNumeroNote note) {
  ecoute_->SuspendrePendant(DureeNoteJouee);
  joueur_.JouerNote(note, mlAsynchrone, {});
  Juger(note, mnClic);
}

// A clicked or a played answer: judged, shown and announced alike. The answer is kept before
// the verdict is painted: one on screen is in the journal.
void TForm1::Juger(TNumeroNote note, TManiere maniere) {
  const TReponse reponse = exercice_.Repondre(note);
  if (journal_ != nullptr) {
    const QScopedValueRollback enReponse(enReponse_, true);
    journal_->Enregistrer({.Instant = QDateTime::currentMSecsSinceEpoch(),
                           .Sequence = sequenceTiree_,
                           .Rang = reponse.Rang,
                           .NoteAttendue = exercice_.Sequence(reponse.Rang),
                           .NoteDonnee = note,
                           .Juste = reponse.Juste,
                           .Maniere = maniere,
                           .Longueur = exercice_.LongueurSequence(),
                           .NoteDebut = exercice_.NoteDebut(),
                           .NoteFin = exercice_.NoteFin()});
  }
  if (reponse.NouvelleTentative) CacherResultats();
  const auto index = static_cast<std::size_t>(reponse.Rang - 1);
  LabelsJustes[index]->setVisible(reponse.Juste);
  LabelsFaux[index]->setVisible(!reponse.Juste);
  // Said even behind a hidden result box, and the focus stays on the fretboard.
  // A warning the answer brought is said with it: a second announcement would cut the first.
  QString annonce = u"%1, %2"_qs.arg(reponse.Juste ? tr("juste") : tr("faux")).arg(reponse.Rang);
  if (!avertissement_.isEmpty()) annonce += u". "_qs + std::exchange(avertissement_, {});
  AnnonceVerdict->Annoncer(annonce);
}

void TForm1::Button_questionClick() {
  const std::vector<TNumeroNote> notes = exercice_.Ecouter();
  CacherResultats();
  ActiverManche(false);
  {
    TLectureProtegee lecture(this);
    ecoute_->Suspendre();
    // A close asked for meanwhile halts the note and the sequence: the program ends at once
    // rather than after the last note.
    const auto patienter = [&] {
      TLectureProtegee::Patienter();
      if (lecture.FermetureDemandee()) joueur_.Arreter();
    };
    for (const TNumeroNote note : notes) {
      if (lecture.FermetureDemandee()) break;
      joueur_.JouerNote(note, mlSynchrone, patienter);
    }
    ecoute_->Reprendre();
  }
  ActiverManche(true);
}

// The new sequence is not played: the fretboard opens only once it has been heard.
void TForm1::Button_nouvellenoteClick() {
  FixerPoidsTirage();
  exercice_.NouvelleSequence();
  sequenceTiree_ = QDateTime::currentMSecsSinceEpoch();
  Button_question->setEnabled(true);
  ActiverManche(false);
  CacherResultats();
}

// Even an unchanged length withdraws the sequence drawn before, until a new one is drawn.
void TForm1::ButtonNbNotesClick() {
  const int longueur = exercice_.ValiderLongueur(EditLongueurSequence->text().toStdString());
  EditLongueurSequence->setText(QString::number(longueur));
  RetirerSequence();
}

void TForm1::ListBoxDebutClick() {
  AppliquerEtendue(ListBoxDebut, &TExercice::ChoisirDebut);
}

void TForm1::ListBoxFinClick() {
  AppliquerEtendue(ListBoxFin, &TExercice::ChoisirFin);
}

// The list just used is the one that gives way when the two bounds cross; the other list is
// left alone.
void TForm1::AppliquerEtendue(TListBoxClic* liste, int (TExercice::*choisir)(int, int)) {
  const int index = (exercice_.*choisir)(ListBoxDebut->currentRow(), ListBoxFin->currentRow());
  if (index != liste->currentRow()) liste->Selectionner(index);
  RetirerSequence();
}

// A new length or range: a sequence must be drawn again before anything is heard or answered.
void TForm1::RetirerSequence() {
  Button_nouvellenote->setEnabled(true);
  Button_question->setEnabled(false);
  ActiverManche(false);
}

// The caption records whether the result box is shown.
void TForm1::ButtonVoirClick() {
  const bool voir = ButtonVoir->text() == tr("Voir");
  GroupBoxBonneReponse->setVisible(voir);
  ButtonVoir->setText(voir ? tr("Cacher") : tr("Voir"));
}

void TForm1::ButtonEffacerClick() {
  exercice_.Effacer();
  CacherResultats();
}

// One picture window, read afresh from the journal each time it is asked for.
void TForm1::Progres1Click() {
  if (journal_ == nullptr) return;
  if (FenetreProgres == nullptr) {
    std::string erreur;
    FenetreProgres = fabriqueProgres_(*journal_, this, erreur);
    if (FenetreProgres == nullptr) {
      // Said once: the entry is greyed out, the exercise goes on.
      qCWarning(CategorieJournal).noquote()
          << u"the Progrès window cannot be loaded: "_qs + QString::fromStdString(erreur);
      Progres1->setEnabled(false);
      Avertir([] { return tr("Progrès indisponible : le programme est incomplet."); });
      return;
    }
  }
  FenetreProgres->Orienter(Manchedegaucher1->isChecked());
  FenetreProgres->Accorder(accordage_);
  FenetreProgres->Actualiser(NotationAffichee());
  QDialog* fenetre = FenetreProgres->Fenetre();
  fenetre->show();
  fenetre->raise();
  fenetre->activateWindow();
}

void TForm1::SignalerSilence(TCauseSilence cause) {
  const auto raison = [cause] {
    switch (cause) {
      case TCauseSilence::PeripheriqueAbsent:
        return tr("aucun serveur de son ne répond.");
      case TCauseSilence::ModuleAbsent:
        return tr("le programme est incomplet.");
      case TCauseSilence::FichierAbsent:
        return tr("une note est introuvable.");
      case TCauseSilence::FichierRefuse:
        return tr("une note est illisible.");
    }
    return QString();
  };
  Avertir([raison] { return tr("Aucun son : ") + raison(); });
}

// Said once: on the bar for whoever looks, and to a screen reader as it happens. Kept as what
// makes it, so that the bar says it again in another language.
void TForm1::Avertir(std::function<QString()> phrase) {
  phraseAvertie_ = std::move(phrase);
  AfficherAvertissement();
  const QString dite = LabelProgres->text();
  if (enReponse_) {
    avertissement_ = dite;
  } else {
    AnnonceVerdict->Annoncer(dite);
  }
}

void TForm1::AfficherAvertissement() {
  if (!phraseAvertie_) return;
  const QString phrase = phraseAvertie_();
  LabelProgres->setText(phrase);
  LabelProgres->setAccessibleName(phrase);
  LabelProgres->setVisible(true);
}

void TForm1::Quitter1Click() {
  close();
}

void TForm1::Notationlatine1Click() {
  AfficherNotation(ntLatine);
}

void TForm1::Notationanglosaxonne1Click() {
  AfficherNotation(ntAngloSaxonne);
}

// The check mark is the record of the neck drawn; the next run starts with it.
void TForm1::Manchedegaucher1Click() {
  const bool gaucher = Manchedegaucher1->isChecked();
  DisposerManche(gaucher);
  TParametres().setValue(CleMancheGaucher, gaucher);
}
