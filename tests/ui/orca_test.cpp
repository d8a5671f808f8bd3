// What Orca itself says of the window: Orca runs on a private X server with its own session and
// accessibility buses, home and settings, and the exercise is driven from the X keyboard.

#include <gtest/gtest.h>

#include <QApplication>
#include <QChartView>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <utility>

#include "bus_accessibilite.h"
#include "clavier_x.h"
#include "dossiers_prives.h"
#include "ecoute/fabrique_detecteur.h"
#include "exercise/exercice.h"
#include "garde_modale.h"
#include "jeux_varies.h"
#include "journal/journal_sqlite.h"
#include "source_factice.h"
#include "ui/accessibilite.h"
#include "ui/application.h"
#include "ui/dialogue_entree_micro.h"
#include "ui/fenetre_progres.h"
#include "ui/form1.h"
#include "ui/langue.h"
#include "ui/liste_clic.h"

using namespace std::chrono_literals;

namespace {
// Whether the input dialog is up: the last one stays, closed, until the next is opened.
bool Ouvert(const TDialogueEntreeMicro* dialogue) {
  return dialogue != nullptr && dialogue->isVisible();
}

// Orca falls far behind on a loaded machine, but its log never stays still for long: still this
// long while a step waits, Orca is stuck (as behind a deadlocked speech-dispatcher), and the test
// stops there rather than waiting out every later step.
constexpr auto SilenceMax = 45s;

// The text of the error box the window last showed, until a wait reports it.
std::string ErreurAffichee;

// The last lines of a text file, for a failure message.
std::string DernieresLignes(const std::filesystem::path& fichier, std::size_t nombre) {
  std::ifstream flux(fichier);
  std::deque<std::string> lignes;
  for (std::string ligne; std::getline(flux, ligne);) {
    lignes.push_back(std::move(ligne));
    if (lignes.size() > nombre) lignes.pop_front();
  }
  std::string texte;
  for (const std::string& ligne : lignes) texte += ligne + "\n";
  return texte;
}

bool Ecrire(const QString& chemin, const char* texte) {
  QFile fichier(chemin);
  return fichier.open(QIODevice::WriteOnly) && fichier.write(texte) >= 0;
}

// Orca with nothing of the user's: its settings, home and runtime folders are the test's, and so
// is its speech-dispatcher, whose sound goes nowhere. What Orca says is read from its debug log,
// written line by line.
class TOrca {
 public:
  void Demarrer() {
    if (!dossier_.isValid()) {
      echec = "no temporary folder";
      return;
    }
    const QString d = dossier_.path();
    for (const char* sous : {"orca", "config/speech-dispatcher", "data", "cache", "run", "parole"})
      QDir(d).mkpath(sous);
    QFile::setPermissions(d + u"/run"_qs, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Python buffers the log by blocks: each line must be readable when it is written.
    if (!Ecrire(d + u"/orca/orca-customizations.py"_qs,
                "import orca.debug\n"
                "orca.debug.debugFile.flush()\n"
                "orca.debug.debugFile.reconfigure(line_buffering=True)\n")) {
      echec = "cannot write Orca's settings";
      return;
    }
    const std::string p = d.toStdString();
    journal_ = p + "/orca.log";
    const std::string prise = p + "/run/speechd.sock";
    environnement_ = {{"HOME", p},
                      {"XDG_CONFIG_HOME", p + "/config"},
                      {"XDG_DATA_HOME", p + "/data"},
                      {"XDG_CACHE_HOME", p + "/cache"},
                      {"XDG_RUNTIME_DIR", p + "/run"},
                      {"SPEECHD_ADDRESS", "unix_socket:" + prise}};
    if (!DemarrerParole(p, prise)) return;
    if (!orca_.Lancer({.Arguments = {"orca", "-u", p + "/orca", "--debug-file", journal_},
                       .Environnement = environnement_,
                       .Journal = p + "/orca-sortie.log"})) {
      echec = orca_.Erreur();
      return;
    }
    // Orca starts slowly; it says so once it listens.
    const auto pret = [&] {
      Lire();
      return std::any_of(paroles_.begin(), paroles_.end(), [](const std::string& l) {
        return l.find("Screen reader on") != std::string::npos;
      });
    };
    if (!orca_.Attendre(pret, 90s)) {
      echec = orca_.Erreur() + DerniersMots();
      return;
    }
    paroles_.clear();
  }

  // A developer keeps the whole log with VELMORA_JOURNAL_ORCA=<file>.
  ~TOrca() {
    orca_.Arreter();
    parole_.Arreter();
    if (const char* copie = std::getenv("VELMORA_JOURNAL_ORCA");
        copie != nullptr && !journal_.empty()) {
      QFile::remove(QString::fromLocal8Bit(copie));
      QFile::copy(QString::fromStdString(journal_), QString::fromLocal8Bit(copie));
    }
  }

  // What Orca said since the last call.
  std::vector<std::string> Paroles() {
    Lire();
    return std::exchange(paroles_, {});
  }
  // Every line of the log so far.
  const std::vector<std::string>& Journal() {
    Lire();
    return lignes_;
  }

  // How long Orca's log has stayed as it is.
  std::filesystem::file_time_type::duration Silence() const {
    std::error_code erreur;
    const auto date = std::filesystem::last_write_time(journal_, erreur);
    if (erreur) return {};
    return std::filesystem::file_time_type::clock::now() - date;
  }

  // What Orca and speech-dispatcher wrote last, for a failure message.
  std::string DerniersMots() const {
    const std::filesystem::path d = dossier_.path().toStdString();
    return "\nThe end of Orca's log:\n" + DernieresLignes(journal_, 20) +
           "The end of speech-dispatcher's log:\n" +
           DernieresLignes(d / "parole/speech-dispatcher.log", 20);
  }

  std::string echec;

 private:
  // A server Orca starts itself leaves the test's process groups and outlives the test: this one
  // runs in the foreground, in a group the test ends, and one Orca would start should it end
  // refuses to run (DisableAutoSpawn). Its sound goes to libao's null driver, which takes it at
  // once: speech-dispatcher 0.11 deadlocks by the third utterance when it cannot open its sound
  // (no sound server here), and Orca waits on it for ever.
  bool DemarrerParole(const std::string& p, const std::string& prise) {
    if (!Ecrire(QString::fromStdString(p + "/config/speech-dispatcher/speechd.conf"),
                "AudioOutputMethod \"libao\"\nDisableAutoSpawn\nLogLevel 4\n") ||
        !Ecrire(QString::fromStdString(p + "/.libao"), "default_driver=null\n")) {
      echec = "cannot write speech-dispatcher's settings";
      return false;
    }
    // No time limit: Orca, slow to start, is its first client.
    if (!parole_.Lancer({.Arguments = {"speech-dispatcher", "--run-single", "--timeout", "0",
                                       "--socket-path", prise, "--log-dir", p + "/parole"},
                         .Environnement = environnement_,
                         .Journal = p + "/parole/sortie.log"}) ||
        !parole_.Attendre([&] { return PriseAccepte(prise); }, 10s)) {
      echec = parole_.Erreur();
      return false;
    }
    return true;
  }

  void Lire() {
    QFile f(QString::fromStdString(journal_));
    if (!f.open(QIODevice::ReadOnly) || !f.seek(lu_)) return;
    const QByteArray nouveau = f.readAll();
    const qsizetype fin = nouveau.lastIndexOf('\n');
    if (fin < 0) return;
    lu_ += fin + 1;
    for (const QByteArray& ligne : nouveau.left(fin).split('\n')) {
      std::string l = ligne.toStdString();
      constexpr std::string_view marque = "SPEECH OUTPUT: '";
      if (const auto debut = l.find(marque); debut != std::string::npos) {
        const std::string reste = l.substr(debut + marque.size());
        paroles_.push_back(reste.substr(0, reste.rfind('\'')));
      }
      lignes_.push_back(std::move(l));
    }
  }

  QTemporaryDir dossier_;
  std::vector<std::pair<std::string, std::string>> environnement_;
  TProcessus parole_;
  TProcessus orca_;
  std::string journal_;
  qint64 lu_ = 0;
  std::vector<std::string> lignes_;
  std::vector<std::string> paroles_;
};

struct TServeurs {
  TBusAccessibilite bus;
  TOrca orca;
  std::string echec;

