// What each control does: the situations of the window and the moves between them, the
// verdicts, the result box, the range lists and the notation.

#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QLineEdit>

#include "fenetre_fixture.h"
#include "ui/liste_clic.h"

namespace {
// The values index the names in Nom, so the two lists must keep the same order.
enum TSituation { Depart, ReglagesChoisis, SequenceTiree, Reponse };
enum TAction { ValiderLongueur, ListeDebut, ListeFin, Nouvelle, Ecouter, Note };

const char* Nom(TSituation s) {
  constexpr const char* noms[] = {"Start", "Settings chosen", "Sequence drawn", "Answering"};
  return noms[s];
}
}  // namespace

// Agir works the window through real clicks and Situation reads the outcome back from the enabled
// states alone, so a test compares what the user could see and not the form's own variables.
class SituationTest : public FenetreTest {
 protected:
  void Agir(TAction action) {
    switch (action) {
      case ValiderLongueur:
        Cliquer("ButtonNbNotes");
        break;
      case ListeDebut:
        // Row 1 here and row 4 of the end list leave a valid range whichever is clicked first, so
        // neither list has to give way in the table of moves.
        CliquerElement(Trouver<QListWidget>("ListBoxDebut"), 1);
        break;
      case ListeFin:
        CliquerElement(Trouver<QListWidget>("ListBoxFin"), 4);
        break;
      case Nouvelle:
        Cliquer("Button_nouvellenote");
        break;
      case Ecouter:
        Cliquer("Button_question");
        break;
      case Note:
        Cliquer("Button20");
        break;
    }
  }

  // Reads the situation off the enabled states; a fretboard half enabled is no situation.
  std::optional<TSituation> Situation() const {
    // The first button gives the state that the rest of the fretboard must share.
    const bool manche = form->Manche.front()->isEnabled();
    for (QPushButton* b : form->Manche) {
      if (b->isEnabled() != manche) return std::nullopt;
    }
    const bool ecouter = Bouton("Button_question")->isEnabled();
    const bool nouvelle = Bouton("Button_nouvellenote")->isEnabled();
    // Four of the eight combinations of these three flags are situations. Another one, such as an
    // open fretboard with no sequence to hear, gives nullopt, which equals no expected situation
    // and so fails the comparison.
    if (!manche && !ecouter && !nouvelle) return Depart;
    if (!manche && !ecouter && nouvelle) return ReglagesChoisis;
    if (!manche && ecouter && nouvelle) return SequenceTiree;
    if (manche && ecouter && nouvelle) return Reponse;
    return std::nullopt;
  }
};

