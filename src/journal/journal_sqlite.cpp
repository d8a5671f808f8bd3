#include "journal/journal_sqlite.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTextStream>
#include <atomic>

#include "exercise/poids_revision.h"
#include "journal/diagnostic_journal.h"
#include "journal/schema_journal.h"
#include "journal/synchronisation_wal.h"

namespace {
// Long enough for another copy of the program to finish a commit, short enough that a program
// holding the file costs the window one short stall before the journal gives up.
constexpr int AttenteVerrouMs = 500;

// SQLite's primary result codes, as Qt SQL passes them on.
enum : int {
  sqPerm = 3,
  sqBusy = 5,
  sqLocked = 6,
  sqReadonly = 8,
  sqCorrupt = 11,
  sqFull = 13,
  sqCantopen = 14,
  sqNotadb = 26,
};

// Below this, a write that failed failed for want of room, whatever SQLite made of it (a full
// file system may refuse the shared-memory file before any page is written).
constexpr qint64 PlaceMinimale = 64 * 1024;

TCausePanne CauseDe(const QSqlError& erreur, const QString& dossier) {
  const QStorageInfo volume(dossier);
  if (volume.isValid() && !volume.isReadOnly() && volume.bytesAvailable() < PlaceMinimale)
    return cpDisquePlein;
  switch (erreur.nativeErrorCode().toInt() & 0xff) {
    case sqPerm:
    case sqReadonly:
    case sqCantopen:
      return cpDossier;
    case sqBusy:
    case sqLocked:
      return cpVerrou;
    case sqCorrupt:
    case sqNotadb:
      return cpIllisible;
    case sqFull:
      return cpDisquePlein;
    default:
      return cpAutre;
  }
}

QString Iso(std::int64_t ms) {
  return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
}
}  // namespace

const char* NomManiere(TManiere maniere) {
  return maniere == mnGuitare ? "guitare" : "clic";
}

QString PhrasePanne(TCausePanne cause) {
  switch (cause) {
    case cpDossier:
      return u"Progrès non enregistré : le dossier des données n'accepte pas d'écriture."_qs;
    case cpDisquePlein:
      return u"Progrès non enregistré : le disque est plein."_qs;
    case cpVersion:
      return u"Progrès non enregistré : le fichier vient d'une version plus récente."_qs;
    case cpVerrou:
      return u"Progrès non enregistré : un autre programme bloque le fichier."_qs;
    case cpIllisible:
      return u"Fichier de progrès illisible mis de côté : un nouveau commence."_qs;
    case cpAutre:
      break;
  }
  return u"Progrès non enregistré : le fichier de progrès est en erreur."_qs;
}

QString TJournalSqlite::CheminParDefaut() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         u"/velmora/progres.sqlite"_qs;
}

TJournalSqlite::TJournalSqlite(QString chemin, QObject* parent)
    : TJournal(parent), chemin_(std::move(chemin)) {
  static std::atomic<int> compteur = 0;
  nomConnexion_ = u"velmora-journal-%1"_qs.arg(compteur++);
}

TJournalSqlite::~TJournalSqlite() {
  Fermer();
}

void TJournalSqlite::Ouvrir() {
  if (etat_ != etFerme) return;
  std::optional<TCausePanne> cause = OuvrirFichier();
  if (cause == cpIllisible && !misDeCote_) cause = MettreDeCote() ? OuvrirFichier() : cpAutre;
  if (cause) {
    TomberEnPanne(*cause);
    return;
  }
  etat_ = etOuvert;
}