  void Demarrer() {
    if (!bus.Demarrer()) {
      echec = bus.echec;
      return;
    }
    orca.Demarrer();
    echec = orca.echec;
  }
};

TServeurs* Serveurs = nullptr;

}  // namespace

class OrcaTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!Serveurs->echec.empty()) SAUTER_SANS_SERVEUR("Orca: " + Serveurs->echec);
    ASSERT_TRUE(clavier.Pret());
    ASSERT_TRUE(dossierJournal.isValid());
    journal = std::make_unique<TJournalSqlite>(dossierJournal.filePath(u"journal.sqlite"_qs));
    form = std::make_unique<TForm1>(exercice, joueur, journal.get());
    form->BrancherProgres(CreerFenetreProgres);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // No window manager runs on this server: the window takes the keyboard itself.
    clavier.DonnerFocus(static_cast<std::uintptr_t>(form->winId()));
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  // Types a key, then gathers what Orca says until it has said what is expected (Orca is slow
  // on a busy machine); all it said comes back.
  std::vector<std::string> Taper(TTouche touche, const std::string& attendu) {
    clavier.Taper(touche);
    return Ecouter(attendu);
  }

  std::vector<std::string> Ecouter(const std::string& attendu) {
    std::vector<std::string> dit;
    const auto entendu = [&] {
      return std::any_of(dit.begin(), dit.end(), [&](const std::string& p) {
        return p.find(attendu) != std::string::npos;
      });
    };
    const auto tout = [&] {
      std::string texte = "it said: ";
      for (const std::string& p : dit) texte += "'" + p + "' ";
      return texte;
    };
    Attendre(
        [&] {
          for (std::string& p : Serveurs->orca.Paroles()) dit.push_back(std::move(p));
          return entendu();
        },
        "Orca to say \"" + attendu + "\"", tout);
    // What follows at once belongs to the same step.
    QTest::qWait(500);
    for (std::string& p : Serveurs->orca.Paroles()) dit.push_back(std::move(p));
    return dit;
  }

  // Without a window manager this X server does not open a submenu from its parent menu: it is
  // opened alone and given the keyboard. The keyboard path through "Option" is tested offscreen.
  void OuvrirSousMenu(QMenu* menu) {
    menu->popup(form->mapToGlobal(QPoint(100, 40)));
    Attendre([&] { return menu->isVisible(); }, "the submenu to open");
    clavier.DonnerFocus(static_cast<std::uintptr_t>(menu->winId()));
  }

  // Keys whose echo does not matter: what they do is waited for instead.
  void TaperSansEcouter(TTouche touche, const std::function<bool()>& fait) {
    clavier.Taper(touche);
    Attendre(fait, "a key to take effect");
  }

  // Gives Orca up to a minute to finish what it was saying (it may never pause on a busy
  // machine; the next step's listening copes with what it says late). Not a check: it goes on.
  static void AttendreSilence(const std::string& quoi) {
    [[maybe_unused]] const bool calme = QTest::qWaitFor(
        [] { return !ErreurAffichee.empty() || Serveurs->orca.Silence() >= 1500ms; }, 60000);
    if (!ErreurAffichee.empty())
      throw std::runtime_error(ErreurVue() + " while the test waited for " + quoi);
  }

  // What the error box said, told once.
  static std::string ErreurVue() {
    return "the window showed the error \"" + std::exchange(ErreurAffichee, {}) + "\"";
  }

  // Waits, at most a minute, until fait() holds; otherwise ends the test at once with what it
  // waited for, what `vu` says was seen, and what Orca and speech-dispatcher wrote last. Going
  // on would make every later step wait out its own minute (an error box left open by a fault
  // held a test for its whole timeout). A stuck Orca ends it sooner.
  static void Attendre(const std::function<bool()>& fait, const std::string& quoi,
                       const std::function<std::string()>& vu = {}) {
    bool fini = false;
    const bool arret = QTest::qWaitFor(
        [&] {
          fini = ErreurAffichee.empty() && fait();
          return fini || !ErreurAffichee.empty() || Serveurs->orca.Silence() >= SilenceMax;
        },
        60000);
    if (fini) return;
    const std::string raison =
        !ErreurAffichee.empty() ? ErreurVue()
        : arret ? "Orca has written nothing for " + std::to_string(SilenceMax.count()) + " s"
                : "60 s went by";
    throw std::runtime_error(raison + " while the test waited for " + quoi +
                             (vu ? "; " + vu() : std::string()) + Serveurs->orca.DerniersMots());
  }

  TExercice exercice{[] { return std::int64_t{0}; }};
  TJoueurMuet joueur;
  QTemporaryDir dossierJournal;
  std::unique_ptr<TJournalSqlite> journal;
  std::unique_ptr<TForm1> form;
  TClavierX clavier;
};

