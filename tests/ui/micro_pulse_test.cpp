// Answering on the guitar through a real sound server: the window listens to a private
// PulseAudio server's input while the real player plays into its null sink, as a microphone
// hears the speakers. Inputs go and come back, the server restarts, the input dialog lists and
// keeps the user's choice, and sound without a note answers nothing.

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <cmath>
#include <fstream>
#include <iostream>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>

#include "conditions_ecoute.h"
#include "dossier_lecture.h"
#include "enregistrements_guitare.h"
#include "fenetre_fixture.h"
#include "guitare_fluidsynth.h"
#include "jeux_varies.h"
#include "serveur_pulse.h"
#include "sound/jouer_note.h"
#include "sound/source_pulse.h"
#include "ui/dialogue_entree_micro.h"
#include "ui/jauge_niveau.h"
#include "voix_variees.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
// Whether the input dialog is up: the last one stays, closed, until the next is opened.
bool Ouvert(const TDialogueEntreeMicro* dialogue) {
  return dialogue != nullptr && dialogue->isVisible();
}

constexpr int Frequence = 44100;

const TAtelierGuitare& Atelier() {
  static const TAtelierGuitare atelier(VELMORA_DOSSIER_SONS);
  return atelier;
}

class MicroPulseTest : public FenetreTest {
 protected:
  void SetUp() override {
    dossier_.emplace("micro_pulse");
    for (const auto& fichier : fs::directory_iterator(VELMORA_DOSSIER_SONS))
      fs::copy_file(fichier.path(), fichier.path().filename());
    serveur_.emplace();
    FenetreTest::SetUp();
    ASSERT_TRUE(Atelier().Complet());
    pendantLecture = &JouerNote;
    if (!serveur_->Demarrer()) SAUTER_SANS_SERVEUR("private sound server: " + serveur_->Erreur());
    Brancher();
  }
  void TearDown() override {
    // A test that stopped while the server was frozen leaves it woken for the rest to close.
    if (serveur_) serveur_->Figer(false);
    FenetreTest::TearDown();
    source_.reset();
    dossier_.reset();  // closes the output before its server goes
    serveur_.reset();
  }

  // The program's own capture, as main() gives it, to the window now shown.
  void Brancher() {
    if (source_ == nullptr) source_ = CreerSourcePulse();
    form->BrancherMicro(*source_, DetecteurLie(), [] { return CreerSourcePulse(); });
  }

  // A new window, as at the program's next start.
  void Redemarrer() {
    form = std::make_unique<TForm1>(exercice, joueur);
    form->show();
    source_.reset();
    Brancher();
  }

