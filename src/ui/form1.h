#pragma once
// The one main window: every control of the exercise and its 47 click handlers.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <future>

#include "ecoute/ecoute_guitare.h"
#include "exercise/exercice.h"
#include "journal/entree_journal.h"
#include "music/accordage.h"
#include "sound/diagnostic_son.h"
#include "sound/joueur_notes.h"
#include "ui/dialogue_entree_micro.h"
#include "ui/langue.h"
#include "ui/vue_progres.h"

class QAction;
class QActionGroup;
class TJournal;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;
class QScrollArea;
class TAnnonce;
class TJaugeNiveau;
class TListBoxClic;
class TNavigationManche;

// Calls X(n) for every note number; declares and addresses the note handlers without
// writing each of them out.
// The list is laid out by hand: clang-format reflows it differently on each pass.
// clang-format off
#define VELMORA_POUR_CHAQUE_NOTE(X)                                                            \
  X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) \
  X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31) X(32)    \
  X(33) X(34) X(35) X(36) X(37)
// clang-format on

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // The exercise and the player outlive the window; the player is called on this thread only,
  // handed what keeps the window painted while a synchronous note plays. The program passes
  // the player loaded once the window is up (TJoueurDiffere), tests a recorder. The journal,
  // when there is one, keeps every answer judged and outlives the window too.
  TForm1(TExercice& exercice, TJoueurNotes& joueur, TJournal* journal = nullptr);
  ~TForm1() override;

  // The controls, each also findable by its objectName.
  QScrollArea* ZoneDefilement;  // keeps the designed layout whole in a smaller window
  QWidget* ZoneClient;          // the designed client area, 753 x 457
  QPushButton* Button_nouvellenote;
  QPushButton* Button_question;
  QLabel* Label2;
  QGroupBox* GroupBoxNbNotes;
  QLineEdit* EditLongueurSequence;
  QPushButton* ButtonNbNotes;
  QGroupBox* GroupBoxEtendue;
  TListBoxClic* ListBoxDebut;
  QLabel* Label1;
  TListBoxClic* ListBoxFin;
  QGroupBox* GroupBoxResultatVisible;
  QPushButton* ButtonVoir;
  QPushButton* ButtonEffacer;
  QGroupBox* GroupBoxBonneReponse;
  QMenuBar* MainMenu1;
  QMenu* Menu1;
  QAction* Progres1;
  QAction* Quitter1;
  QMenu* Option1;
  QAction* Notationlatine1;
  QAction* Notationanglosaxonne1;
  QAction* Repondreguitare1;     // checkable: notes played on the guitar answer too
  QAction* Manchedegaucher1;     // checked: the fretboard drawn for a left-handed player
  QAction* Entreemicro1;         // the input the guitar is heard from
  QAction* Ciblernotesfaibles1;  // checked: the draw aims at the notes the player misses
  QMenu* Accordage1 = nullptr;   // the tuning the neck is played in
  // Radio entries, one per named tuning in AccordagesNommes' order, then "Personnalisé…".
  std::array<QAction*, AccordagesNommes.size()> AccordagesNommes1{};
  QAction* Personnalise1;
  QMenu* Langue1 = nullptr;  // the language the window speaks
  // "Français", then "English".
  std::array<QAction*, 2> Langues1{};
  QLabel* IndicateurMicro;    // whether the guitar is heard, and the last note with its cents
  TJaugeNiveau* NiveauMicro;  // the input level
  TAnnonce* AnnonceVerdict;   // tells a screen reader each verdict
  QLabel* LabelProgres;       // beside the menu: why progress is not kept, once it is not
  TVueProgres* FenetreProgres = nullptr;  // made on first use

  // In the order of BoutonsManche.
  std::array<QPushButton*, NombreBoutonsManche> Manche{};
  // Label9 to Label21: the number of fret f at index f.
  std::array<QLabel*, NombreFrettes> NumerosFrettes{};
  // LabelNotekO and LabelNotekN at index k - 1.
  std::array<QLabel*, LongueurSequenceMax> LabelsJustes{};
  std::array<QLabel*, LongueurSequenceMax> LabelsFaux{};

  // Click handlers. Every button of note n calls Button<n>Click.
#define VELMORA_DECLARER_CLIC_NOTE(n) \
  void Button##n##Click() {           \
    BoutonNoteClick(n);               \
  }
  VELMORA_POUR_CHAQUE_NOTE(VELMORA_DECLARER_CLIC_NOTE)
