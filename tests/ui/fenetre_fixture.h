#pragma once
// A real main window on Qt's offscreen platform, with a player that records what it is asked
// to play instead of making sound.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "exercise/exercice.h"
#include "garde_modale.h"
#include "journal/journal.h"
#include "ui/application.h"
#include "ui/form1.h"
#include "ui/parametres.h"

struct TAppelJoueur {
  TNumeroNote note;
  TModeLecture mode;
  bool avecAttente;  // the window handed in a way to keep itself alive

  bool operator==(const TAppelJoueur&) const = default;
};

using TPendantLecture = std::function<void(TNumeroNote, TModeLecture, const TPendantAttente&)>;

// The window's player: records each call, then runs what the test wants done while it plays.
class TJoueurEnregistreur final : public TJoueurNotes {
 public:
  TJoueurEnregistreur(std::vector<TAppelJoueur>& appels, const TPendantLecture& pendantLecture)
      : appels_(appels), pendantLecture_(pendantLecture) {}

  void JouerNote(TNumeroNote note, TModeLecture mode, const TPendantAttente& attente) override {
    appels_.push_back({note, mode, static_cast<bool>(attente)});
    if (pendantLecture_) pendantLecture_(note, mode, attente);
  }
  void Arreter() override { ++Arrets; }

  int Arrets = 0;  // notes halted

 private:
  std::vector<TAppelJoueur>& appels_;
  const TPendantLecture& pendantLecture_;
};

class FenetreTest : public testing::Test {
 protected:
  void SetUp() override {
    exercice = TExercice{[] { return std::int64_t{0}; }};
    appels.clear();
    erreurs.clear();
    pendantLecture = nullptr;
    Application()->DefinirAfficheurErreur(
        [this](const QString& message) { erreurs.push_back(message); });
    // Every test starts as the program's first run; main() made the folder private.
    TParametres().clear();
    form = std::make_unique<TForm1>(exercice, joueur, journal.get());
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  // An error the test did not claim fails it, even one shown while the window closes.
  void TearDown() override {
    form.reset();
    for (const QString& message : erreurs)
      ADD_FAILURE() << "unexpected error: " << message.toStdString();
    erreurs.clear();
    Application()->DefinirAfficheurErreur([](const QString& message) {
      ADD_FAILURE() << "unexpected error: " << message.toStdString();
    });
  }

  static TApplication* Application() { return qobject_cast<TApplication*>(qApp); }

  // The errors shown so far, which the test thereby expects; they no longer fail it.
  std::vector<QString> PrendreErreurs() { return std::exchange(erreurs, {}); }

  template <typename T = QWidget>
  T* Trouver(const char* nom) const {
    auto* objet = form->findChild<T*>(QString::fromLatin1(nom));
    EXPECT_NE(objet, nullptr) << nom;
    return objet;
  }
  QPushButton* Bouton(const char* nom) const { return Trouver<QPushButton>(nom); }

  static void Cliquer(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
  void Cliquer(const char* nom) const { Cliquer(Trouver(nom)); }

  // A click on the item at row, scrolled into view first without selecting it.
  static void CliquerElement(QListWidget* liste, int ligne) {
    QListWidgetItem* element = liste->item(ligne);
    liste->scrollToItem(element);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                      liste->visualItemRect(element).center());
  }

  void Valider(const char* longueur) const {
    auto* edit = Trouver<QLineEdit>("EditLongueurSequence");
    edit->setText(QString::fromLatin1(longueur));
    Cliquer("ButtonNbNotes");
  }

  // Draws a sequence of `longueur` and plays it, `entree` triggered while a note of it sounds.
  void DeclencherPendantLecture(QAction* entree, const char* longueur = "2") {
    Valider(longueur);
    Cliquer("Button_nouvellenote");
    pendantLecture = [entree](TNumeroNote, TModeLecture mode, const TPendantAttente&) {
      if (mode == mlSynchrone) entree->trigger();
    };
    Cliquer("Button_question");
    pendantLecture = nullptr;
  }

  // Names of the verdict labels on show, e.g. "1O 2N".
  std::string VerdictsVisibles() const {
    std::string noms;
    for (int k = 1; k <= LongueurSequenceMax; ++k) {
      for (const char suffixe : {'O', 'N'}) {
        const auto nom = "LabelNote" + std::to_string(k) + suffixe;
        if (Trouver<QLabel>(nom.c_str())->isVisibleTo(form->GroupBoxBonneReponse)) {
          noms += (noms.empty() ? "" : " ") + std::to_string(k) + suffixe;
        }
      }
    }
    return noms;
  }

  // The clock stands at 0: a length of 3 over the whole neck draws 14, 7, 29.
  TExercice exercice;
  std::vector<TAppelJoueur> appels;
  std::vector<QString> erreurs;  // shown and not yet claimed with PrendreErreurs
  // Runs inside each call of the player, to act while a note plays.
  TPendantLecture pendantLecture;
  TJoueurEnregistreur joueur{appels, pendantLecture};
  // Handed to the window when a test sets it before SetUp; outlives the window.
  std::unique_ptr<TJournal> journal;
  // No dialog a test leaves up holds it past its bound.
  TGardeModale gardeModale;
  std::unique_ptr<TForm1> form;
};