  // Plays `son` into the null sink, where the window's input hears it (or into another output),
  // and waits until it has been heard and half a second more.
  void Jouer(const std::vector<float>& son,
             const std::string& sortie = std::string(TServeurPulse::NomSortie)) {
    const fs::path fichier = dossier_->Chemin() / "joue.raw";
    std::ofstream(fichier, std::ios::binary)
        .write(reinterpret_cast<const char*>(son.data()),
               static_cast<std::streamsize>(son.size() * sizeof(float)));
    TProcessus pacat;
    ASSERT_TRUE(pacat.Lancer(
        {.Arguments = {"pacat", "--playback", "--raw", "--format=float32le", "--rate=44100",
                       "--channels=1", "--device=" + sortie, fichier.string()}}))
        << pacat.Erreur();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pacat.EnCours(); }, 30000));
    EXPECT_EQ(pacat.Arreter(), 0);
    QTest::qWait(500);
  }

  // Three notes drawn at clock 0 (14, 7, 29) and heard through the sink: the fretboard waits.
  void Repondre() {
    Valider("3");
    Cliquer("Button_nouvellenote");
    Cliquer("Button_question");
    ASSERT_TRUE(form->Manche.front()->isEnabled());
  }

  // Listening, and past the guard that follows the program's own sound.
  bool Ecoute() {
    const bool ecoute = Indique(u"Écoute"_qs);
    QTest::qWait(300);
    return ecoute;
  }

  bool Indique(const QString& etat, int delaiMs = 10000) {
    return QTest::qWaitFor([&] { return Indicateur().startsWith(etat); }, delaiMs);
  }
  QString Indicateur() const { return form->IndicateurMicro->text(); }

  // A source that carries what the sink plays but is not its monitor: a microphone as the
  // server lists it. Returns the module's index.
  std::string AjouterMicro(const std::string& nom, const std::string& description) {
    std::string index =
        serveur_->Pactl({"load-module", "module-remap-source", "source_name=" + nom,
                         "master=" + std::string(TServeurPulse::NomSortie) + ".monitor",
                         "source_properties='device.description=\"" + description + "\"'"});
    while (!index.empty() && std::isspace(static_cast<unsigned char>(index.back())))
      index.pop_back();
    EXPECT_FALSE(index.empty()) << "cannot load a source named " << nom;
    return index;
  }

  // The default input made a null sink's monitor at `frequence` Hz: the capture opens at
  // `ouverte` Hz, and the three notes drawn, played into that sink, answer each once, green.
  void EntendreEntreeA(const std::string& sortie, int frequence, int ouverte) {
    ASSERT_FALSE(serveur_
                     ->Pactl({"load-module", "module-null-sink", "sink_name=" + sortie,
                              "rate=" + std::to_string(frequence), "channels=1"})
                     .empty());
    serveur_->Pactl({"set-default-source", sortie + ".monitor"});
    form->Repondreguitare1->trigger();
    Repondre();
    ASSERT_TRUE(Ecoute()) << Indicateur().toStdString();
    EXPECT_EQ(source_->Frequence(), ouverte);
    std::string attendus;
    for (int k = 1; k <= 3; ++k) {
      Jouer(Atelier().Note(exercice.Sequence(k)), sortie);
      attendus += (k > 1 ? " " : "") + std::to_string(k) + "O";
      ASSERT_EQ(VerdictsVisibles(), attendus) << "note " << exercice.Sequence(k);
    }
  }

  TDialogueEntreeMicro* OuvrirDialogue() {
    form->Entreemicro1->trigger();
    TDialogueEntreeMicro* dialogue = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] {
      dialogue = form->findChild<TDialogueEntreeMicro*>();
      return Ouvert(dialogue);
    }));
    return dialogue;
  }

  std::optional<TDossierLecture> dossier_;
  std::optional<TServeurPulse> serveur_;
  std::unique_ptr<TSourceMicro> source_;
};

std::vector<float> Decaler(std::vector<float> son, double secondes) {
  son.insert(son.begin(), static_cast<std::size_t>(secondes * Frequence), 0.0f);
  return son;
}
}  // namespace

// Switched on from the keyboard. The sequence the program plays reaches the input and is never
// an answer; notes played into the sink answer it, right ones green and a wrong one red, and a
// phrase let ring gives one verdict a note.
TEST_F(MicroPulseTest, NotesHeardFromTheDefaultInputAnswer) {
  QTest::keyClick(form.get(), Qt::Key_O, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->Option1->isVisible(); }));
  QTest::keyClick(form->Option1, Qt::Key_R);
  ASSERT_TRUE(form->Repondreguitare1->isChecked());
  ASSERT_TRUE(Indique(u"En pause"_qs)) << Indicateur().toStdString();

  Repondre();
  QTest::qWait(1000);
  EXPECT_EQ(VerdictsVisibles(), "");
  ASSERT_TRUE(Ecoute()) << Indicateur().toStdString();
  // A clicked answer sounds its note through the sink: one verdict, not a second from the input.
  Cliquer("Button14");
  QTest::qWait(2500);
  EXPECT_EQ(VerdictsVisibles(), "1O");
  ASSERT_TRUE(Ecoute());
  Jouer(Atelier().Note(8));
  EXPECT_EQ(VerdictsVisibles(), "1O 2N");

  Jouer(Atelier().Note(29));
  EXPECT_EQ(VerdictsVisibles(), "1O 2N 3O");

  // A new sequence, played as a phrase: each note struck 300 ms after the last while it rings.
  Cliquer("Button_nouvellenote");
  Cliquer("Button_question");
  ASSERT_EQ(VerdictsVisibles(), "");
  ASSERT_TRUE(Ecoute());
  std::vector<float> phrase;
  for (int k = 1; k <= 3; ++k) {
    Ajouter(phrase, Atelier().Note(exercice.Sequence(k)),
            static_cast<std::size_t>(0.3 * (k - 1) * Frequence));
  }
  Jouer(phrase);
  const std::string verdicts = VerdictsVisibles();
  EXPECT_EQ(verdicts.size(), std::string("1O 2O 3O").size()) << verdicts;
}