std::optional<TCausePanne> TJournalSqlite::OuvrirFichier() {
  if (!QDir().mkpath(QFileInfo(chemin_).absolutePath())) {
    qCDebug(CategorieJournal) << "cannot make the folder of" << chemin_;
    return cpDossier;
  }
  QSqlDatabase base = QSqlDatabase::addDatabase(u"QSQLITE"_qs, nomConnexion_);
  base.setDatabaseName(chemin_);
  base.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=%1"_qs.arg(AttenteVerrouMs));
  if (!base.open()) return Echec(base.lastError(), "open");
  QSqlQuery requete(base);
  if (!requete.exec(u"PRAGMA user_version"_qs) || !requete.next())
    return Echec(requete.lastError(), "read user_version");
  const int version = requete.value(0).toInt();
  requete.finish();
  if (version > VersionSchemaJournal()) {
    qCDebug(CategorieJournal) << chemin_ << "has user_version" << version << "; this program knows"
                              << VersionSchemaJournal();
    return cpVersion;
  }
  // Commits reach the system at once (a killed program loses nothing); the disk itself is
  // reached by the synchronising thread, a moment later.
  for (const QString& pragma : {u"PRAGMA journal_mode = WAL"_qs, u"PRAGMA synchronous = NORMAL"_qs,
                                u"PRAGMA wal_autocheckpoint = 0"_qs}) {
    if (!requete.exec(pragma)) return Echec(requete.lastError(), "set up the connection");
  }
  if (!requete.exec(u"PRAGMA journal_mode"_qs) || !requete.next() ||
      requete.value(0).toString() != u"wal"_qs) {
    qCDebug(CategorieJournal) << chemin_ << "cannot be put in write-ahead-log mode";
    return cpDossier;
  }
  requete.finish();
  if (version < VersionSchemaJournal()) {
    if (const std::optional<TCausePanne> cause = Migrer()) return cause;
  }
  insertion_.emplace(base);
  if (!insertion_->prepare(RequeteInsertionJournal())) {
    return Echec(insertion_->lastError(), "prepare the insertion");
  }
  synchronisation_ = std::make_unique<TSynchronisationWal>(chemin_);
  return std::nullopt;
}

// Under the write lock, so that two copies starting together bring the file up once.
std::optional<TCausePanne> TJournalSqlite::Migrer() {
  QSqlQuery requete(QSqlDatabase::database(nomConnexion_, false));
  if (!requete.exec(u"BEGIN IMMEDIATE"_qs)) return Echec(requete.lastError(), "lock");
  const auto annuler = [&](const char* quoi) {
    const QSqlError erreur = requete.lastError();
    requete.exec(u"ROLLBACK"_qs);
    return Echec(erreur, quoi);
  };
  if (!requete.exec(u"PRAGMA user_version"_qs) || !requete.next())
    return annuler("read user_version");
  const int version = requete.value(0).toInt();
  requete.finish();  // a statement left open would hold the commit back
  if (version > VersionSchemaJournal()) {
    requete.exec(u"ROLLBACK"_qs);
    return cpVersion;
  }
  const std::vector<QStringList>& migrations = MigrationsJournal();
  for (auto etape = static_cast<std::size_t>(version); etape < migrations.size(); ++etape) {
    for (const QString& instruction : migrations[etape]) {
      if (!requete.exec(instruction)) return annuler("migrate");
    }
  }
  if (!requete.exec(u"PRAGMA user_version = %1"_qs.arg(VersionSchemaJournal())))
    return annuler("set user_version");
  if (!requete.exec(u"COMMIT"_qs)) return annuler("commit the migration");
  return std::nullopt;
}

std::optional<TCausePanne> TJournalSqlite::Echec(const QSqlError& erreur, const char* quoi) {
  qCDebug(CategorieJournal).noquote() << u"cannot %1 %2: %3 (SQLite code %4)"_qs.arg(
      QString::fromLatin1(quoi), chemin_, erreur.text(), erreur.nativeErrorCode());
  return CauseDe(erreur, QFileInfo(chemin_).absolutePath());
}