TEST_F(SituationTest, EveryActionInEverySituation) {
  // How each situation is reached from the start.
  const std::map<TSituation, std::vector<TAction>> chemin = {
      {Depart, {}},
      {ReglagesChoisis, {ValiderLongueur}},
      {SequenceTiree, {ValiderLongueur, Nouvelle}},
      {Reponse, {ValiderLongueur, Nouvelle, Ecouter}},
  };
  // One row for each pair of the four situations and six actions, 24 in all; a new control or
  // situation needs its rows here and, for a situation, its path above.
  struct Cas {
    TSituation de;
    TAction action;
    TSituation vers;  // the same situation where the control is disabled
  };
  const Cas cas[] = {
      {Depart, ValiderLongueur, ReglagesChoisis},
      {Depart, ListeDebut, ReglagesChoisis},
      {Depart, ListeFin, ReglagesChoisis},
      {Depart, Nouvelle, Depart},
      {Depart, Ecouter, Depart},
      {Depart, Note, Depart},
      {ReglagesChoisis, ValiderLongueur, ReglagesChoisis},
      {ReglagesChoisis, ListeDebut, ReglagesChoisis},
      {ReglagesChoisis, ListeFin, ReglagesChoisis},
      {ReglagesChoisis, Nouvelle, SequenceTiree},
      {ReglagesChoisis, Ecouter, ReglagesChoisis},
      {ReglagesChoisis, Note, ReglagesChoisis},
      {SequenceTiree, ValiderLongueur, ReglagesChoisis},
      {SequenceTiree, ListeDebut, ReglagesChoisis},
      {SequenceTiree, ListeFin, ReglagesChoisis},
      {SequenceTiree, Nouvelle, SequenceTiree},
      {SequenceTiree, Ecouter, Reponse},
      {SequenceTiree, Note, SequenceTiree},
      {Reponse, ValiderLongueur, ReglagesChoisis},
      {Reponse, ListeDebut, ReglagesChoisis},
      {Reponse, ListeFin, ReglagesChoisis},
      {Reponse, Nouvelle, SequenceTiree},
      {Reponse, Ecouter, Reponse},
      {Reponse, Note, Reponse},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(Nom(c.de)) + ", action " + std::to_string(c.action));
    // Each row gets a fresh window, since a verdict or range left by the row before could change
    // the outcome. The framework has already run SetUp once, hence TearDown first.
    TearDown();
    SetUp();
    for (TAction a : chemin.at(c.de)) Agir(a);
    // Checks that the path led where it should, so that a wrong move on the way is not blamed on
    // the action under test.
    ASSERT_EQ(Situation(), c.de);
    const std::size_t appelsAvant = appels.size();
    Agir(c.action);
    EXPECT_EQ(Situation(), c.vers);
    // A disabled control plays nothing.
    if (c.de == c.vers && (c.action == Note || c.action == Ecouter) && c.de != Reponse) {
      // Reponse is left out of the condition because Ecouter and Note keep that situation while
      // their controls are live and do play.
      EXPECT_EQ(appels.size(), appelsAvant);
    }
  }
}

TEST_F(FenetreTest, SettingsKeepTheVerdictsOnShowButWithdrawTheSequence) {
  Valider("3");
  Cliquer("Button_nouvellenote");
  Cliquer("Button_question");
  Cliquer("Button14");
  // A verdict reads as the position in the sequence, then O for right or N for wrong.
  ASSERT_EQ(VerdictsVisibles(), "1O");
  for (const auto& changer : std::vector<std::function<void()>>{
           [&] { Cliquer("ButtonNbNotes"); },
           [&] { CliquerElement(Trouver<QListWidget>("ListBoxDebut"), 0); },
           [&] { CliquerElement(Trouver<QListWidget>("ListBoxFin"), 5); }}) {
    Cliquer("Button_question");  // hears and reopens the fretboard
    // Each round ends with a new draw that is expected to begin with note 14 again, so this click
    // gives "1O" every time.
    Cliquer("Button14");
    changer();
    EXPECT_EQ(VerdictsVisibles(), "1O");
    EXPECT_FALSE(Bouton("Button_question")->isEnabled());
    EXPECT_FALSE(Bouton("Button14")->isEnabled());
    // The old verdicts go only at the next draw, not when the setting changes.
    Cliquer("Button_nouvellenote");
    EXPECT_EQ(VerdictsVisibles(), "");
  }
}

TEST_F(FenetreTest, ValiderWritesBackTheLengthInForce) {
  // The length stays within 1..10: "11" comes back as 10, "-3" as 1, and text that is no number as
  // 1. Leading zeros and a leading blank are accepted, and "$A" is read as hexadecimal, 10.
  const std::pair<const char*, const char*> cas[] = {{"007", "7"}, {"11", "10"}, {"abc", "1"},
                                                     {" 4", "4"},  {"$A", "10"}, {"-3", "1"}};
  for (const auto& [tape, affiche] : cas) {
    Valider(tape);
    EXPECT_EQ(Trouver<QLineEdit>("EditLongueurSequence")->text().toStdString(), affiche) << tape;
    EXPECT_EQ(std::to_string(exercice.LongueurSequence()), affiche) << tape;
  }
}