// With no input chosen, listening follows the desktop's default input when it changes: the input
// made the default is heard without being chosen in the dialog.
TEST_F(MicroPulseTest, ListeningFollowsTheDesktopsDefaultInput) {
  ASSERT_FALSE(serveur_->Pactl({"load-module", "module-null-sink", "sink_name=autre"}).empty());
  serveur_->Pactl({"set-default-source", "autre.monitor"});
  form->Repondreguitare1->trigger();
  Repondre();
  ASSERT_TRUE(Ecoute()) << Indicateur().toStdString();
  // Played where the program's output goes: not what the default input hears yet.
  Jouer(Atelier().Note(14));
  EXPECT_EQ(VerdictsVisibles(), "");
  serveur_->Pactl({"set-default-source", std::string(TServeurPulse::NomSortie) + ".monitor"});
  // The input given up and the new default opened, within the search's period.
  QTest::qWait(500);
  ASSERT_TRUE(Indique(u"Écoute"_qs, 10000)) << Indicateur().toStdString();
  QTest::qWait(300);
  Jouer(Atelier().Note(14));
  EXPECT_EQ(VerdictsVisibles(), "1O") << Indicateur().toStdString();
}

// An input at 384 kHz (a studio interface set to its highest rate): the capture asks for the
// highest rate the detector serves and the server resamples, so that each note answers at its
// own pitch rather than an octave low.
TEST_F(MicroPulseTest, AnInputAt384kHzAnswersEachNoteAtItsPitch) {
  EntendreEntreeA("studio", 384000, FrequenceCaptureMaximale);
}

// A headset's microphone at 8 kHz: the capture asks for 16 kHz, where the detector keeps its
// timing (read at 8 to 12 kHz, noise 20 dB down made 2 of the 37 plucks answer twice), and the
// server resamples; each note answers once, at its position.
TEST_F(MicroPulseTest, AHeadsetAt8kHzIsHeardAt16kHz) {
  EntendreEntreeA("casque", 8000, FrequenceCaptureMinimale);
}

// A guitar the detector was not tuned on, heard in a room through a laptop's microphone: each
// note of the sequence played into the sink is answered green at its position and named; a
// pluck that could be two octaves gives no verdict and asks to be played again.
TEST_F(MicroPulseTest, AHeldOutGuitarInARoomAnswersGreenAndAnUnclearPluckNothing) {
  const TAtelierGuitare guitare = AtelierVoix(VoixTiree(2));
  TConditions salle;
  salle.Salle = {0.45, 3.0, 41};
  salle.Micro = TMicro::Portable;
  salle.Bruit = TBruit::Rose;
  salle.BruitSousNotesDb = 35.0;
  salle.CreteDb = -12.0;
  const auto entendue = [&](TNumeroNote note) {
    TEnregistrement e;
    e.Echantillons.assign(Frequence / 5, 0.0f);
    Ajouter(e.Echantillons, guitare.Note(note), e.Echantillons.size());
    e.Pincements.push_back({note, 0.2});
    return Entendre(e, salle).Echantillons;
  };
  form->Repondreguitare1->trigger();
  Repondre();
  ASSERT_TRUE(Ecoute()) << Indicateur().toStdString();
  std::string attendus;
  for (int k = 1; k <= 3; ++k) {
    Jouer(entendue(exercice.Sequence(k)));
    attendus += (k > 1 ? " " : "") + std::to_string(k) + "O";
    EXPECT_EQ(VerdictsVisibles(), attendus) << k;
    EXPECT_TRUE(Indicateur().endsWith(
        u"Entendu : "_qs + QString::fromUtf8(NomNote(exercice.Sequence(k), ntLatine).data())))
        << Indicateur().toStdString();
  }
  // The next answer opens a new attempt; an unclear pluck gives none.
  const std::vector<float> ambigu = PincementAmbigu(exercice.Sequence(1), 0.12);
  Jouer(Decaler(ambigu, 0.2));
  EXPECT_EQ(VerdictsVisibles(), attendus);
  EXPECT_EQ(Indicateur(), u"Note incertaine :\nrejouez-la."_qs);
}

