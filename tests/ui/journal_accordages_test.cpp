// A journal kept before tunings, opened by this program: its rows and sums as they were, then
// answers in two tunings recorded by pitch, and "Progrès" and the weak notes following the
// tuning played.

#include <QAction>
#include <algorithm>

#include "fichier_journal.h"
#include "journal/schema_journal.h"
#include "journal_fixture.h"

namespace {
// A button that sounds `note` on the neck tuned as the window is.
QPushButton* BoutonQuiJoue(const TForm1& form, TNumeroNote note) {
  for (std::size_t i = 0; i < BoutonsManche.size(); ++i) {
    if (form.Accordage().NoteEnPosition(BoutonsManche[i].Corde, BoutonsManche[i].Frette) == note)
      return form.Manche[i];
  }
  return nullptr;
}

// Every index and trigger, the program's and the user's, as SQLite keeps their text.
const QString Schema =
    u"SELECT type, name, sql FROM sqlite_schema WHERE type IN ('index', 'trigger') ORDER BY name"_qs;

const QString ToutesLesReponses =
    u"SELECT rowid, instant, sequence, rang, note_attendue, note_donnee, juste, maniere, "
    "longueur, note_debut, note_fin FROM reponses ORDER BY rowid"_qs;
}  // namespace

class JournalAccordagesTest : public JournalFenetreTest {
 protected:
  // A file as the last version before tunings made it, with a gap in its row numbers, and a view,
  // an index and a trigger its user wrote.
  void FichierVersion4() {
    const TFichierJournal fichier(chemin);
    for (std::size_t etape = 0; etape < 4; ++etape)
      for (const QString& instruction : MigrationsJournal()[etape]) fichier.Executer(instruction);
    fichier.Executer(u"PRAGMA user_version = 4"_qs);
    for (const auto& [rowid, note, juste] :
         {std::tuple{1, 7, 1}, {2, 7, 0}, {5, 37, 1}, {9, 1, 0}, {10, 1, 1}})
      fichier.Executer(
          u"INSERT INTO reponses (rowid, instant, sequence, rang, note_attendue, "
          "note_donnee, juste, maniere, longueur, note_debut, note_fin) VALUES "
          "(%1, %1 * 1000, 1, 1, %2, %2, %3, 'clic', 1, 1, 37)"_qs.arg(rowid)
              .arg(note)
              .arg(juste));
    fichier.Executer(
        u"CREATE VIEW justes_par_note AS SELECT note_attendue, sum(juste) AS justes "
        "FROM reponses GROUP BY note_attendue"_qs);
    fichier.Executer(u"CREATE INDEX par_instant ON reponses (instant)"_qs);
    fichier.Executer(u"CREATE TABLE vues (reponse INTEGER)"_qs);
    fichier.Executer(
        u"CREATE TRIGGER compter AFTER INSERT ON reponses BEGIN "
        "INSERT INTO vues VALUES (NEW.rowid); END"_qs);
    avant_ = fichier.Lignes(ToutesLesReponses);
    schemaAvant_ = fichier.Lignes(Schema);
    revisionAvant_ = fichier.Lignes(u"SELECT * FROM revision_notes ORDER BY note_attendue"_qs);
  }

  void RepondreJuste(int combien) {
    for (int k = 0; k < combien; ++k) {
      const TNumeroNote attendue = exercice.Sequence(exercice.Position() + 1);
      QPushButton* bouton = BoutonQuiJoue(*form, attendue);
      ASSERT_NE(bouton, nullptr) << attendue;
      Cliquer(bouton);
    }
  }

  std::vector<QVariantList> avant_, revisionAvant_, schemaAvant_;
};