std::size_t Fois(const std::vector<std::string>& dit, const std::string& texte) {
  std::size_t n = 0;
  for (const std::string& p : dit) {
    for (auto i = p.find(texte); i != std::string::npos; i = p.find(texte, i + 1)) ++n;
  }
  return n;
}

// What Orca said after first naming `nom`, as one text: what it said of that object next.
std::string Apres(const std::vector<std::string>& dit, const std::string& nom) {
  std::string suite;
  bool nomme = false;
  for (const std::string& p : dit) {
    if (nomme) {
      suite += " " + p;
    } else if (const auto i = p.find(nom); i != std::string::npos) {
      nomme = true;
      suite = p.substr(i + nom.size());
    }
  }
  return suite;
}

// Nothing Orca could not make out of the windows' objects or events, nor warned of.
// From line `debut` of its log to before line `fin`: an earlier test's window, deleted while
// Orca was still behind, is not this one's.
void VerifierJournalOrca(std::size_t debut = 0, std::size_t fin = SIZE_MAX) {
  const std::vector<std::string>& journal = Serveurs->orca.Journal();
  for (std::size_t i = debut; i < std::min(fin, journal.size()); ++i) {
    const std::string& ligne = journal[i];
    const bool erreur = ligne.find("ERROR") != std::string::npos ||
                        ligne.find("WARNING") != std::string::npos ||
                        ligne.find("bad content") != std::string::npos;
    const bool notreObjet = ligne.find(" | ") != std::string::npos ||
                            ligne.find("Could not process") != std::string::npos ||
                            ligne.find("source states") != std::string::npos ||
                            ligne.find("defunct") != std::string::npos ||
                            ligne.find("[DEAD]") != std::string::npos;
    // Orca behind a loaded machine looks at a focusable object after the focus has left it (a
    // menu closed meanwhile): not a fault of the object, which can take the focus.
    if (ligne.find("source states lack focused") != std::string::npos) {
      bool focalisable = false;
      for (std::size_t j = i; j-- > (i > 12 ? i - 12 : 0);) {
        if (const auto k = journal[j].find("states='"); k != std::string::npos) {
          focalisable = journal[j].find("focusable", k) != std::string::npos;
          break;
        }
      }
      if (focalisable) continue;
    }
    if (erreur && notreObjet) {
      // With what Orca was handling just before: the object and event it warns of.
      std::string avant;
      for (std::size_t j = i > 12 ? i - 12 : 0; j < i; ++j) avant += journal[j] + "\n";
      ADD_FAILURE() << ligne << "\nafter:\n" << avant;
    }
  }
}