// The input taken away and given back, then the whole server killed and started again: the
// indicator says so at once, and listening comes back by itself.
TEST_F(MicroPulseTest, ListeningComesBackWithTheInputAndTheServer) {
  const std::string module = AjouterMicro("micro", "Micro");
  serveur_->Pactl({"set-default-source", "micro"});
  form->Repondreguitare1->trigger();
  Repondre();
  ASSERT_TRUE(Ecoute());

  serveur_->Pactl({"unload-module", module});
  EXPECT_TRUE(Indique(u"Aucun micro"_qs, 1000)) << Indicateur().toStdString();
  AjouterMicro("micro", "Micro");
  serveur_->Pactl({"set-default-source", "micro"});
  EXPECT_TRUE(Indique(u"Écoute"_qs)) << Indicateur().toStdString();

  serveur_->Tuer();
  EXPECT_TRUE(Indique(u"Aucun micro"_qs, 1000)) << Indicateur().toStdString();
  ASSERT_TRUE(serveur_->Demarrer()) << serveur_->Erreur();
  EXPECT_TRUE(Ecoute()) << Indicateur().toStdString();
  Jouer(Atelier().Note(14));
  EXPECT_EQ(VerdictsVisibles(), "1O");

  // Nothing but silence for ten seconds: a muted input, said so.
  serveur_->Pactl({"set-source-mute", "@DEFAULT_SOURCE@", "1"});
  EXPECT_TRUE(Indique(u"Micro muet"_qs, 15000)) << Indicateur().toStdString();
  serveur_->Pactl({"set-source-mute", "@DEFAULT_SOURCE@", "0"});
  Jouer(Atelier().Note(7));
  EXPECT_TRUE(Indique(u"Écoute"_qs));
  EXPECT_EQ(VerdictsVisibles(), "1O 2O");
}

// The longest time the window's thread went without serving its events, from a timer that asks
// to run every 5 ms.
class TVeilleBoucle {
 public:
  TVeilleBoucle() {
    minuterie_.setInterval(5);
    QObject::connect(&minuterie_, &QTimer::timeout, [this] {
      const auto maintenant = std::chrono::steady_clock::now();
      plusLong_ = std::max(plusLong_, maintenant - dernier_);
      dernier_ = maintenant;
    });
    dernier_ = std::chrono::steady_clock::now();
    minuterie_.start();
  }
  std::chrono::milliseconds PlusLong() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(plusLong_);
  }

 private:
  QTimer minuterie_;
  std::chrono::steady_clock::time_point dernier_;
  std::chrono::steady_clock::duration plusLong_{};
};

// A server that keeps its socket and answers nothing (stopped) holds nothing of the window: the
// listening says "Aucun micro" while it tries again in the background, the input dialog opens
// with no input, the window serves its events meanwhile, and listening comes back with the
// server. Each try used to hold the window a second on the frozen server.
TEST_F(MicroPulseTest, AFrozenServerHoldsNothingOfTheWindow) {
  form->Repondreguitare1->trigger();
  Repondre();
  ASSERT_TRUE(Ecoute()) << Indicateur().toStdString();

  std::optional<TVeilleBoucle> veille(std::in_place);
  serveur_->Figer(true);
  EXPECT_TRUE(Indique(u"Aucun micro"_qs)) << Indicateur().toStdString();
  // Long enough for three more tries, each held by the server.
  QTest::qWait(7000);
  EXPECT_TRUE(Indicateur().startsWith(u"Aucun micro"_qs)) << Indicateur().toStdString();
  TDialogueEntreeMicro* dialogue = OuvrirDialogue();
  ASSERT_NE(dialogue, nullptr);
  EXPECT_EQ(dialogue->ListeEntrees->count(), 0);
  dialogue->reject();
  const std::chrono::milliseconds plusLong = veille->PlusLong();
  veille.reset();
  serveur_->Figer(false);
  std::cout << "longest event while the server was frozen: " << plusLong.count() << " ms\n";
  // A margin a loaded machine keeps: a wait on the server was a whole second.
  EXPECT_LT(plusLong, 500ms);

  ASSERT_TRUE(Ecoute()) << Indicateur().toStdString();
  Jouer(Atelier().Note(14));
  EXPECT_EQ(VerdictsVisibles(), "1O");
}

