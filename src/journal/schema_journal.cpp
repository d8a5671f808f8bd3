#include "journal/schema_journal.h"

#include "exercise/poids_revision.h"

namespace {
const QString DeclencheurBilans{
    uR"(CREATE TRIGGER reponses_bilans AFTER INSERT ON reponses BEGIN
  INSERT INTO bilan_notes VALUES (NEW.note_attendue, 1, NEW.juste)
    ON CONFLICT (note_attendue) DO UPDATE
    SET reponses = reponses + 1, justes = justes + excluded.justes;
  INSERT INTO bilan_heures VALUES (NEW.instant / 3600000, 1, NEW.juste)
    ON CONFLICT (heure) DO UPDATE
    SET reponses = reponses + 1, justes = justes + excluded.justes;
  INSERT OR IGNORE INTO sequences VALUES (NEW.sequence);
END)"_qs};

const QString DeclencheurQuarts{
    uR"(CREATE TRIGGER reponses_quarts AFTER INSERT ON reponses BEGIN
  INSERT INTO bilan_quarts VALUES (NEW.instant / 900000, 1, NEW.juste)
    ON CONFLICT (quart) DO UPDATE
    SET reponses = reponses + 1, justes = justes + excluded.justes;
END)"_qs};

// As version 4 made it, with the column of all wrong answers.
QString DeclencheurRevision() {
  return uR"(CREATE TRIGGER reponses_revision AFTER INSERT ON reponses BEGIN
  INSERT INTO revision_notes VALUES (NEW.note_attendue, 1, 1 - NEW.juste, 1, NEW.rowid, 1 - NEW.juste)
    ON CONFLICT (note_attendue) DO UPDATE
    SET demandes = demandes + 1,
        erreurs_ponderees = erreurs_ponderees * %1 + excluded.erreurs_ponderees,
        demandes_ponderees = demandes_ponderees * %1 + 1,
        derniere = excluded.derniere,
        erreurs = erreurs + excluded.erreurs;
END)"_qs.arg(QString::number(FacteurBilan, 'g', 17));
}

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
    DeclencheurBilans,
};

// What the draw aimed at weak notes reads: for each note, its answers and two sums that forget
// older answers (each answer to the note multiplies them by FacteurBilan first), and the number
// of the answer that last asked it, the rowid of reponses. Kept by a trigger too, so that a row
// another program inserts counts; only + and * are used, which every SQLite build has. The step
// fills it from the answers already kept, each note's k-th answer from its last weighed
// FacteurBilan^k (powers past 400 are below 10^-18 and left out).
QStringList Version2() {
  const QString facteur = QString::number(FacteurBilan, 'g', 17);
  return {
      uR"(CREATE TABLE revision_notes (
  note_attendue      INTEGER PRIMARY KEY,
  demandes           INTEGER NOT NULL,
  erreurs_ponderees  REAL    NOT NULL,
  demandes_ponderees REAL    NOT NULL,
  derniere           INTEGER NOT NULL))"_qs,
      uR"(INSERT INTO revision_notes
WITH RECURSIVE puissances (k, p) AS (
  SELECT 0, 1.0 UNION ALL SELECT k + 1, p * %1 FROM puissances WHERE k < 400),
rangs AS (
  SELECT note_attendue, juste, rowid AS numero,
         row_number() OVER (PARTITION BY note_attendue ORDER BY rowid DESC) - 1 AS k
  FROM reponses)
SELECT note_attendue, count(*),
       total(CASE WHEN juste = 0 THEN p ELSE 0 END), total(p), max(numero)
FROM rangs LEFT JOIN puissances USING (k)
GROUP BY note_attendue)"_qs.arg(facteur),
      uR"(CREATE TRIGGER reponses_revision AFTER INSERT ON reponses BEGIN
  INSERT INTO revision_notes VALUES (NEW.note_attendue, 1, 1 - NEW.juste, 1, NEW.rowid)
    ON CONFLICT (note_attendue) DO UPDATE
    SET demandes = demandes + 1,
        erreurs_ponderees = erreurs_ponderees * %1 + excluded.erreurs_ponderees,
        demandes_ponderees = demandes_ponderees * %1 + 1,
        derniere = excluded.derniere;
END)"_qs.arg(facteur),
  };
}

// Answers by quarter of an hour UTC, which every time zone's offset is a whole number of: the
// window groups them into local days exactly, in UTC+5:30 or +5:45 too. bilan_heures stays, for
// the queries users have written against it.
const QStringList Version3{
    uR"(CREATE TABLE bilan_quarts (
  quart    INTEGER PRIMARY KEY,
  reponses INTEGER NOT NULL,
  justes   INTEGER NOT NULL))"_qs,
    uR"(INSERT INTO bilan_quarts
SELECT instant / 900000, count(*), sum(juste) FROM reponses GROUP BY instant / 900000)"_qs,
    DeclencheurQuarts,
};

