#pragma once
// The one way the window keeps and reads back the answers judged: the progress journal.

#include <QObject>
#include <QString>
#include <optional>

#include "exercise/poids_revision.h"
#include "journal/entree_journal.h"

class TJournal : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Keeps one answer. When it returns the answer is in the file, safe from the program being
  // killed, unless another program holds the file: then it waits in memory and is written once
  // the file is free. A fault is never thrown: the journal stops keeping answers and says why,
  // once.
  virtual void Enregistrer(const TEntreeJournal& entree) = 0;

  // Everything the progress picture shows, summed by the file itself; nothing when the history
  // cannot be read whole.
  virtual std::optional<TBilan> Bilan() = 0;
  // What the weights that aim the draw at the notes this player misses are made from, sums the
  // file keeps, as of now; nothing while answers are not being kept or cannot be read (the draw
  // stays uniform then).
  virtual std::optional<TEtatRevision> EtatRevision() = 0;
  // Writes every answer as CSV, oldest first. False if the file could not be written.
  virtual bool Exporter(const QString& chemin) = 0;
  // Forgets every answer. False if the history could not be cleared.
  virtual bool Effacer() = 0;

  // Why answers are not being kept, in one short sentence in the language in force; empty while
  // they are.
  virtual QString Panne() const = 0;
  // What Averti said last, in the language now in force; empty before it said anything.
  virtual QString DernierAvis() const = 0;

 signals:
  // Told once per journal: answers are no longer kept, or the history was set aside.
  void Averti(const QString& phrase);
};