// The dialog lists the server's inputs, not the outputs' monitors, the default marked; Escape
// leaves the choice alone; a choice is kept across a restart, and the default input is used,
// said so, when the chosen one is gone.
TEST_F(MicroPulseTest, TheInputChosenIsKeptAndFallsBackToTheDefault) {
  AjouterMicro("micro", "Micro interne");
  const std::string usb = AjouterMicro("usb", "Interface USB");
  serveur_->Pactl({"set-default-source", "micro"});

  TDialogueEntreeMicro* dialogue = OuvrirDialogue();
  ASSERT_NE(dialogue, nullptr);
  QStringList textes;
  for (int i = 0; i < dialogue->ListeEntrees->count(); ++i)
    textes << dialogue->ListeEntrees->item(i)->text();
  textes.sort();
  EXPECT_EQ(textes, (QStringList{u"Interface USB"_qs, u"Micro interne (par défaut)"_qs}));
  EXPECT_EQ(dialogue->ListeEntrees->currentItem()->text(), u"Micro interne (par défaut)"_qs);
  EXPECT_EQ(dialogue->focusWidget(), dialogue->ListeEntrees);
  EXPECT_EQ(dialogue->ListeEntrees->accessibleName(), u"Entrées du micro"_qs);
  EXPECT_EQ(dialogue->NiveauEntree->NomAvecValeur(), u"Niveau de l'entrée : 0 %"_qs);
  // Tab goes from the list to the meter, to OK, then to Annuler.
  QTest::keyClick(dialogue->ListeEntrees, Qt::Key_Tab);
  EXPECT_EQ(dialogue->focusWidget(), dialogue->NiveauEntree);
  QTest::keyClick(dialogue->focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(dialogue->focusWidget()->objectName(), u"BoutonOK"_qs);
  QTest::keyClick(dialogue->focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(dialogue->focusWidget()->objectName(), u"BoutonAnnuler"_qs);
  QTest::keyClick(dialogue->focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(dialogue->focusWidget(), dialogue->ListeEntrees);
  // The meter hears the input selected.
  TProcessus son;
  std::vector<float> la(3 * Frequence);
  for (std::size_t i = 0; i < la.size(); ++i)
    la[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 220.0 * i / Frequence));
  const fs::path fichier = dossier_->Chemin() / "la.raw";
  std::ofstream(fichier, std::ios::binary)
      .write(reinterpret_cast<const char*>(la.data()),
             static_cast<std::streamsize>(la.size() * sizeof(float)));
  ASSERT_TRUE(son.Lancer({.Arguments = {"pacat", "--playback", "--raw", "--format=float32le",
                                        "--rate=44100", "--channels=1", fichier.string()}}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialogue->NiveauEntree->value() > 50; }, 5000))
      << dialogue->NiveauEntree->value();
  son.Arreter();
  QTest::keyClick(dialogue->ListeEntrees, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Ouvert(form->findChild<TDialogueEntreeMicro*>()); }));
  EXPECT_FALSE(TParametres().contains(u"Guitare/Entree"_qs));

  dialogue = OuvrirDialogue();
  ASSERT_NE(dialogue, nullptr);
  const auto usbLigne = dialogue->ListeEntrees->findItems(u"Interface USB"_qs, Qt::MatchExactly);
  ASSERT_EQ(usbLigne.size(), 1);
  dialogue->ListeEntrees->setCurrentItem(usbLigne.front());
  QTest::keyClick(dialogue->ListeEntrees, Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Ouvert(form->findChild<TDialogueEntreeMicro*>()); }));
  EXPECT_EQ(TParametres().value(u"Guitare/Entree"_qs).toString(), u"usb"_qs);

  Redemarrer();
  dialogue = OuvrirDialogue();
  ASSERT_NE(dialogue, nullptr);
  EXPECT_EQ(dialogue->ListeEntrees->currentItem()->text(), u"Interface USB"_qs);
  dialogue->reject();

  form->Repondreguitare1->trigger();
  ASSERT_TRUE(Indique(u"En pause"_qs));
  EXPECT_FALSE(Indicateur().contains(u"par défaut"_qs)) << Indicateur().toStdString();
  serveur_->Pactl({"unload-module", usb});
  Redemarrer();
  ASSERT_TRUE(Indique(u"En pause"_qs));
  EXPECT_EQ(Indicateur(), u"En pause\nentrée par défaut"_qs);
  // Heard from the default input, which the indicator says for as long as it listens to it.
  Repondre();
  ASSERT_TRUE(Ecoute());
  Jouer(Atelier().Note(14));
  EXPECT_EQ(VerdictsVisibles(), "1O");
  EXPECT_TRUE(Indicateur().endsWith(u", entrée par défaut"_qs)) << Indicateur().toStdString();
  // The interface plugged back in more than 2 s later: listening goes back to it.
  QTest::qWait(2500);
  AjouterMicro("usb", "Interface USB");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Indicateur().contains(u"par défaut"_qs); }, 10000))
      << Indicateur().toStdString();
  // A record stream on the interface itself: the server's list, by index.
  const auto surUsb = [&] {
    std::string index;
    std::istringstream sources(serveur_->Pactl({"list", "short", "sources"}));
    for (std::string ligne; std::getline(sources, ligne);) {
      std::istringstream champs(ligne);
      std::string numero, nom;
      if (champs >> numero >> nom && nom == "usb") index = numero;
    }
    std::istringstream flux(serveur_->Pactl({"list", "short", "source-outputs"}));
    for (std::string ligne; std::getline(flux, ligne);) {
      std::istringstream champs(ligne);
      std::string numero, source;
      if (champs >> numero >> source && !index.empty() && source == index) return true;
    }
    return false;
  };
  EXPECT_TRUE(QTest::qWaitFor(surUsb, 5000))
      << serveur_->Pactl({"list", "short", "source-outputs"});
  ASSERT_TRUE(Ecoute()) << Indicateur().toStdString();
  Jouer(Atelier().Note(7));
  EXPECT_EQ(VerdictsVisibles(), "1O 2O");
}