// Noise with no pitch, a tenth of full scale: the meter moves all the time, and no note comes.
std::vector<float> BruitSansHauteur(double secondes) {
  std::mt19937 tirage(7);
  std::normal_distribution<float> bruit(0.0f, 0.1f);
  std::vector<float> son(static_cast<std::size_t>(secondes * 44100));
  for (float& e : son) e = bruit(tirage);
  return son;
}

// Days of answers for "Progrès": 2 March 2026, half right; 3 March, five in six.
void Remplir(TJournalSqlite& journal) {
  int n = 0;
  for (const auto& [jour, reponses, justes] : {std::tuple{2, 4, 2}, std::tuple{3, 6, 5}}) {
    const qint64 midi = QDateTime(QDate(2026, 3, jour), QTime(12, 0)).toMSecsSinceEpoch();
    for (int i = 0; i < reponses; ++i, ++n) {
      journal.Enregistrer({.Instant = midi + n * 1000,
                           .Sequence = midi - 60000,
                           .Rang = 1,
                           .NoteAttendue = 14,
                           .NoteDonnee = i < justes ? 14 : 15,
                           .Juste = i < justes,
                           .Maniere = mnClic,
                           .Longueur = 1,
                           .NoteDebut = 1,
                           .NoteFin = 37});
    }
  }
}