// Each note's wrong answers since the first, all alike, for the draw aimed at weak notes: filled
// from the answers kept, and kept by the second trigger, made anew with the column.
const QStringList Version4{
    u"ALTER TABLE revision_notes ADD COLUMN erreurs INTEGER NOT NULL DEFAULT 0"_qs,
    uR"(UPDATE revision_notes SET erreurs = e.n
FROM (SELECT note_attendue, count(*) AS n FROM reponses WHERE juste = 0 GROUP BY note_attendue) AS e
WHERE e.note_attendue = revision_notes.note_attendue)"_qs,
    u"DROP TRIGGER reponses_revision"_qs,
    DeclencheurRevision(),
};

// Other tunings reach notes -3 to 39. SQLite cannot change a CHECK in place: the answers move to
// a table made anew, each row with its rowid (revision_notes numbers answers by it), and the
// triggers, dropped with the old table, are made again. The legacy rename leaves alone the views
// a user may have written on reponses, which the new table serves as the old one did.
const QStringList Version5{
    uR"(CREATE TABLE reponses_accordages (
  instant       INTEGER NOT NULL,
  sequence      INTEGER NOT NULL,
  rang          INTEGER NOT NULL CHECK (rang BETWEEN 1 AND 10),
  note_attendue INTEGER NOT NULL CHECK (note_attendue BETWEEN -3 AND 39),
  note_donnee   INTEGER NOT NULL CHECK (note_donnee BETWEEN -3 AND 39),
  juste         INTEGER NOT NULL CHECK (juste IN (0, 1)),
  maniere       TEXT    NOT NULL CHECK (maniere IN ('clic', 'guitare')),
  longueur      INTEGER NOT NULL CHECK (longueur BETWEEN 1 AND 10),
  note_debut    INTEGER NOT NULL,
  note_fin      INTEGER NOT NULL))"_qs,
    uR"(INSERT INTO reponses_accordages (rowid, instant, sequence, rang, note_attendue,
  note_donnee, juste, maniere, longueur, note_debut, note_fin)
SELECT rowid, instant, sequence, rang, note_attendue, note_donnee, juste, maniere, longueur,
  note_debut, note_fin FROM reponses ORDER BY rowid)"_qs,
    u"DROP TABLE reponses"_qs,
    u"PRAGMA legacy_alter_table = ON"_qs,
    u"ALTER TABLE reponses_accordages RENAME TO reponses"_qs,
    u"PRAGMA legacy_alter_table = OFF"_qs,
    DeclencheurBilans,
    DeclencheurRevision(),
    DeclencheurQuarts,
};
// Each note's answers by local day, for the count of sure notes day by day: the window replays
// them in order, a row per note and day however many answers the day holds. The day is the one
// the clock of the program that inserted the row showed (days since 1970-01-01 in its time zone).
// An instant past the year 9999 has no day (SQLite's date functions stop there): its row is left
// out here, as the other sums keep it, rather than refused.
const QString JourLocal{
    u"CAST(julianday(NEW.instant / 1000, 'unixepoch', 'localtime', 'start of day') - 2440587.5 "
    "AS INTEGER)"_qs};
const QStringList Version6{
    uR"(CREATE TABLE bilan_jours_notes (
  jour          INTEGER NOT NULL,
  note_attendue INTEGER NOT NULL,
  reponses      INTEGER NOT NULL,
  justes        INTEGER NOT NULL,
  PRIMARY KEY (jour, note_attendue)) WITHOUT ROWID)"_qs,
    uR"(INSERT INTO bilan_jours_notes
SELECT %1 AS jour, note_attendue, count(*), sum(juste) FROM reponses AS NEW
GROUP BY jour, note_attendue HAVING jour IS NOT NULL)"_qs.arg(JourLocal),
    uR"(CREATE TRIGGER reponses_jours_notes AFTER INSERT ON reponses BEGIN
  INSERT INTO bilan_jours_notes
    SELECT jour, NEW.note_attendue, 1, NEW.juste FROM (SELECT %1 AS jour) WHERE jour IS NOT NULL
    ON CONFLICT (jour, note_attendue) DO UPDATE
    SET reponses = reponses + 1, justes = justes + excluded.justes;
END)"_qs.arg(JourLocal),
};
}  // namespace

const std::vector<QStringList>& MigrationsJournal() {
  static const std::vector<QStringList> migrations{Version1, Version2(), Version3,
                                                   Version4, Version5,   Version6};
  return migrations;
}

const QString& RequeteObjetsUtilisateurReponses() {
  static const QString requete =
      uR"(SELECT sql FROM sqlite_schema WHERE tbl_name = 'reponses' AND type IN ('index', 'trigger')
  AND sql IS NOT NULL
  AND name NOT IN ('reponses_bilans', 'reponses_revision', 'reponses_quarts', 'reponses_jours_notes')
ORDER BY rowid)"_qs;
  return requete;
}

int VersionSchemaJournal() {
  return static_cast<int>(MigrationsJournal().size());
}
