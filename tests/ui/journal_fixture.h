#pragma once
// The main window with a real journal on a file in a private folder.

#include <QDir>
#include <QTemporaryDir>

#include "fenetre_fixture.h"
#include "journal/journal_sqlite.h"
#include "ui/fenetre_progres.h"

inline QPushButton* BoutonDeNote(const TForm1& form, TNumeroNote note) {
  for (std::size_t i = 0; i < BoutonsManche.size(); ++i) {
    if (BoutonsManche[i].Note == note) return form.Manche[i];
  }
  return nullptr;
}

class JournalFenetreTest : public FenetreTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dossier_.isValid()) << dossier_.errorString().toStdString();
    dossierDonnees = dossier_.filePath(u"velmora"_qs);
    chemin = dossierDonnees + u"/progres.sqlite"_qs;
    ASSERT_TRUE(QDir().mkpath(dossierDonnees));
    FenetreTest::SetUp();
  }

  // The journal on the private folder, handed to a new window.
  void NouvelleFenetre() {
    form.reset();
    journal = std::make_unique<TJournalSqlite>(chemin);
    form = std::make_unique<TForm1>(exercice, joueur, journal.get());
    form->BrancherProgres(CreerFenetreProgres);
    form->show();
  }
  TJournalSqlite& Journal() const { return *static_cast<TJournalSqlite*>(journal.get()); }

  // Settings then a drawn and heard sequence; the clock at 0 draws 14, 7, 29 over the neck.
  void Preparer(const char* longueur) {
    Valider(longueur);
    Cliquer("Button_nouvellenote");
    Cliquer("Button_question");
  }
  // Answers the next position right or one semitone off; returns the note given.
  TNumeroNote Repondre(bool juste) {
    const TNumeroNote attendue = exercice.Sequence(exercice.Position() + 1);
    const TNumeroNote note = juste ? attendue : attendue + (attendue == NombreNotes ? -1 : 1);
    Cliquer(BoutonDeNote(*form, note));
    return note;
  }

  QString dossierDonnees;
  QString chemin;

 private:
  QTemporaryDir dossier_;
};