// One run of Orca, for it starts slowly: the whole exercise, from the length to the answers.
TEST_F(OrcaTest, SpeaksEveryControlOfAnExerciseDrivenFromTheKeyboard) {
  const std::string longueur = "Longueur de la séquence";
  // The length box is named once, not by its frame and again by itself, and its value follows
  // (Orca said none with Qt's own interface for a line edit).
  const std::vector<std::string> accueil = Ecouter(longueur);
  EXPECT_EQ(Fois(accueil, longueur), 1U);
  EXPECT_NE(Apres(accueil, longueur).find('1'), std::string::npos) << Apres(accueil, longueur);
  for (const TTouche t : {TTouche::Fin, TTouche::Effacement, TTouche::Trois}) {
    clavier.Taper(t);
  }
  TaperSansEcouter(TTouche::Tab, [&] { return form->ButtonNbNotes->hasFocus(); });
  EXPECT_EQ(form->EditLongueurSequence->text(), u"3"_qs);
  TaperSansEcouter(TTouche::Espace, [&] { return form->Button_nouvellenote->isEnabled(); });

  // Each list says its chosen entry on taking the focus, and each new entry.
  Taper(TTouche::Tab, "mi1  (E1)");
  Taper(TTouche::Tab, "mi4  (E4)");
  Taper(TTouche::Haut, "mi3  (E3)");
  Taper(TTouche::Bas, "mi4  (E4)");
  EXPECT_EQ(exercice.NoteFin(), 37);

  // The new caption, once.
  Taper(TTouche::Tab, "Cacher");
  EXPECT_EQ(Fois(Taper(TTouche::Espace, "Voir"), "Voir"), 1U);
  EXPECT_EQ(Fois(Taper(TTouche::Espace, "Cacher"), "Cacher"), 1U);

  Taper(TTouche::Tab, "Effacer");
  Taper(TTouche::Tab, "Nouvelle séquence");
  TaperSansEcouter(TTouche::Espace, [&] { return form->Button_question->isEnabled(); });
  Taper(TTouche::TabArriere, "Ecouter");
  TaperSansEcouter(TTouche::Espace, [&] { return form->Manche[0]->isEnabled(); });
  Taper(TTouche::Tab, "Corde 1, case 3");
  Taper(TTouche::Droite, "Corde 1, case 4");
  // The sequence is 14, 7, 29: button 29 is wrong, wrong, right, then wrong again at 1.
  for (const char* verdict : {"faux, 1", "faux, 2", "juste, 3", "faux, 1"}) {
    SCOPED_TRACE(verdict);
    EXPECT_EQ(Fois(Taper(TTouche::Espace, verdict), verdict), 1U);
  }

  // Answering on the guitar: a pluck that could be either of two octaves gives no verdict, and
  // Orca says why.
  TSourceFactice source;
  form->BrancherMicro(source, DetecteurLie());
  form->Repondreguitare1->trigger();
  // Past the suspension that follows a clicked answer's note.
  Attendre([&] { return form->IndicateurMicro->text() == u"Écoute"_qs; },
           "the guitar to be listened to");
  QTest::qWait(300);
  source.Jouer(PincementAmbigu(14, 0.12));
  EXPECT_EQ(Fois(Ecouter("Note incertaine : rejouez-la."), "Note incertaine"), 1U);
  EXPECT_EQ(exercice.Position(), 1);
  form->Repondreguitare1->trigger();

  VerifierJournalOrca();
}

