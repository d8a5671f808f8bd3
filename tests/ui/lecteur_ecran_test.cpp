// What a screen reader hears: the window runs on a private X server with a private accessibility
// bus, and an AT-SPI client started by the test listens to it as Orca would.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "bus_accessibilite.h"
#include "dossiers_prives.h"
#include "exercise/exercice.h"
#include "garde_modale.h"
#include "processus.h"
#include "ui/accessibilite.h"
#include "ui/application.h"
#include "ui/form1.h"

using namespace std::chrono_literals;

namespace {
// The servers, and the client that listens on the accessibility bus as Orca would.
struct TBusEcoute {
  TBusAccessibilite bus;
  TProcessus ecoute;
  std::string echec;  // why it could not start; empty once all is running

  ~TBusEcoute() { ecoute.Arreter(); }

  void Demarrer() {
    if (!bus.Demarrer()) {
      echec = bus.echec;
      return;
    }
    // The client says "pret" once it listens on the accessibility bus.
    const auto pret = bus.Ligne(ecoute, {VELMORA_ECOUTE_ATSPI});
    if (!pret) {
      echec = bus.echec;
    } else if (*pret != "pret") {
      echec = "the AT-SPI client could not listen on the accessibility bus: " + *pret;
    }
  }
};

TBusEcoute* Bus = nullptr;
}  // namespace

class LecteurEcranTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!Bus->echec.empty()) SAUTER_SANS_SERVEUR("private accessibility bus: " + Bus->echec);
    form = std::make_unique<TForm1>(exercice, joueur);
    form->show();
    // No window manager runs on this server: the window is made active from here.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QApplication::setActiveWindow(form.get());
    // The bridge reaches the bus in its own time: announce until the client hears.
    bool entendu = false;
    for (int essai = 0; essai < 50 && !entendu; ++essai) {
      form->AnnonceVerdict->Annoncer(u"sonde"_qs);
      entendu = QTest::qWaitFor(
          [&] {
            const std::vector<std::string> lignes = Entendu();
            return std::find(lignes.begin(), lignes.end(), "sonde") != lignes.end();
          },
          200);
    }
    ASSERT_TRUE(entendu) << "the client never heard the window";
  }

  // Lines heard since the last call.
  std::vector<std::string> Entendu() {
    for (const std::string& ligne : Bus->ecoute.LignesEcrites()) entendu_.push_back(ligne);
    return std::exchange(entendu_, {});
  }

  TExercice exercice{[] { return std::int64_t{0}; }};
  TJoueurMuet joueur;
  std::unique_ptr<TForm1> form;

 private:
  std::vector<std::string> entendu_;
};

// Each answer is given from the keyboard's focus on the fretboard, as a blind user answers; no
// window manager gives this server's window the keyboard, so the button is pressed directly.
TEST_F(LecteurEcranTest, EachVerdictIsSpokenWhileTheFocusStaysOnTheFretboard) {
  form->EditLongueurSequence->setText(u"3"_qs);
  form->ButtonNbNotes->click();
  form->Button_nouvellenote->click();
  form->Button_question->click();  // the sequence is 14, 7, 29
  const std::pair<const char*, const char*> cas[] = {
      {"Button14", "juste, 1"},
      {"Button15", "faux, 2"},
      {"Button29", "juste, 3"},
      {"Button29c", "faux, 1"},  // the next attempt opens at position 1
  };
  Entendu();
  for (const auto& [nom, annonce] : cas) {
    SCOPED_TRACE(annonce);
    auto* bouton = form->findChild<QPushButton*>(QString::fromLatin1(nom));
    bouton->setFocus(Qt::TabFocusReason);
    bouton->click();
    // Probes sent while the bridge was starting may still come in, and the length box's focus
    // from the window's start: they are not verdicts.
    std::vector<std::string> lignes;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          for (std::string& l : Entendu()) {
            if (l != "sonde" && !l.starts_with("texte ")) lignes.push_back(std::move(l));
          }
          return !lignes.empty();
        },
        5000));
    EXPECT_EQ(lignes, std::vector<std::string>{annonce});
    EXPECT_EQ(form->focusWidget(), bouton);
  }
}

// Orca reads of a text field's line only what lies inside the runs of text attributes the field
// gives; Qt 6.4's own interface gives an empty run at every offset, and Orca said no value. One
// character and more go by different ways in Orca.
TEST_F(LecteurEcranTest, TheLengthBoxGivesItsWholeTextOnTakingTheFocus) {
  for (const char* texte : {"2", "10"}) {
    SCOPED_TRACE(texte);
    form->EditLongueurSequence->setText(QString::fromUtf8(texte));
    form->ButtonNbNotes->setFocus(Qt::TabFocusReason);
    form->EditLongueurSequence->setFocus(Qt::BacktabFocusReason);
    const std::string attendu = std::string("texte Longueur de la séquence : ") + texte;
    std::vector<std::string> lignes;
    const bool lu = QTest::qWaitFor(
        [&] {
          for (std::string& l : Entendu()) {
            if (l.starts_with("texte ")) lignes.push_back(std::move(l));
          }
          return std::find(lignes.begin(), lignes.end(), attendu) != lignes.end();
        },
        5000);
    std::string tout;
    for (const std::string& l : lignes) tout += "'" + l + "' ";
    EXPECT_TRUE(lu) << "the client never read \"" << attendu << "\"; it read: " << tout;
  }
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  // Before the servers, which inherit them.
  const TDossiersPrives dossiers("ui_lecteur_ecran_test");
  if (!dossiers.Prets()) return 1;
  TBusEcoute bus;
  bus.Demarrer();
  Bus = &bus;
  if (!bus.echec.empty()) return RUN_ALL_TESTS();
  int argcQt = 1;
  TApplication application(argcQt, argv);
  // A handler's error fails the test rather than wait in its box.
  application.DefinirAfficheurErreur([](const QString& message) {
    ADD_FAILURE() << "unexpected error: " << message.toStdString();
  });
  const TGardeModale garde;
  return RUN_ALL_TESTS();
}