TEST_F(FenetreTest, VerdictsByPositionAndTheWrapAfterThree) {
  Valider("3");
  Cliquer("Button_nouvellenote");
  EXPECT_EQ(VerdictsVisibles(), "");
  Cliquer("Button_question");  // plays 14, 7, 29

  struct Cas {
    const char* bouton;
    TNumeroNote note;
    const char* verdicts;
  };
  // Judged against 14, 7, 29: note 8 is wrong at position 2 and 29 is right at position 3. The
  // fourth click starts over at position 1, where 14 is right again, then 7 is right and 28 is
  // wrong against 29.
  const Cas cas[] = {
      {"Button14", 14, "1O"},   {"Button8", 8, "1O 2N"},      {"Button29c", 29, "1O 2N 3O"},
      {"Button14b", 14, "1O"},  // opens a new attempt: judged at position 1 again
      {"Button7b", 7, "1O 2O"}, {"Button28", 28, "1O 2O 3N"},
  };
  for (const Cas& c : cas) {
    // Emptied before each click so that the comparison below also proves that exactly one note was
    // played.
    appels.clear();
    Cliquer(c.bouton);
    EXPECT_EQ(appels, (std::vector<TAppelJoueur>{{c.note, mlAsynchrone, false}})) << c.bouton;
    EXPECT_EQ(VerdictsVisibles(), c.verdicts) << c.bouton;
  }

  // Listening again in the middle restarts at position 1.
  Cliquer("Button_question");
  EXPECT_EQ(VerdictsVisibles(), "");
  Cliquer("Button9");
  EXPECT_EQ(VerdictsVisibles(), "1N");
}

TEST_F(FenetreTest, ButtonsOfOneNotePlayItAndAreJudgedAlike) {
  Cliquer("ButtonNbNotes");
  Cliquer("Button_nouvellenote");
  Cliquer("Button_question");  // the drawn note is 14
  // With a single note in the sequence every click completes an attempt, so the next one is judged
  // at position 1 again and the four buttons can be tried without listening in between.
  for (const char* nom : {"Button6", "Button6b", "Button14", "Button14b"}) {
    appels.clear();
    Cliquer(nom);
    const bool juste = std::string(nom).starts_with("Button14");
    EXPECT_EQ(appels.at(0).note, juste ? 14 : 6) << nom;
    EXPECT_EQ(VerdictsVisibles(), juste ? "1O" : "1N") << nom;
  }
}

TEST_F(FenetreTest, CacherVoirAlternatesAndVerdictsWaitBehindTheBox) {
  QPushButton* voir = Bouton("ButtonVoir");
  Valider("2");
  Cliquer("Button_nouvellenote");
  Cliquer("Button_question");

  Cliquer(voir);
  // The caption names what the next click will do, so "Voir" goes with a hidden box.
  EXPECT_EQ(voir->text(), u"Voir"_qs);
  EXPECT_FALSE(form->GroupBoxBonneReponse->isVisible());
  Cliquer("Button14");  // judged though not seen
  Cliquer(voir);
  EXPECT_EQ(voir->text(), u"Cacher"_qs);
  EXPECT_TRUE(form->GroupBoxBonneReponse->isVisible());
  EXPECT_TRUE(form->LabelsJustes[0]->isVisible());

  // Effacer behind a hidden box clears and leaves it hidden.
  Cliquer(voir);
  Cliquer("ButtonEffacer");
  EXPECT_EQ(voir->text(), u"Voir"_qs);
  EXPECT_FALSE(form->GroupBoxBonneReponse->isVisible());
  EXPECT_EQ(VerdictsVisibles(), "");
  // Clearing leaves the fretboard open, so the sequence can be answered again from position 1
  // without being played again.
  EXPECT_TRUE(Bouton("Button14")->isEnabled());
  Cliquer("Button14");  // the attempt restarted
  EXPECT_EQ(VerdictsVisibles(), "1O");

  // Any caption but "Voir" hides.
  voir->setText(u"voir"_qs);
  // The comparison is case-sensitive. Were "voir" taken for "Voir", this click would show the box
  // and leave "Cacher" as the caption.
  Cliquer(voir);
  EXPECT_EQ(voir->text(), u"Voir"_qs);
}