// Sound without one note to name, through the real server: no answer, and the window goes on.
// A guitar in drop D, one the voice was never tuned on (the SoundFont's steel-string), played
// into the sink: the low string's notes, its open D among them, answer green.
TEST_F(MicroPulseTest, AGuitarInDropDAnswersItsLowStringGreen) {
  const auto acier = NotesFluidSynth(VELMORA_SOUNDFONT, ProgrammeAcier, -1, 6);
  ASSERT_TRUE(acier.has_value()) << VELMORA_SOUNDFONT;
  const auto note = [&](TNumeroNote n) { return (*acier)[static_cast<std::size_t>(n + 1)]; };
  form->AccordagesNommes1[1]->trigger();  // "Ré grave"
  CliquerElement(Trouver<QListWidget>("ListBoxFin"), 0);
  ASSERT_EQ(exercice.NoteDebut(), -1);
  ASSERT_EQ(exercice.NoteFin(), 6);
  form->Repondreguitare1->trigger();
  Valider("6");
  Cliquer("Button_nouvellenote");
  Cliquer("Button_question");
  bool reGrave = false;
  for (int k = 1; k <= 6; ++k) reGrave = reGrave || exercice.Sequence(k) == -1;
  ASSERT_TRUE(reGrave) << "the clock at 0 draws no open D";
  ASSERT_TRUE(Ecoute()) << Indicateur().toStdString();
  std::string attendus;
  for (int k = 1; k <= 6; ++k) {
    Jouer(note(exercice.Sequence(k)));
    attendus += (k > 1 ? " " : "") + std::to_string(k) + "O";
    ASSERT_EQ(VerdictsVisibles(), attendus) << "note " << exercice.Sequence(k);
  }
  EXPECT_TRUE(Indicateur().contains(u"Entendu : "_qs)) << Indicateur().toStdString();
}

TEST_F(MicroPulseTest, SoundWithoutANoteAnswersNothing) {
  form->Repondreguitare1->trigger();
  Repondre();
  ASSERT_TRUE(Ecoute());
  std::mt19937 generateur(11);
  std::normal_distribution<float> gauss(0.0f, 0.3f);
  const auto signal = [](double secondes, const std::function<float(std::size_t)>& x) {
    std::vector<float> s(static_cast<std::size_t>(secondes * Frequence));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = x(i);
    return s;
  };
  const auto sinus = [](double hz, std::size_t i) {
    return static_cast<float>(
        std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / Frequence));
  };
  std::vector<float> accord;  // C major, struck at once
  for (const TNumeroNote note : {9, 13, 16}) Ajouter(accord, Atelier().Note(note), 0, 0.6f);
  const std::pair<const char*, std::vector<float>> cas[] = {
      {"silence", std::vector<float>(2 * Frequence, 0.0f)},
      {"bruit blanc", signal(2.0, [&](std::size_t) { return gauss(generateur); })},
      {"accord", accord},
      {"secteur 50 Hz",
       Decaler(
           signal(2.0, [&](std::size_t i) { return 0.5f * sinus(50, i) + 0.2f * sinus(100, i); }),
           0.3)},
      {"saturation",  // noise far above full scale, clipped
       signal(2.0, [&](std::size_t) { return 4.0f * gauss(generateur); })},
  };
  for (const auto& [nom, son] : cas) {
    SCOPED_TRACE(nom);
    Jouer(son);
    EXPECT_EQ(VerdictsVisibles(), "");
  }
  EXPECT_TRUE(form->isVisible());
}
