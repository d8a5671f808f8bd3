#include "journal/journal_sqlite.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <cstdio>

#include "exercise/poids_revision.h"
#include "journal/diagnostic_journal.h"
#include "journal/schema_journal.h"
#include "journal/synchronisation_wal.h"

namespace {
// Long enough for another copy of the program to finish a commit, even one put off by a loaded
// machine while it held the lock (an answer kept in memory is lost if the program is killed),
// short enough that a copy holding the file longer (bringing a long history up to date, clearing
// it) costs the window no more than this at each try: the answers wait in memory meanwhile.
constexpr int AttenteVerrouMs = 250;
// While the file is held, the answers kept in memory are written again this often, and at most
// this many are kept (hours of practice); a lock held this long is said, once.
constexpr int RelanceVerrouMs = 1000;
constexpr std::size_t MaxEnAttente = 10'000;
constexpr auto DelaiAvisVerrou = std::chrono::seconds(15);
// Setting the journal mode takes the file whole, and SQLite answers "locked" at once, waiting
// for no one, while another copy opens the same file: it is asked again for this long.
constexpr int AttenteModeJournalMs = 5000;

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

// What a failed flush of the log means for the user.
TCausePanne CauseErreurDisque(int erreur) {
  switch (erreur) {
    case ENOSPC:
    case EDQUOT:
      return cpDisquePlein;
    case EROFS:
    case EACCES:
    case EPERM:
      return cpDossier;
    default:
      return cpAutre;
  }
}

// In place, never by copying: a copy of a file another copy has open is not that file. An existing
// file is never replaced.
bool Renommer(const QString& avant, const QString& apres) {
  if (QFileInfo::exists(apres)) return false;
  return std::rename(QFile::encodeName(avant).constData(), QFile::encodeName(apres).constData()) ==
         0;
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
      return QCoreApplication::translate(
          "TJournalSqlite",
          "Progrès non enregistré : le dossier des données n'accepte pas d'écriture.");
    case cpDisquePlein:
      return QCoreApplication::translate("TJournalSqlite",
                                         "Progrès non enregistré : le disque est plein.");
    case cpVersion:
      return QCoreApplication::translate(
          "TJournalSqlite",
          "Progrès non enregistré : le fichier vient d'une version plus récente.");
    case cpVerrou:
      return QCoreApplication::translate(
          "TJournalSqlite", "Progrès non enregistré : un autre programme bloque le fichier.");
    case cpIllisible:
      return QCoreApplication::translate(
          "TJournalSqlite", "Fichier de progrès illisible mis de côté : un nouveau commence.");
    case cpRemplace:
      return QCoreApplication::translate(
          "TJournalSqlite",
          "Progrès non enregistré : le fichier de progrès a été déplacé ou remplacé.");
    case cpAutre:
      break;
  }
  return QCoreApplication::translate(
      "TJournalSqlite", "Progrès non enregistré : le fichier de progrès est en erreur.");
}

QString TJournalSqlite::CheminParDefaut() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         u"/velmora/progres.sqlite"_qs;
}

TJournalSqlite::TJournalSqlite(QString chemin, QObject* parent)
    : TJournal(parent), chemin_(std::move(chemin)), relance_(new QTimer(this)) {
  static std::atomic<int> compteur = 0;
  nomConnexion_ = u"velmora-journal-%1"_qs.arg(compteur++);
  relance_->setSingleShot(true);
  relance_->setInterval(RelanceVerrouMs);
  connect(relance_, &QTimer::timeout, this, &TJournalSqlite::Ecrire);
}

// The answers still in memory get a last try, said to no one: the window may be going too.
TJournalSqlite::~TJournalSqlite() {
  blockSignals(true);
  if (!enAttente_.empty()) Ecrire();
  Fermer();
}

void TJournalSqlite::Ouvrir() {
  if (etat_ != etFerme) return;
  std::optional<TCausePanne> cause = OuvrirFichier();
  // Another copy may have set the file aside first: the new file under the name is opened then.
  if (cause == cpIllisible && !misDeCote_)
    cause = MettreDeCote() == TMiseDeCote::Impossible ? cpAutre : OuvrirFichier();
  // Held by another copy bringing it up to date: opened again at the next try.
  if (cause == cpVerrou) {
    Fermer();
    return;
  }
  if (cause) {
    TomberEnPanne(*cause);
    return;
  }
  etat_ = etOuvert;
}