TEST_F(FenetreTest, RangeListThatWasUsedGivesWay) {
  struct Cas {
    const char* premiere;  // list clicked first, at ligneAvant
    int ligneAvant;
    const char* seconde;  // list clicked next, past the other one, at ligne
    int ligne;
    int ligneDebut, ligneFin;
    TNumeroNote noteDebut, noteFin;
  };
  // The end list runs one step ahead of the start list: row 3 is note 16 in the start list and
  // note 20 in the end list. Equal rows are thus the shortest range, and a start row past the end
  // row is brought back to it: 5 against 3 becomes 3. In the second case the end row 0 rises to
  // the start's 2, notes 11 to 16.
  const Cas cas[] = {
      // End at si2, then start at mi3: the start list comes back to sol2.
      {"ListBoxFin", 3, "ListBoxDebut", 5, 3, 3, 16, 20},
      // Start at ré2, then end at la1: the end list goes up to sol2.
      {"ListBoxDebut", 2, "ListBoxFin", 0, 2, 2, 11, 16},
  };
  for (const Cas& c : cas) {
    TearDown();
    SetUp();
    CliquerElement(Trouver<QListWidget>(c.premiere), c.ligneAvant);
    auto* seconde = Trouver<QListWidget>(c.seconde);
    CliquerElement(seconde, c.ligne);
    EXPECT_EQ(Trouver<QListWidget>("ListBoxDebut")->currentRow(), c.ligneDebut) << c.seconde;
    EXPECT_EQ(Trouver<QListWidget>("ListBoxFin")->currentRow(), c.ligneFin) << c.seconde;
    // The list clicked last is the one moved, and both cases bring it to the same note: row 3 of
    // the start list, row 2 of the end list.
    EXPECT_EQ(seconde->currentItem()->text(), u"sol2 (G2)"_qs);
    EXPECT_EQ(exercice.NoteDebut(), c.noteDebut);
    EXPECT_EQ(exercice.NoteFin(), c.noteFin);
  }
}

TEST_F(FenetreTest, ListHandlerRunsOnEveryUserSelection) {
  auto* debut = Trouver<QListWidget>("ListBoxDebut");
  QPushButton* nouvelle = Bouton("Button_nouvellenote");

  // The current row does not change here, so a handler tied only to row changes would miss this
  // click.
  CliquerElement(debut, 0);  // the item already selected
  EXPECT_TRUE(nouvelle->isEnabled());

  TearDown();
  SetUp();
  // Looked up again, since a pointer taken before the restart belongs to the earlier window.
  debut = Trouver<QListWidget>("ListBoxDebut");
  debut->setFocus();
  QTest::keyClick(debut, Qt::Key_Down);
  EXPECT_EQ(debut->currentRow(), 1);
  EXPECT_EQ(exercice.NoteDebut(), 6);
  EXPECT_TRUE(Bouton("Button_nouvellenote")->isEnabled());

  // A selection made by the program runs nothing.
  TearDown();
  SetUp();
  // Row 0 of the end list is la1, yet the bound stays at 37 below: the row moved without the
  // handler passing it on to the exercise.
  form->ListBoxFin->Selectionner(0);
  EXPECT_FALSE(Bouton("Button_nouvellenote")->isEnabled());
  EXPECT_EQ(exercice.NoteFin(), 37);
}

