#pragma once
// The journal kept in a SQLite file through Qt SQL: one table of answers in write-ahead-log
// mode, shared safely with a second copy of the program.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>

#include "journal/fichier_partage.h"
#include "journal/journal.h"

class QTimer;
class TSynchronisationWal;

// Why the journal stopped keeping answers (or set a file aside), as the window says it.
enum TCausePanne {
  cpDossier,  // the folder or the file cannot be written
  cpDisquePlein,
  cpVersion,    // the file was made by a newer version
  cpVerrou,     // another program holds the file longer than a copy of this one would
  cpIllisible,  // the file was not a database: set aside, a new one started
  cpRemplace,   // another copy renamed the file away or put a new one in its place
  cpAutre,
};

// The statement that adds one answer and the binding of its values, in the table's column
// order; the benchmark fills its large file through the same two.
QString RequeteInsertionJournal();
void LierEntreeJournal(QSqlQuery& requete, const TEntreeJournal& entree);

// The one French sentence the window shows for the cause.
QString PhrasePanne(TCausePanne cause);

class TJournalSqlite final : public TJournal {
  Q_OBJECT

 public:
  // velmora/progres.sqlite under the user's data folder ($XDG_DATA_HOME, ~/.local/share).
  static QString CheminParDefaut();

  explicit TJournalSqlite(QString chemin, QObject* parent = nullptr);
  ~TJournalSqlite() override;

  // Opens the file, making it and its folder if need be; the first answer does it otherwise.
  void Ouvrir();

  void Enregistrer(const TEntreeJournal& entree) override;
  std::optional<TBilan> Bilan() override;
  std::optional<TEtatRevision> EtatRevision() override;
  bool Exporter(const QString& chemin) override;
  bool Effacer() override;
  QString Panne() const override { return panne_ ? PhrasePanne(*panne_) : QString(); }
  QString DernierAvis() const override { return avis_ ? PhrasePanne(*avis_) : QString(); }

  // Returns once every answer kept so far is on the disk itself, not only handed to the system;
  // an answer that could not be put there stops the journal, with its sentence.
  void AttendreDisque();

 private:
  enum TEtat { etFerme, etOuvert, etEnPanne };
  enum class TMiseDeCote { Faite, DejaFaite, Impossible };

  std::optional<TCausePanne> OuvrirFichier();
  std::optional<TCausePanne> LireVersion(int& version);
  std::optional<TCausePanne> Migrer();
  std::optional<TCausePanne> Echec(const QSqlError& erreur, const char* quoi);
  // False, the journal stopped, when the file opened is no longer the journal's.
  bool ToujoursLeJournal();
  std::optional<TCausePanne> Inserer(const TEntreeJournal& entree);
  void Ecrire();
  // The file is held by another copy: the answers in memory are tried again soon.
  void Patienter();
  bool FichierDuJournal(const QString& chemin) const;
  TMiseDeCote MettreDeCote();
  void VerifierDisque();
  void Fermer();
  void TomberEnPanne(TCausePanne cause);

  QString chemin_;
  QString cheminReel_;                        // the file SQLite opened, links resolved
  std::optional<TIdentiteFichier> identite_;  // of the file this copy opened
  std::unique_ptr<TVerrouDossier> verrou_;
  QString nomConnexion_;
  TEtat etat_ = etFerme;
  bool misDeCote_ = false;  // a file is set aside once per run, not in a loop
  // Kept as causes, so that a sentence is said in the language in force when it is read.
  std::optional<TCausePanne> panne_;
  std::optional<TCausePanne> avis_;
  std::optional<QSqlQuery> insertion_;
  std::unique_ptr<TSynchronisationWal> synchronisation_;
  // Answers not yet in the file, while another copy holds it; since when it has, and whether
  // that was said.
  std::deque<TEntreeJournal> enAttente_;
  QTimer* relance_;
  std::optional<std::chrono::steady_clock::time_point> occupeDepuis_;
  bool verrouDit_ = false;
};