#undef VELMORA_DECLARER_CLIC_NOTE

  void Button_questionClick();
  void Button_nouvellenoteClick();
  void ButtonNbNotesClick();
  void ListBoxDebutClick();
  void ListBoxFinClick();
  void ButtonVoirClick();
  void ButtonEffacerClick();
  void Progres1Click();
  void Quitter1Click();
  void Notationlatine1Click();
  void Notationanglosaxonne1Click();
  void Repondreguitare1Click();
  void Manchedegaucher1Click();
  void Entreemicro1Click();
  void OuvrirDialogueEntree(std::vector<TEntreeMicro> entrees);
  void Ciblernotesfaibles1Click();
  void Personnalise1Click();

  // The tuning the neck is played in: its buttons, the range lists and the guitar answers follow.
  const TAccordage& Accordage() const {
    return accordage_;
  }

  // Where the guitar is heard from and its notes found; without a call, from no device at all.
  // Both outlive the window. `nouvelle` gives another capture of the same kind for the input
  // dialog's meter.
  void BrancherMicro(TSourceMicro& source, TFabriqueDetecteur& detecteurs,
                     TDialogueEntreeMicro::TNouvelleSource nouvelle = {});
  // What makes the "Progrès" window; without a call, the program's module.
  void BrancherProgres(TFabriqueProgres fabrique) {
    fabriqueProgres_ = std::move(fabrique);
  }

  void ActiverManche(bool actif);
  void CacherResultats();

  // A note could not be heard, for this reason: said once a cause, in one sentence beside the
  // menu and to a screen reader; the exercise goes on.
  void SignalerSilence(TCauseSilence cause);

 protected:
  bool event(QEvent* evenement) override;
  void changeEvent(QEvent* evenement) override;

  // `finir` runs last inside this constructor, once the controls are built: what it throws
  // leaves the window as unconstructed as a failure while building them would. A test makes
  // start-up fail that way.
  TForm1(TExercice& exercice, TJoueurNotes& joueur, TJournal* journal,
         const std::function<void()>& finir);

 private:
  void Placer();
  void ConstruireBandeau();
  void ConstruireGroupes();
  void ConstruireManche();
  void ConstruireNumeros();
  void ConstruireResultats();
  void ConstruireMenu();
  void ConstruireAvertissement();
  void ConstruireGuitare();
  void ConstruireEntreeMicro();
  void ConstruireCibler();
  void FixerPoidsTirage();
  QString SignalerEcoute();
  void AppliquerGuitare();
  void EcouterGuitare();
  void AfficherEcoute();
  void Juger(TNumeroNote note, TManiere maniere);
  void OrdonnerTabulation();
  void Retraduire();
  void RelierGestionnaires();
  void AfficherNotation(TNotation notation);
  void ConstruireMancheGaucher();
  void DisposerManche(bool gaucher);
  TNotation NotationAffichee() const;
  void BoutonNoteClick(TNumeroNote note);
  void AppliquerEtendue(TListBoxClic* liste, int (TExercice::*choisir)(int, int));
  void RetirerSequence();
  void Avertir(std::function<QString()> phrase);
  void AfficherAvertissement();
  bool Executer(void (TForm1::*gestionnaire)());
  bool Executer(const std::function<void()>& action);
  bool ExecuterToujours(const std::function<void()>& action);
  QAction* AjouterEntreeRadio(QMenu* menu, QActionGroup* groupe, const QString& texte,
                              const QString& nom, std::function<void()> action,
                              void (TForm1::*marquer)());
  // Option › Accordage (form1_accordage.cpp).
  void ConstruireAccordage();
  void AccordageNommeClick(std::size_t index);
  void ChoisirAccordage(const TAccordage& accordage);
  void AppliquerAccordage(const TAccordage& accordage);
  void MarquerAccordage();
  void NommerAccordages(TNotation notation);
  // Option › Langue (form1_langue.cpp).
  void InstallerLangueChoisie();
  void ConstruireLangue();
  void ChoisirLangue(TLangue langue);
  void MarquerLangue();

  TExercice& exercice_;
  TAccordage accordage_ = AccordageStandard;
  TLangue langue_ = TLangue::Francais;
  TLangue langueAffichee_ = TLangue::Francais;  // the texts were last set in this one
  TJoueurNotes& joueur_;
  TNavigationManche* navigation_ = nullptr;
  TSourceAbsente sourceAbsente_;
  TDetecteurEnAttente detecteurEnAttente_;
  TSourceMicro* source_ = &sourceAbsente_;
  TDialogueEntreeMicro::TNouvelleSource nouvelleSource_;
  std::unique_ptr<TEcouteGuitare> ecoute_;
  TEtatEcoute etatSignale_ = TEtatEcoute::Eteinte;  // told to velmora.micro last
  bool basculeADire_ = false;                       // the switch was just turned
  bool tirageUniformeDit_ = false;  // weights asked for and none to be had, said once
  QTimer* minuterieEcoute_ = nullptr;
  QPointer<TDialogueEntreeMicro> dialogueEntree_;  // the last one opened
  // The server's inputs, asked for off the window's thread, and looked at until they come.
  std::future<std::vector<TEntreeMicro>> entreesDemandees_;
  QTimer* minuterieEntrees_ = nullptr;
  TJournal* journal_;
  TFabriqueProgres fabriqueProgres_ = FenetreProgresModule;
  std::int64_t sequenceTiree_ = 0;          // when the sequence answered was drawn, which names it
  bool enReponse_ = false;                  // an answer is being kept
  QString avertissement_;                   // a warning that answer brought, said with its verdict
  std::function<QString()> phraseAvertie_;  // what the bar says, in the language in force
  bool placementFini_ = false;  // first activated: from then on the user places the window
};

// The program's main window, set while it exists.
extern TForm1* Form1;