TEST_F(FenetreTest, NotationSwitchWhileAnsweringChangesTheCaptionsOnly) {
  Valider("3");
  Cliquer("Button_nouvellenote");
  Cliquer("Button_question");
  Cliquer("Button14");

  form->Notationanglosaxonne1->trigger();
  // Manche and BoutonsManche run in parallel, so index i is the same button in both.
  for (std::size_t i = 0; i < BoutonsManche.size(); ++i) {
    const std::string_view nom = NomNote(BoutonsManche[i].Note, ntAngloSaxonne);
    EXPECT_EQ(form->Manche[i]->text().toStdString(), nom) << BoutonsManche[i].Nom;
    EXPECT_TRUE(form->Manche[i]->isEnabled());
  }
  EXPECT_EQ(Bouton("Button12b")->text(), u"D#2"_qs);
  // The list entries carry both notations at once, so the switch leaves them as they were.
  EXPECT_EQ(Trouver<QListWidget>("ListBoxDebut")->item(2)->text(), u"ré2  (D2)"_qs);
  EXPECT_EQ(form->windowTitle(), u"Velmora 1.2.0"_qs);
  EXPECT_EQ(VerdictsVisibles(), "1O");

  // Note 7 is the second of the sequence: had the switch restarted the attempt, it would be judged
  // at position 1 and shown as "1N".
  Cliquer("Button7");  // the answer due at position 2
  EXPECT_EQ(VerdictsVisibles(), "1O 2O");

  form->Notationlatine1->trigger();
  EXPECT_EQ(Bouton("Button12b")->text(), u"ré#2"_qs);
  // Choosing the notation already in force must keep it, not toggle back to the other.
  form->Notationlatine1->trigger();
  EXPECT_EQ(Bouton("Button25c")->text(), u"mi3"_qs);
}

TEST_F(FenetreTest, KeyboardClicksTheFocusedButtonWithSpaceOrEnter) {
  // Each click flips the caption, so "Voir" and then "Cacher" shows that each key clicked exactly
  // once.
  QPushButton* voir = Bouton("ButtonVoir");
  voir->setFocus();
  QTest::keyClick(voir, Qt::Key_Space);
  EXPECT_EQ(voir->text(), u"Voir"_qs);
  QTest::keyClick(voir, Qt::Key_Return);
  EXPECT_EQ(voir->text(), u"Cacher"_qs);
}

TEST_F(FenetreTest, QuitterClosesAtOnce) {
  form->Quitter1->trigger();
  // Read straight after the trigger, with no waiting, so a confirmation or a delayed close would
  // fail here.
  EXPECT_FALSE(form->isVisible());
}