void TJournalSqlite::Enregistrer(const TEntreeJournal& entree) {
  Ouvrir();
  if (etat_ != etOuvert) return;
  if (Inserer(entree)) return;
  const std::optional<TCausePanne> cause = Echec(insertion_->lastError(), "insert into");
  // A file damaged inside is found only when written to: it is set aside as one that does not
  // open, and the answer goes to the new file.
  if (cause == cpIllisible && !misDeCote_) {
    etat_ = etFerme;
    if (!MettreDeCote()) {
      TomberEnPanne(cpAutre);
      return;
    }
    Ouvrir();
    if (etat_ == etOuvert && !Inserer(entree))
      TomberEnPanne(Echec(insertion_->lastError(), "insert into").value_or(cpAutre));
    return;
  }
  TomberEnPanne(cause.value_or(cpAutre));
}

QString RequeteInsertionJournal() {
  return u"INSERT INTO reponses (instant, sequence, rang, note_attendue, note_donnee, juste, "
         "maniere, longueur, note_debut, note_fin) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_qs;
}

void LierEntreeJournal(QSqlQuery& requete, const TEntreeJournal& e) {
  const QVariantList valeurs{qlonglong{e.Instant},
                             qlonglong{e.Sequence},
                             e.Rang,
                             e.NoteAttendue,
                             e.NoteDonnee,
                             int{e.Juste},
                             QString::fromLatin1(NomManiere(e.Maniere)),
                             e.Longueur,
                             e.NoteDebut,
                             e.NoteFin};
  for (int i = 0; i < valeurs.size(); ++i) requete.bindValue(i, valeurs[i]);
}

bool TJournalSqlite::Inserer(const TEntreeJournal& e) {
  LierEntreeJournal(*insertion_, e);
  if (!insertion_->exec()) return false;
  synchronisation_->Demander();
  return true;
}

// Renamed with the date, beside where it was, never deleted; its log goes with it.
bool TJournalSqlite::MettreDeCote() {
  Fermer();
  misDeCote_ = true;
  const QString date = QDateTime::currentDateTimeUtc().toString(u"yyyy-MM-dd'T'HHmmss'Z'"_qs);
  const QFileInfo info(chemin_);
  const QString base =
      info.absolutePath() + u"/"_qs + info.completeBaseName() + u"-illisible-"_qs + date;
  if (!QFile::rename(chemin_, base + u".sqlite"_qs)) {
    qCDebug(CategorieJournal) << "cannot set" << chemin_ << "aside";
    return false;
  }
  for (const QString& suffixe : {u"-wal"_qs, u"-shm"_qs}) {
    if (QFile::exists(chemin_ + suffixe))
      QFile::rename(chemin_ + suffixe, base + u".sqlite"_qs + suffixe);
  }
  qCDebug(CategorieJournal) << chemin_ << "is not a database; set aside as" << base + u".sqlite"_qs;
  emit Averti(PhrasePanne(cpIllisible));
  return true;
}

void TJournalSqlite::Fermer() {
  synchronisation_.reset();
  insertion_.reset();
  if (QSqlDatabase::contains(nomConnexion_)) {
    QSqlDatabase::database(nomConnexion_, false).close();
    QSqlDatabase::removeDatabase(nomConnexion_);
  }
}

// A second damaged file in one run is not set aside again: that would go on forever.
void TJournalSqlite::TomberEnPanne(TCausePanne cause) {
  Fermer();
  etat_ = etEnPanne;
  panne_ = PhrasePanne(cause == cpIllisible ? cpAutre : cause);
  emit Averti(panne_);
}

void TJournalSqlite::AttendreDisque() {
  if (synchronisation_) synchronisation_->Attendre();
}

TBilan TJournalSqlite::Bilan() {
  TBilan bilan;
  Ouvrir();
  if (etat_ != etOuvert) return bilan;
  QSqlQuery requete(QSqlDatabase::database(nomConnexion_, false));
  requete.setForwardOnly(true);
  if (requete.exec(u"SELECT note_attendue, reponses, justes FROM bilan_notes"_qs)) {
    while (requete.next()) {
      const int note = requete.value(0).toInt();
      if (note < 1 || note > NombreNotes) continue;
      bilan.Notes[static_cast<std::size_t>(note - 1)] = {requete.value(1).toLongLong(),
                                                         requete.value(2).toLongLong()};
      bilan.Reponses += requete.value(1).toLongLong();
    }
  }
  if (requete.exec(u"SELECT heure, reponses, justes FROM bilan_heures ORDER BY heure"_qs)) {
    while (requete.next()) {
      bilan.Heures.push_back({requete.value(0).toLongLong(),
                              {requete.value(1).toLongLong(), requete.value(2).toLongLong()}});
    }
  }
  if (requete.exec(u"SELECT count(*) FROM sequences"_qs) && requete.next())
    bilan.Sequences = requete.value(0).toLongLong();
  return bilan;
}

