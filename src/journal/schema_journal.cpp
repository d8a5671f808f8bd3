#include "journal/schema_journal.h"

namespace {
// One row per judged answer; the three tables after it are sums kept by the trigger, so that the
// picture reads a few hundred rows however long the history. They follow inserts only: the
// program never deletes single answers, and clears all four tables together.
const QStringList Version1{
    uR"(CREATE TABLE reponses (
  instant       INTEGER NOT NULL,
  sequence      INTEGER NOT NULL,
  rang          INTEGER NOT NULL CHECK (rang BETWEEN 1 AND 10),
  note_attendue INTEGER NOT NULL CHECK (note_attendue BETWEEN 1 AND 37),
  note_donnee   INTEGER NOT NULL CHECK (note_donnee BETWEEN 1 AND 37),
  juste         INTEGER NOT NULL CHECK (juste IN (0, 1)),
  maniere       TEXT    NOT NULL CHECK (maniere IN ('clic', 'guitare')),
  longueur      INTEGER NOT NULL CHECK (longueur BETWEEN 1 AND 10),
  note_debut    INTEGER NOT NULL,
  note_fin      INTEGER NOT NULL))"_qs,
    uR"(CREATE TABLE bilan_notes (
  note_attendue INTEGER PRIMARY KEY,
  reponses      INTEGER NOT NULL,
  justes        INTEGER NOT NULL))"_qs,
    uR"(CREATE TABLE bilan_heures (
  heure    INTEGER PRIMARY KEY,
  reponses INTEGER NOT NULL,
  justes   INTEGER NOT NULL))"_qs,
    u"CREATE TABLE sequences (sequence INTEGER PRIMARY KEY)"_qs,
    uR"(CREATE TRIGGER reponses_bilans AFTER INSERT ON reponses BEGIN
  INSERT INTO bilan_notes VALUES (NEW.note_attendue, 1, NEW.juste)
    ON CONFLICT (note_attendue) DO UPDATE
    SET reponses = reponses + 1, justes = justes + excluded.justes;
  INSERT INTO bilan_heures VALUES (NEW.instant / 3600000, 1, NEW.juste)
    ON CONFLICT (heure) DO UPDATE
    SET reponses = reponses + 1, justes = justes + excluded.justes;
  INSERT OR IGNORE INTO sequences VALUES (NEW.sequence);
END)"_qs,
};
}  // namespace

const std::vector<QStringList>& MigrationsJournal() {
  static const std::vector<QStringList> migrations{Version1};
  return migrations;
}

int VersionSchemaJournal() {
  return static_cast<int>(MigrationsJournal().size());
}