// Whatever way the user works a range list, the entry it shows is the bound in force: the handler
// ran, or nothing changed. A list never ends with no entry shown.
TEST_F(FenetreTest, EveryWayIntoARangeListRunsItsHandlerOrChangesNothing) {
  using TAction = std::function<void(TListBoxClic*)>;
  // These helpers return an action to be run later on the list of a fresh window. They capture by
  // value because their parameters are gone by then.
  const auto clic = [](Qt::MouseButton bouton, Qt::KeyboardModifiers touches, int ligne) {
    return TAction([=](TListBoxClic* liste) {
      // The entry must be in view first, or the centre of its rectangle could fall outside the
      // viewport that receives the click.
      liste->scrollToItem(liste->item(ligne));
      QTest::mouseClick(liste->viewport(), bouton, touches,
                        liste->visualItemRect(liste->item(ligne)).center());
    });
  };
  const auto touche = [](Qt::Key cle, Qt::KeyboardModifiers touches) {
    return TAction([=](TListBoxClic* liste) {
      liste->setFocus();
      QTest::keyClick(liste, cle, touches);
    });
  };
  const auto table = [](TListBoxClic* liste) {
    return QAccessible::queryAccessibleInterface(liste)->tableInterface();
  };
  // An assistive technology's action on an entry, as a screen reader offers it.
  const auto basculer = [](int ligne) {
    return TAction([=](TListBoxClic* liste) {
      QAccessibleInterface* entree = QAccessible::queryAccessibleInterface(liste)->child(ligne);
      ASSERT_NE(entree, nullptr);
      ASSERT_NE(entree->actionInterface(), nullptr);
      entree->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    });
  };
  // The handler is seen through Button_nouvellenote, which is disabled at the start and enabled
  // once a range is chosen. Where gestionnaireLance is false the entry must stay at 0, so the list
  // and the exercise still agree.
  struct Cas {
    const char* facon;
    TAction agir;
    int ligne;  // the entry shown afterwards; the start list shows entry 0 before
    bool gestionnaireLance;
  };
  // Ctrl+click, Ctrl+Space, the toggle action and unselectRow could each take the selection off
  // the entry shown; those rows check that it stays selected.
  const Cas cas[] = {
      {"right click", clic(Qt::RightButton, {}, 2), 2, true},
      {"middle click", clic(Qt::MiddleButton, {}, 3), 3, true},
      {"Ctrl+click on the entry shown", clic(Qt::LeftButton, Qt::ControlModifier, 0), 0, true},
      {"Ctrl+click on another entry", clic(Qt::LeftButton, Qt::ControlModifier, 4), 4, true},
      {"Ctrl+Space on the entry shown", touche(Qt::Key_Space, Qt::ControlModifier), 0, false},
      {"Down", touche(Qt::Key_Down, {}), 1, true},
      {"End", touche(Qt::Key_End, {}), 5, true},
      {"accessible action on an entry", basculer(3), 3, true},
      {"accessible action on the entry shown", basculer(0), 0, false},
      {"accessible row selection", [&](TListBoxClic* l) { table(l)->selectRow(2); }, 2, true},
      {"accessible row unselection", [&](TListBoxClic* l) { table(l)->unselectRow(0); }, 0, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.facon);
    TearDown();
    SetUp();
    TListBoxClic* debut = form->ListBoxDebut;
    c.agir(debut);
    // Qt keeps the selection and the current row apart, so both are checked: a list could have a
    // current row and yet show nothing selected.
    const QList<QListWidgetItem*> choisis = debut->selectedItems();
    ASSERT_EQ(choisis.size(), 1);
    EXPECT_EQ(debut->row(choisis.front()), c.ligne);
    EXPECT_EQ(debut->currentRow(), c.ligne);
    // Compares the row shown with the bound the exercise really uses, whether or not the handler
    // ran.
    EXPECT_EQ(exercice.NoteDebut(), EtendueDebut[static_cast<std::size_t>(c.ligne)]);
    EXPECT_EQ(Bouton("Button_nouvellenote")->isEnabled(), c.gestionnaireLance);
  }
}

// Found trying the window: a right-click while answering chose a start the draw ignored.
TEST_F(FenetreTest, RightClickedStartIsTheRangeOfTheNextDraw) {
  Valider("10");
  Cliquer("Button_nouvellenote");
  Cliquer("Button_question");
  auto* debut = form->ListBoxDebut;
  // Row 5 is mi3, note 25, the highest start on offer, which leaves 25 to 37 for the draw.
  debut->scrollToItem(debut->item(5));
  QTest::mouseClick(debut->viewport(), Qt::RightButton, {},
                    debut->visualItemRect(debut->item(5)).center());
  ASSERT_EQ(debut->currentItem()->text(), u"mi3  (E3)"_qs);
  Cliquer("Button_nouvellenote");
  // Drops the notes played for the first sequence, drawn over the old range, so that only the ten
  // of the new one are checked.
  appels.clear();
  Cliquer("Button_question");
  ASSERT_EQ(appels.size(), 10u);
  // A uniform draw over notes 1 to 37 would put all ten in this range by luck about 3 times in
  // 100,000, (13/37)^10, so an ignored start would show.
  for (const TAppelJoueur& appel : appels) {
    EXPECT_GE(appel.note, 25);
    EXPECT_LE(appel.note, 37);
  }
}