// Under the folder's lock shared, so that no other copy renames the file between its opening and
// the reading of its identity.
std::optional<TCausePanne> TJournalSqlite::OuvrirFichier() {
  const QString dossier = QFileInfo(chemin_).absolutePath();
  if (!QDir().mkpath(dossier)) {
    qCDebug(CategorieJournal) << "cannot make the folder of" << chemin_;
    return cpDossier;
  }
  if (!verrou_) verrou_ = std::make_unique<TVerrouDossier>(dossier);
  const TVerrouDossier::TPrise prise = verrou_->Partager();
  // SQLite resolves links and puts its log beside the file itself. Read before the file is
  // opened too, for the file found bad to be the one set aside.
  const auto lireIdentite = [&] {
    cheminReel_ = QFileInfo(chemin_).canonicalFilePath();
    identite_ = cheminReel_.isEmpty() ? std::nullopt : IdentiteFichier(cheminReel_);
  };
  lireIdentite();
  int version = 0;
  if (const std::optional<TCausePanne> cause = LireVersion(version)) return cause;
  if (version > VersionSchemaJournal()) {
    qCDebug(CategorieJournal) << chemin_ << "has user_version" << version << "; this program knows"
                              << VersionSchemaJournal();
    return cpVersion;
  }
  QSqlDatabase base = QSqlDatabase::addDatabase(u"QSQLITE"_qs, nomConnexion_);
  base.setDatabaseName(chemin_);
  base.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=%1"_qs.arg(AttenteVerrouMs));
  if (!base.open()) return Echec(base.lastError(), "open");
  lireIdentite();  // the file may have been made just now, by this copy or another
  QSqlQuery requete(base);
  // Commits reach the system at once (a killed program loses nothing); the disk itself is
  // reached by the synchronising thread, a moment later.
  // Two copies opening a new file together were seen losing every answer of one of them.
  const QDeadlineTimer limite(AttenteModeJournalMs);
  for (const QString& pragma : {u"PRAGMA journal_mode = WAL"_qs, u"PRAGMA synchronous = NORMAL"_qs,
                                u"PRAGMA wal_autocheckpoint = 0"_qs}) {
    while (!requete.exec(pragma)) {
      constexpr int SqliteOccupee = 5;  // SQLITE_BUSY
      if (requete.lastError().nativeErrorCode().toInt() != SqliteOccupee || limite.hasExpired())
        return Echec(requete.lastError(), "set up the connection");
      QThread::msleep(5);
    }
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
  if (!identite_) return cpRemplace;
  // A flush that fails is said at once, not at the next answer.
  synchronisation_ = std::make_unique<TSynchronisationWal>(cheminReel_, *identite_, [this] {
    QMetaObject::invokeMethod(this, &TJournalSqlite::VerifierDisque, Qt::QueuedConnection);
  });
  if (const std::optional<int> erreur = synchronisation_->Erreur())
    return CauseErreurDisque(*erreur);
  return std::nullopt;
}

// Through a read-only connection first: closing the last read-write connection to a file in WAL
// mode would checkpoint its log into it, and a newer version's file is never written to.
std::optional<TCausePanne> TJournalSqlite::LireVersion(int& version) {
  version = 0;
  if (!QFileInfo::exists(chemin_)) return std::nullopt;
  const QString nom = nomConnexion_ + u"-version"_qs;
  std::optional<TCausePanne> cause;
  {
    QSqlDatabase base = QSqlDatabase::addDatabase(u"QSQLITE"_qs, nom);
    base.setDatabaseName(chemin_);
    base.setConnectOptions(
        u"QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1"_qs.arg(AttenteVerrouMs));
    if (!base.open()) {
      cause = Echec(base.lastError(), "open");
    } else {
      QSqlQuery requete(base);
      if (requete.exec(u"PRAGMA user_version"_qs) && requete.next())
        version = requete.value(0).toInt();
      else
        cause = Echec(requete.lastError(), "read user_version");
    }
    base.close();
  }
  QSqlDatabase::removeDatabase(nom);
  return cause;
}

// Under the write lock, so that two copies starting together bring the file up once.
std::optional<TCausePanne> TJournalSqlite::Migrer() {
  QSqlQuery requete(QSqlDatabase::database(nomConnexion_, false));
  if (!requete.exec(u"BEGIN IMMEDIATE"_qs)) return Echec(requete.lastError(), "lock");
  const auto annuler = [&](const char* quoi) {
    const QSqlError erreur = requete.lastError();
    requete.exec(u"ROLLBACK"_qs);
    // A connection setting, which a rollback leaves as a failed step set it.
    requete.exec(u"PRAGMA legacy_alter_table = OFF"_qs);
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
    QStringList objetsUtilisateur;
    if (etape == EtapeRefaisantReponses) {
      if (!requete.exec(RequeteObjetsUtilisateurReponses())) return annuler("read the indexes of");
      while (requete.next()) objetsUtilisateur << requete.value(0).toString();
      if (requete.lastError().isValid()) return annuler("read the indexes of");
      requete.finish();
    }
    for (const QString& instruction : migrations[etape] + objetsUtilisateur) {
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
  if (etat_ == etEnPanne) return;
  if (enAttente_.size() >= MaxEnAttente) {
    TomberEnPanne(cpVerrou);
    return;
  }
  enAttente_.push_back(entree);
  Ecrire();
}

// The answers in memory, oldest first. While another copy holds the file they stay there and
// are written again a moment later: a busy file is not a dead one.
void TJournalSqlite::Ecrire() {
  Ouvrir();
  VerifierDisque();
  if (etat_ == etEnPanne) return;
  while (etat_ == etOuvert && !enAttente_.empty()) {
    const std::optional<TCausePanne> cause = Inserer(enAttente_.front());
    if (!cause) {
      enAttente_.pop_front();
      continue;
    }
    if (cause == cpVerrou) break;
    // A file damaged inside is found only when written to: it is set aside as one that does not
    // open, and the answers go to the new file.
    if (cause != cpIllisible || misDeCote_) {
      TomberEnPanne(*cause);
      return;
    }
    etat_ = etFerme;
    switch (MettreDeCote()) {
      case TMiseDeCote::Faite:
        break;
      case TMiseDeCote::DejaFaite:
        TomberEnPanne(cpRemplace);
        return;
      case TMiseDeCote::Impossible:
        TomberEnPanne(cpAutre);
        return;
    }
    Ouvrir();
    if (etat_ == etEnPanne) return;
  }
  if (enAttente_.empty() && etat_ == etOuvert) {
    occupeDepuis_.reset();
    return;
  }
  Patienter();
}

void TJournalSqlite::Patienter() {
  const auto maintenant = std::chrono::steady_clock::now();
  if (!occupeDepuis_) occupeDepuis_ = maintenant;
  if (!verrouDit_ && maintenant - *occupeDepuis_ >= DelaiAvisVerrou) {
    verrouDit_ = true;
    avis_ = cpVerrou;
    emit Averti(PhrasePanne(cpVerrou));
  }
  relance_->start();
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

// Only into the file this copy opened: one that another copy renamed away (set aside) or put a
// new file in the place of is not written to, the answer would never be shown.
std::optional<TCausePanne> TJournalSqlite::Inserer(const TEntreeJournal& e) {
  const TVerrouDossier::TPrise prise = verrou_->Partager();
  if (!identite_ || IdentiteFichier(cheminReel_) != identite_) {
    qCDebug(CategorieJournal) << cheminReel_ << "is no longer the file this copy opened";
    return cpRemplace;
  }
  LierEntreeJournal(*insertion_, e);
  if (!insertion_->exec()) return Echec(insertion_->lastError(), "insert into").value_or(cpAutre);
  synchronisation_->Demander();
  return std::nullopt;
}

// Renamed with the date, beside where it was, never deleted, by the copy that found it bad and
// only while the name still holds that very file; its log goes with it, or nothing is renamed
// (a log left beside a new file would be replayed into it).
TJournalSqlite::TMiseDeCote TJournalSqlite::MettreDeCote() {
  Fermer();
  const TVerrouDossier::TPrise prise = verrou_->Exclure();
  if (!identite_ || IdentiteFichier(cheminReel_) != identite_) {
    qCDebug(CategorieJournal) << cheminReel_ << "was already set aside by another copy";
    return TMiseDeCote::DejaFaite;
  }
  misDeCote_ = true;
  const QString date = QDateTime::currentDateTimeUtc().toString(u"yyyy-MM-dd'T'HHmmss'Z'"_qs);
  const QFileInfo info(cheminReel_);
  const QString base =
      info.absolutePath() + u"/"_qs + info.completeBaseName() + u"-illisible-"_qs + date;
  const QString misDeCote = base + u".sqlite"_qs;
  if (!Renommer(cheminReel_, misDeCote)) {
    qCDebug(CategorieJournal) << "cannot set" << cheminReel_ << "aside";
    return TMiseDeCote::Impossible;
  }
  const QString wal = cheminReel_ + u"-wal"_qs;
  if (QFileInfo::exists(wal) && !Renommer(wal, misDeCote + u"-wal"_qs)) {
    qCDebug(CategorieJournal) << "cannot set the log" << wal << "aside; the file stays";
    Renommer(misDeCote, cheminReel_);
    return TMiseDeCote::Impossible;
  }
  // The shared-memory index is rebuilt from the log; one left behind is only untidy.
  const QString shm = cheminReel_ + u"-shm"_qs;
  if (QFileInfo::exists(shm)) Renommer(shm, misDeCote + u"-shm"_qs);
  qCDebug(CategorieJournal) << cheminReel_ << "is not a database; set aside as" << misDeCote;
  avis_ = cpIllisible;
  emit Averti(PhrasePanne(cpIllisible));
  return TMiseDeCote::Faite;
}

// The flushing thread's failure, seen on the window's thread.
void TJournalSqlite::VerifierDisque() {
  if (etat_ != etOuvert || !synchronisation_) return;
  if (const std::optional<int> erreur = synchronisation_->Erreur())
    TomberEnPanne(CauseErreurDisque(*erreur));
}

void TJournalSqlite::Fermer() {
  synchronisation_.reset();
  insertion_.reset();
  if (QSqlDatabase::contains(nomConnexion_)) {
    QSqlDatabase::database(nomConnexion_, false).close();
    QSqlDatabase::removeDatabase(nomConnexion_);
  }
}

// A second damaged file in one run is not set aside again: that would go on forever. The answers
// still in memory are lost with the journal.
void TJournalSqlite::TomberEnPanne(TCausePanne cause) {
  Fermer();
  relance_->stop();
  enAttente_.clear();
  etat_ = etEnPanne;
  const bool dit = cause == cpVerrou && verrouDit_;
  panne_ = avis_ = cause == cpIllisible ? cpAutre : cause;
  if (!dit) emit Averti(PhrasePanne(*panne_));
}

void TJournalSqlite::AttendreDisque() {
  if (!synchronisation_) return;
  synchronisation_->Attendre();
  VerifierDisque();
}

std::optional<TBilan> TJournalSqlite::Bilan() {
  Ouvrir();
  if (etat_ != etOuvert) return std::nullopt;
  TBilan bilan;
  QSqlQuery requete(QSqlDatabase::database(nomConnexion_, false));
  requete.setForwardOnly(true);
  // A read error ends next() as the last row does: each query is checked after its rows.
  const auto lire = [&](const QString& sql, const auto& ligne) {
    if (!requete.exec(sql)) return false;
    while (requete.next()) ligne();
    return !requete.lastError().isValid();
  };
  const bool lu =
      lire(u"SELECT note_attendue, reponses, justes FROM bilan_notes"_qs,
           [&] {
             const int note = requete.value(0).toInt();
             if (!EstNote(note)) return;
             bilan.Notes[note] = {requete.value(1).toLongLong(), requete.value(2).toLongLong()};
             bilan.Reponses += requete.value(1).toLongLong();
           }) &&
      lire(u"SELECT quart, reponses, justes FROM bilan_quarts ORDER BY quart"_qs,
           [&] {
             bilan.Quarts.push_back(
                 {requete.value(0).toLongLong(),
                  {requete.value(1).toLongLong(), requete.value(2).toLongLong()}});
           }) &&
      lire(
          u"SELECT jour, note_attendue, reponses, justes FROM bilan_jours_notes "
          "ORDER BY jour, note_attendue"_qs,
          [&] {
            const int note = requete.value(1).toInt();
            if (!EstNote(note)) return;
            bilan.JoursNotes.push_back({requete.value(0).toLongLong(), note,
                                        requete.value(2).toLongLong(),
                                        requete.value(3).toLongLong()});
          }) &&
      lire(u"SELECT count(*) FROM sequences"_qs,
           [&] { bilan.Sequences = requete.value(0).toLongLong(); });
  if (!lu) {
    Echec(requete.lastError(), "read the history of");
    return std::nullopt;
  }
  return bilan;
}

std::optional<TEtatRevision> TJournalSqlite::EtatRevision() {
  Ouvrir();
  if (etat_ != etOuvert) return std::nullopt;
  QSqlQuery requete(QSqlDatabase::database(nomConnexion_, false));
  requete.setForwardOnly(true);
  TEtatRevision etat;
  etat.Instant = QDateTime::currentMSecsSinceEpoch();
  // A key look-up and a row per note, with its last answer's time by key, however long the
  // history.
  if (!requete.exec(u"SELECT max(rowid) FROM reponses"_qs) || !requete.next()) {
    Echec(requete.lastError(), "count the answers of");
    return std::nullopt;
  }
  etat.Reponses = requete.value(0).toLongLong();
  if (!requete.exec(u"SELECT note_attendue, demandes, erreurs_ponderees, demandes_ponderees, "
                    "derniere, erreurs, (SELECT instant FROM reponses WHERE rowid = derniere) "
                    "FROM revision_notes"_qs)) {
    Echec(requete.lastError(), "read the weak notes of");
    return std::nullopt;
  }
  while (requete.next()) {
    const int note = requete.value(0).toInt();
    if (!EstNote(note)) continue;
    etat.Bilans[note] = {requete.value(1).toLongLong(), requete.value(2).toDouble(),
                         requete.value(3).toDouble(),   requete.value(4).toLongLong(),
                         requete.value(5).toLongLong(), requete.value(6).toLongLong()};
  }
  if (requete.lastError().isValid()) {
    Echec(requete.lastError(), "read the weak notes of");
    return std::nullopt;
  }
  return etat;
}

// Its files by what they are, not by how the path is written: a link or another spelling of
// the name, and the log and index, which do not always exist.
bool TJournalSqlite::FichierDuJournal(const QString& chemin) const {
  const std::optional<TIdentiteFichier> cible = IdentiteFichier(chemin);
  const QString absolu = QFileInfo(chemin).absoluteFilePath();
  for (const QString& suffixe : {u""_qs, u"-wal"_qs, u"-shm"_qs, u"-journal"_qs}) {
    const QString fichier = cheminReel_ + suffixe;
    if (absolu == fichier || (cible && cible == IdentiteFichier(fichier))) return true;
  }
  return false;
}

// Under the folder's lock, as Inserer: the file this copy opened is still the journal, not one
// another copy set aside (or a user renamed away) with a new one in its place. If not, the
// journal stops, as it would at the next answer, and says why.
bool TJournalSqlite::ToujoursLeJournal() {
  if (identite_ && IdentiteFichier(cheminReel_) == identite_) return true;
  qCDebug(CategorieJournal) << cheminReel_ << "is no longer the file this copy opened";
  TomberEnPanne(cpRemplace);
  return false;
}

bool TJournalSqlite::Exporter(const QString& chemin) {
  Ecrire();
  if (etat_ != etOuvert) return false;
  const TVerrouDossier::TPrise prise = verrou_->Partager();
  if (!ToujoursLeJournal()) return false;
  if (FichierDuJournal(chemin)) {
    qCDebug(CategorieJournal) << "will not export over the journal's own file" << chemin;
    return false;
  }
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
  // A damaged page ends the rows as the last one does: the file in place stays then.
  if (requete.lastError().isValid()) {
    Echec(requete.lastError(), "read every answer of");
    return false;
  }
  flux.flush();
  return flux.status() == QTextStream::Ok && fichier.commit();
}

bool TJournalSqlite::Effacer() {
  Ouvrir();
  if (etat_ != etOuvert) return false;
  const TVerrouDossier::TPrise prise = verrou_->Partager();
  if (!ToujoursLeJournal()) return false;
  QSqlQuery requete(QSqlDatabase::database(nomConnexion_, false));
  bool ok = requete.exec(u"BEGIN IMMEDIATE"_qs);
  for (const char* table : {"reponses", "bilan_notes", "bilan_heures", "bilan_quarts", "sequences",
                            "revision_notes", "bilan_jours_notes"}) {
    ok = ok && requete.exec(u"DELETE FROM "_qs + QString::fromLatin1(table));
  }
  ok = ok && requete.exec(u"COMMIT"_qs);
  if (!ok) {
    Echec(requete.lastError(), "clear");
    requete.exec(u"ROLLBACK"_qs);
    return false;
  }
  // Those waiting for the file are forgotten with the rest.
  enAttente_.clear();
  synchronisation_->Demander();
  return true;
}