// The windows around the exercise, from the keyboard, while the guitar is listened to: the
// menus answer under a meter that never rests, the switch and the indicator's states are said,
// the empty input dialog says why, and "Progrès" says its summary, walks its curve and says what
// an export did.
TEST_F(OrcaTest, SpeaksTheGuitarModeTheInputDialogAndProgres) {
  Ecouter("Longueur de la séquence");
  // Past what Orca still had to say of the last test's window.
  AttendreSilence("Orca to be done with the last test");
  const std::size_t debut = Serveurs->orca.Journal().size();
  TSourceFactice source;
  source.Jouer(BruitSansHauteur(600.0));
  form->BrancherMicro(source, DetecteurLie());

  // Turned on, the switch says so.
  form->Repondreguitare1->trigger();
  Ecouter("Répondre à la guitare : activé.");
  ASSERT_TRUE(form->Repondreguitare1->isChecked());

  // Alt+O opens the menu every time, the meter moving.
  for (int fois = 0; fois < 5; ++fois) {
    SCOPED_TRACE(fois);
    TaperSansEcouter(TTouche::AltO, [&] { return form->Option1->isVisible(); });
    TaperSansEcouter(TTouche::Echap, [&] { return !form->Option1->isVisible(); });
    if (form->MainMenu1->activeAction() != nullptr) clavier.Taper(TTouche::Echap);
  }
  // Orca takes a while over the menus it was shown; what it says next is said once it is done.
  AttendreSilence("Orca to be done with the menus");
  // The meter is never spoken by itself.
  QTest::qWait(1000);
  const std::vector<std::string> calme = Serveurs->orca.Paroles();
  EXPECT_EQ(Fois(calme, "percent"), 0U);

  // A state that stops the answers is said once.
  source.Present = false;
  EXPECT_EQ(Fois(Ecouter("Aucun micro."), "Aucun micro."), 1U);
  source.Present = true;

  // The input dialog with no input on offer says why; Enter closes it.
  form->Entreemicro1->trigger();
  auto* dialogue = form->findChild<TDialogueEntreeMicro*>();
  ASSERT_NE(dialogue, nullptr);
  clavier.DonnerFocus(static_cast<std::uintptr_t>(dialogue->winId()));
  Ecouter("Aucune entrée : seules les sorties sont disponibles.");
  TaperSansEcouter(TTouche::Entree,
                   [&] { return !Ouvert(form->findChild<TDialogueEntreeMicro*>()); });
  form->Repondreguitare1->trigger();

  // "Progrès": a summary, not the whole window.
  Remplir(*journal);
  form->Progres1->trigger();
  const std::vector<std::string> ouverture = Ecouter("Réponses : 10");
  std::string lu;
  for (const std::string& p : ouverture) lu += p + " ";
  EXPECT_NE(lu.find("À revoir"), std::string::npos) << lu;
  EXPECT_NE(lu.find("Notes sûres : 0 sur 37"), std::string::npos) << lu;
  EXPECT_EQ(lu.find("Corde 1, case"), std::string::npos) << lu;
  EXPECT_LT(lu.size(), 600U) << lu;
  auto* progres = form->findChild<TFenetreProgres*>();
  ASSERT_NE(progres, nullptr);
  clavier.DonnerFocus(static_cast<std::uintptr_t>(progres->winId()));
  Attendre([&] { return progres->VueCourbe->hasFocus() || progres->isActiveWindow(); },
           "the focus in \"Progrès\"");
  progres->VueCourbe->setFocus();
  Ecouter("Réponses justes par jour");
  Taper(TTouche::Droite, "2 mars 2026 : 50 % de réponses justes, 0 note sûre");
  Taper(TTouche::Droite, "3 mars 2026 : 83 % de réponses justes, 0 note sûre");

  // An export, said once the file dialog has closed. Qt's own file dialog is left out of the
  // check of Orca's log: its widgets still send events as they are deleted.
  const std::size_t avantExport = Serveurs->orca.Journal().size();
  const QString cible = dossierJournal.filePath(u"export.csv"_qs);
  QTimer::singleShot(500, [&] {
    if (auto* fichiers = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      fichiers->selectFile(cible);
      QMetaObject::invokeMethod(fichiers, "accept");
    }
  });
  progres->ButtonExporterClick();
  EXPECT_EQ(Fois(Ecouter("Historique exporté."), "Historique exporté."), 1U);
  progres->close();

  VerifierJournalOrca(debut, avantExport);
}