std::optional<TPoidsNotes> TJournalSqlite::PoidsRevision() {
  Ouvrir();
  if (etat_ != etOuvert) return std::nullopt;
  QSqlQuery requete(QSqlDatabase::database(nomConnexion_, false));
  requete.setForwardOnly(true);
  // A key look-up and 37 rows, however long the history.
  if (!requete.exec(u"SELECT max(rowid) FROM reponses"_qs) || !requete.next()) {
    Echec(requete.lastError(), "count the answers of");
    return std::nullopt;
  }
  const std::int64_t reponses = requete.value(0).toLongLong();
  TBilansNotes bilans{};
  if (!requete.exec(u"SELECT note_attendue, demandes, erreurs_ponderees, demandes_ponderees, "
                    "derniere FROM revision_notes"_qs)) {
    Echec(requete.lastError(), "read the weak notes of");
    return std::nullopt;
  }
  while (requete.next()) {
    const int note = requete.value(0).toInt();
    if (note < 1 || note > NombreNotes) continue;
    bilans[static_cast<std::size_t>(note - 1)] = {
        requete.value(1).toLongLong(), requete.value(2).toDouble(), requete.value(3).toDouble(),
        requete.value(4).toLongLong()};
  }
  if (requete.lastError().isValid()) {
    Echec(requete.lastError(), "read the weak notes of");
    return std::nullopt;
  }
  return ::PoidsRevision(bilans, reponses);
}

bool TJournalSqlite::Exporter(const QString& chemin) {
  Ouvrir();
  if (etat_ != etOuvert) return false;
  // Written whole or not at all: a failed export leaves no half file in place of an older one.
  QSaveFile fichier(chemin);
  if (!fichier.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  QTextStream flux(&fichier);
  flux << "instant,sequence,rang,note_attendue,note_donnee,juste,maniere,longueur,note_debut,"
          "note_fin\n";
  QSqlQuery requete(QSqlDatabase::database(nomConnexion_, false));
  requete.setForwardOnly(true);
  if (!requete.exec(u"SELECT instant, sequence, rang, note_attendue, note_donnee, juste, maniere, "
                    "longueur, note_debut, note_fin FROM reponses ORDER BY rowid"_qs)) {
    Echec(requete.lastError(), "read");
    return false;
  }
  while (requete.next()) {
    flux << Iso(requete.value(0).toLongLong()) << ',' << Iso(requete.value(1).toLongLong());
    for (int i = 2; i < 10; ++i) flux << ',' << requete.value(i).toString();
    flux << '\n';
  }
  flux.flush();
  return flux.status() == QTextStream::Ok && fichier.commit();
}

bool TJournalSqlite::Effacer() {
  Ouvrir();
  if (etat_ != etOuvert) return false;
  QSqlQuery requete(QSqlDatabase::database(nomConnexion_, false));
  bool ok = requete.exec(u"BEGIN IMMEDIATE"_qs);
  for (const char* table :
       {"reponses", "bilan_notes", "bilan_heures", "sequences", "revision_notes"}) {
    ok = ok && requete.exec(u"DELETE FROM "_qs + QString::fromLatin1(table));
  }
  ok = ok && requete.exec(u"COMMIT"_qs);
  if (!ok) {
    Echec(requete.lastError(), "clear");
    requete.exec(u"ROLLBACK"_qs);
    return false;
  }
  synchronisation_->Demander();
  return true;
}