TEST_F(JournalAccordagesTest, AVersion4FileKeepsItsRowsAndTakesAnswersInTwoTunings) {
  FichierVersion4();
  NouvelleFenetre();
  Preparer("3");  // standard tuning: 14, 7, 29
  RepondreJuste(3);
  {
    const TFichierJournal fichier(chemin);
    EXPECT_EQ(fichier.Valeur(u"PRAGMA user_version"_qs).toInt(), VersionSchemaJournal());
    std::vector<QVariantList> lignes = fichier.Lignes(ToutesLesReponses);
    ASSERT_EQ(lignes.size(), avant_.size() + 3);
    EXPECT_EQ(std::vector(lignes.begin(), lignes.begin() + 5), avant_);
    EXPECT_EQ(lignes[5][0].toInt(), 11);  // numbered on from the last, as before
    EXPECT_EQ(fichier.Lignes(u"SELECT * FROM revision_notes WHERE note_attendue IN (1, 37) "
                             "ORDER BY note_attendue"_qs),
              (std::vector{revisionAvant_[0], revisionAvant_[2]}));
    // The user's view reads the new table; the triggers, the program's and the user's, and the
    // user's index are there again, word for word, and the user's trigger counts the new answers.
    EXPECT_EQ(
        fichier.Valeur(u"SELECT justes FROM justes_par_note WHERE note_attendue = 7"_qs).toInt(),
        2);
    // Version 6's trigger comes on top.
    std::vector<QVariantList> schema = fichier.Lignes(Schema);
    const auto sixieme = std::find_if(schema.begin(), schema.end(), [](const QVariantList& l) {
      return l[1].toString() == u"reponses_jours_notes"_qs;
    });
    ASSERT_NE(sixieme, schema.end());
    schema.erase(sixieme);
    EXPECT_EQ(schema, schemaAvant_);
    EXPECT_EQ(fichier.Valeur(u"SELECT group_concat(reponse) FROM vues"_qs).toString(),
              u"11,12,13"_qs);
  }

  // Drop C, its lowest string alone: notes -3 to 4, kept by their pitch.
  form->AccordagesNommes1.back()->trigger();
  CliquerElement(Trouver<QListWidget>("ListBoxFin"), 0);
  ASSERT_EQ(exercice.NoteDebut(), -3);
  Preparer("10");
  RepondreJuste(10);
  EXPECT_EQ(VerdictsVisibles(), "1O 2O 3O 4O 5O 6O 7O 8O 9O 10O");
  const TFichierJournal fichier(chemin);
  const auto graves = fichier.Lignes(
      u"SELECT note_attendue, note_donnee, note_debut, note_fin FROM reponses WHERE rowid > 13"_qs);
  ASSERT_EQ(graves.size(), 10u);
  bool sousLeMi = false;
  for (const QVariantList& ligne : graves) {
    EXPECT_EQ(ligne[0], ligne[1]);
    EXPECT_GE(ligne[0].toInt(), -3);
    EXPECT_LE(ligne[0].toInt(), 4);
    EXPECT_EQ(ligne[2].toInt(), -3);
    EXPECT_EQ(ligne[3].toInt(), 4);
    sousLeMi = sousLeMi || ligne[0].toInt() < 1;
  }
  EXPECT_TRUE(sousLeMi);
  // The sums count them too, and the weights read them.
  const auto bas = fichier.Lignes(
      u"SELECT sum(reponses) FROM bilan_notes WHERE note_attendue BETWEEN -3 AND 4"_qs);
  EXPECT_EQ(bas[0][0].toInt(),
            fichier.Valeur(u"SELECT count(*) FROM reponses WHERE note_attendue BETWEEN -3 AND 4"_qs)
                .toInt());
  const std::optional<TBilan> bilan = Journal().Bilan();
  ASSERT_TRUE(bilan);
  EXPECT_EQ(bilan->Reponses, 18);
  int basLus = 0;
  for (TNumeroNote n = -3; n <= 0; ++n) basLus += static_cast<int>(bilan->Notes[n].Reponses);
  EXPECT_EQ(basLus,
            fichier.Valeur(u"SELECT count(*) FROM reponses WHERE note_attendue < 1"_qs).toInt());
}

// "Progrès" draws its neck in the tuning played, and its "À revoir" names only notes that neck
// plays; the weak-note draw weighs the notes of the range drawn from.
TEST_F(JournalAccordagesTest, ProgresAndTheWeakNotesFollowTheTuningPlayed) {
  NouvelleFenetre();
  form->AccordagesNommes1.back()->trigger();  // drop C
  CliquerElement(Trouver<QListWidget>("ListBoxFin"), 0);
  Preparer("10");
  RepondreJuste(10);
  const std::vector<TNumeroNote> graves = exercice.Ecouter();
  form->Progres1->trigger();
  ASSERT_NE(form->FenetreProgres, nullptr);
  auto& fenetre = static_cast<TFenetreProgres&>(*form->FenetreProgres);
  // String 6 open is C now; its case counts the answers to C.
  const auto c = std::count(graves.begin(), graves.end(), -3);
  QLabel* caseDo = fenetre.Cases[static_cast<std::size_t>(5 * NombreFrettes)];
  EXPECT_TRUE(caseDo->accessibleName().startsWith(u"Corde 6, case 0 : do1, "_qs))
      << caseDo->accessibleName().toStdString();
  EXPECT_EQ(caseDo->text(), c == 0 ? u"–"_qs : u"%1/%1"_qs.arg(c));

  // Back to standard with the window left open: the neck's low string is E again at once, and
  // notes below it are left out of "À revoir" though the journal keeps them.
  form->AccordagesNommes1.front()->trigger();
  EXPECT_TRUE(caseDo->accessibleName().startsWith(u"Corde 6, case 0 : mi1, "_qs));
  for (const char* grave : {"do1 ", "do#1 ", "r\u00e91 ", "r\u00e9#1 "})
    EXPECT_FALSE(fenetre.LabelARevoir->text().contains(QString::fromUtf8(grave)))
        << fenetre.LabelARevoir->text().toStdString();

  // Weak notes on: in drop C every draw of the low string's range is a note that string plays.
  form->AccordagesNommes1.back()->trigger();
  form->Ciblernotesfaibles1->trigger();
  ASSERT_TRUE(form->Ciblernotesfaibles1->isChecked());
  for (int s = 0; s < 5; ++s) {
    Preparer("10");
    for (const TNumeroNote note : exercice.Ecouter()) {
      EXPECT_GE(note, -3);
      EXPECT_LE(note, 4);
    }
  }
}