// A tuning chosen from its menu with the keyboard: Orca reads the entries, then the fretboard's new
// names.
TEST_F(OrcaTest, SpeaksATuningChosenFromItsMenuAndTheNeckItGives) {
  Ecouter("Longueur de la séquence");
  AttendreSilence("Orca to be done with the last test");
  const std::size_t debut = Serveurs->orca.Journal().size();
  ASSERT_NO_FATAL_FAILURE(OuvrirSousMenu(form->Accordage1));
  Taper(TTouche::Bas, "Standard (mi la ré sol si mi)");
  Taper(TTouche::Bas, "Ré grave (ré la ré sol si mi)");
  TaperSansEcouter(TTouche::Entree, [&] { return !form->Accordage1->isVisible(); });
  ASSERT_TRUE(form->AccordagesNommes1[1]->isChecked());
  if (form->MainMenu1->activeAction() != nullptr) clavier.Taper(TTouche::Echap);
  AttendreSilence("Orca to be done with the menu");

  // The low string's open position, reached on the enabled fretboard, has its new name.
  form->ActiverManche(true);
  QPushButton* grave = form->Manche[static_cast<std::size_t>(5 * NombreFrettes)];
  QPushButton* voisin = form->Manche[static_cast<std::size_t>(5 * NombreFrettes + 1)];
  voisin->setFocus();
  Ecouter("Corde 6, case 1 : ré#1");
  Taper(TTouche::Gauche, "Corde 6, case 0 : ré1");
  EXPECT_TRUE(grave->hasFocus());
  VerifierJournalOrca(debut);
}

// English chosen from "Langue" with the keyboard: Orca reads a control by its English name.
TEST_F(OrcaTest, SpeaksTheWindowInEnglishOnceChosen) {
  Ecouter("Longueur de la séquence");
  AttendreSilence("Orca to be done with the last test");
  const std::size_t debut = Serveurs->orca.Journal().size();
  ASSERT_NO_FATAL_FAILURE(OuvrirSousMenu(form->Langue1));
  Taper(TTouche::Bas, "Français");
  Taper(TTouche::Bas, "English");
  TaperSansEcouter(TTouche::Entree, [&] { return !form->Langue1->isVisible(); });
  ASSERT_TRUE(form->Langues1[1]->isChecked());
  AttendreSilence("Orca to be done with the menu");
  clavier.DonnerFocus(static_cast<std::uintptr_t>(form->winId()));
  form->EditLongueurSequence->setFocus();
  Ecouter("Sequence length");
  Taper(TTouche::Tab, "Apply");
  form->Langues1[0]->trigger();
  VerifierJournalOrca(debut);
}

// An error box a fault opens runs its own event loop: the test's waits would never get back
// control while it is up. Every quarter second, a critical box is read and closed, so that the
// wait under way ends with its text.
void SurveillerErreurs(QTimer& minuterie) {
  QObject::connect(&minuterie, &QTimer::timeout, [] {
    auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!boite || boite->icon() != QMessageBox::Critical) return;
    ErreurAffichee = boite->text().toStdString();
    boite->done(QMessageBox::Ok);
  });
  minuterie.start(250);
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  // Before the servers, which inherit them.
  const TDossiersPrives dossiers("ui_orca_test");
  if (!dossiers.Prets()) return 1;
  TServeurs serveurs;
  serveurs.Demarrer();
  Serveurs = &serveurs;
  if (!serveurs.echec.empty()) return RUN_ALL_TESTS();
  int argcQt = 1;
  TApplication application(argcQt, argv);
  QTimer surveillance;
  SurveillerErreurs(surveillance);
  // Any other dialog left up (a file dialog its answer missed): a step takes at most a minute.
  const TGardeModale garde(std::chrono::seconds(120));
  return RUN_ALL_TESTS();
}
