// A copy of the program for the journal's tests: the real window and journal on the file given,
// answering by itself. Prints one line per verdict on screen, "<rang> <juste>", and after the
// last one kills itself at once, as a user's `kill -9` would, leaving no time to tidy up.
// Usage: enfant_journal FICHIER NOMBRE_DE_REPONSES

#include <signal.h>
#include <unistd.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <cstdio>

#include "exercise/exercice.h"
#include "journal/journal_sqlite.h"
#include "ui/application.h"
#include "ui/form1.h"

namespace {
QPushButton* BoutonDeNote(TForm1& form, TNumeroNote note) {
  for (std::size_t i = 0; i < BoutonsManche.size(); ++i) {
    if (BoutonsManche[i].Note == note) return form.Manche[i];
  }
  return nullptr;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  TApplication application(argc, argv);
  TExercice exercice;
  TJoueurMuet joueur;
  TJournalSqlite journal(QString::fromLocal8Bit(argv[1]));
  const int reponses = std::atoi(argv[2]);
  TForm1 form(exercice, joueur, &journal);
  form.show();
  form.EditLongueurSequence->setText(u"3"_qs);
  QTest::mouseClick(form.ButtonNbNotes, Qt::LeftButton);
  QTest::mouseClick(form.Button_nouvellenote, Qt::LeftButton);
  QTest::mouseClick(form.Button_question, Qt::LeftButton);
  for (int i = 0; i < reponses; ++i) {
    // Every other answer right, the others one semitone off.
    const int rang = exercice.Position() + 1;
    const TNumeroNote attendue = exercice.Sequence(rang);
    const TNumeroNote note = i % 2 == 0 ? attendue : (attendue == 1 ? 2 : attendue - 1);
    QTest::mouseClick(BoutonDeNote(form, note), Qt::LeftButton);
    QApplication::processEvents();  // painted
    const bool juste = form.LabelsJustes[static_cast<std::size_t>(rang - 1)]->isVisible();
    if (!juste && !form.LabelsFaux[static_cast<std::size_t>(rang - 1)]->isVisible()) return 3;
    std::printf("%d %d\n", rang, juste ? 1 : 0);
    std::fflush(stdout);
  }
  if (!journal.Panne().isEmpty()) return 4;
  ::kill(::getpid(), SIGKILL);
  return 5;
}
