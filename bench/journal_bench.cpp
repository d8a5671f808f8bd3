// The journal under load: recording one answer on the window's thread, the size of the file per
// answer, the weights of the draw aimed at weak notes, the "Progrès" window opening on a history
// of a million answers, and bringing such a history from before tunings up to date.
// The files live in the build folder (a real disk, as the user's data folder), the million-answer
// one kept between runs. Run: build/<dir>/bench/journal_bench

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

#include "journal/journal_sqlite.h"
#include "journal/schema_journal.h"
#include "ui/vue_progres.h"

using Horloge = std::chrono::steady_clock;

namespace {
constexpr std::int64_t UnMillion = 1'000'000;
constexpr std::int64_t Debut = 1'700'000'000'000;  // November 2023, in milliseconds

QString Dossier() {
  const QString dossier = QDir::currentPath() + u"/journal_bench-fichiers"_qs;
  QDir().mkpath(dossier);
  return dossier;
}

double Centile(std::vector<double> valeurs, double part) {
  std::sort(valeurs.begin(), valeurs.end());
  return valeurs[static_cast<std::size_t>(part * static_cast<double>(valeurs.size() - 1))];
}

TEntreeJournal Entree(std::int64_t i, std::mt19937& hasard) {
  const auto note = static_cast<TNumeroNote>(1 + hasard() % 37);
  const bool juste = hasard() % 3 != 0;
  // Three years of a few sessions a day: one answer every 95 s on average.
  return {.Instant = Debut + i * 95'000,
          .Sequence = Debut + (i / 3) * 3 * 95'000,
          .Rang = static_cast<int>(i % 3) + 1,
          .NoteAttendue = note,
          .NoteDonnee = juste ? note : (note % 37) + 1,
          .Juste = juste,
          .Maniere = mnClic,
          .Longueur = 3,
          .NoteDebut = 1,
          .NoteFin = 37};
}

// Each answer kept as the window keeps it, timed on the calling thread; the disk flush that
// follows on the journal's own thread is not waited for (AttendreDisque at the end only).
void BM_EnregistrerReponse(benchmark::State& etat) {
  const QString chemin = Dossier() + u"/enregistrer.sqlite"_qs;
  for (const QString& suffixe : {u""_qs, u"-wal"_qs, u"-shm"_qs}) QFile::remove(chemin + suffixe);
  TJournalSqlite journal(chemin);
  journal.Ouvrir();
  std::mt19937 hasard(1);
  std::vector<double> durees;
  std::int64_t i = 0;
  for (auto _ : etat) {
    const TEntreeJournal entree = Entree(i++, hasard);
    const auto debut = Horloge::now();
    journal.Enregistrer(entree);
    durees.push_back(std::chrono::duration<double, std::micro>(Horloge::now() - debut).count());
  }
  journal.AttendreDisque();
  if (!journal.Panne().isEmpty()) etat.SkipWithError(journal.Panne().toStdString().c_str());
  etat.counters["p50_us"] = Centile(durees, 0.50);
  etat.counters["p99_us"] = Centile(durees, 0.99);
  etat.counters["max_us"] = Centile(durees, 1.0);
}

// A million answers, the same at every run, through the insert the journal makes.
void InsererUnMillion(QSqlQuery& requete) {
  requete.prepare(RequeteInsertionJournal());
  std::mt19937 hasard(2);
  for (std::int64_t i = 0; i < UnMillion; ++i) {
    LierEntreeJournal(requete, Entree(i, hasard));
    if (!requete.exec()) qFatal("%s", qPrintable(requete.lastError().text()));
  }
}

// A million answers through the journal's own schema and trigger, in one transaction.
QString HistoriqueDUnMillion() {
  const QString chemin = Dossier() + u"/million.sqlite"_qs;
  {
    TJournalSqlite journal(chemin);
    if (journal.Bilan().value_or(TBilan{}).Reponses == UnMillion) return chemin;
  }
  for (const QString& suffixe : {u""_qs, u"-wal"_qs, u"-shm"_qs}) QFile::remove(chemin + suffixe);
  TJournalSqlite(chemin).Ouvrir();
  {
    QSqlDatabase base = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"remplissage"_qs);
    base.setDatabaseName(chemin);
    base.open();
    QSqlQuery requete(base);
    requete.exec(u"BEGIN"_qs);
    InsererUnMillion(requete);
    requete.exec(u"COMMIT"_qs);
    requete.exec(u"PRAGMA wal_checkpoint(TRUNCATE)"_qs);
  }
  QSqlDatabase::removeDatabase(u"remplissage"_qs);
  return chemin;
}

// The window from its module as the program makes it, read and painted, then closed.
void OuvrirProgres(TJournal& journal) {
  std::string erreur;
  TVueProgres* vue = FenetreProgresModule(journal, nullptr, erreur);
  if (vue == nullptr) qFatal("%s", erreur.c_str());
  const std::unique_ptr<QDialog> fenetre(vue->Fenetre());
  vue->Actualiser(ntLatine);
  fenetre->show();
  benchmark::DoNotOptimize(fenetre->grab());
}

// From the menu's click to the window painted: the journal is open, as in the program.
void BM_OuvrirProgresUnMillion(benchmark::State& etat) {
  const QString chemin = HistoriqueDUnMillion();
  TJournalSqlite journal(chemin);
  journal.Ouvrir();
  for (auto _ : etat) OuvrirProgres(journal);
  etat.counters["reponses"] = static_cast<double>(journal.Bilan().value_or(TBilan{}).Reponses);
  etat.counters["octets_par_reponse"] =
      static_cast<double>(QFileInfo(chemin).size()) / static_cast<double>(UnMillion);
}

// The weights of "Nouvelle séquence" aimed at weak notes, read from the sums the file keeps.
void BM_PoidsRevisionUnMillion(benchmark::State& etat) {
  const QString chemin = HistoriqueDUnMillion();
  TJournalSqlite journal(chemin);
  journal.Ouvrir();
  std::vector<double> durees;
  for (auto _ : etat) {
    const auto debut = Horloge::now();
    const std::optional<TEtatRevision> revision = journal.EtatRevision();
    if (revision) benchmark::DoNotOptimize(PoidsRevision(*revision, 1, NombreNotes));
    durees.push_back(std::chrono::duration<double, std::milli>(Horloge::now() - debut).count());
  }
  if (!journal.EtatRevision()) etat.SkipWithError("no weights");
  etat.counters["p50_ms"] = Centile(durees, 0.50);
  etat.counters["p99_ms"] = Centile(durees, 0.99);
}

// The first opening of the process: the window's module (and Qt Charts and OpenGL behind it)
// loaded, and the chart's and the file's first use, included.
void BM_PremiereOuvertureProgres(benchmark::State& etat) {
  const QString chemin = HistoriqueDUnMillion();
  for (auto _ : etat) {
    TJournalSqlite journal(chemin);
    OuvrirProgres(journal);
  }
}

// A file of a million answers as the version before tunings left it, made once.
QString HistoriqueVersion4() {
  const QString chemin = Dossier() + u"/million-v4.sqlite"_qs;
  if (QFileInfo::exists(chemin)) return chemin;
  const QString enCours = chemin + u".part"_qs;
  QFile::remove(enCours);
  {
    QSqlDatabase base = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"version4"_qs);
    base.setDatabaseName(enCours);
    base.open();
    QSqlQuery requete(base);
    requete.exec(u"BEGIN"_qs);
    for (std::size_t etape = 0; etape < 4; ++etape)
      for (const QString& instruction : MigrationsJournal()[etape]) requete.exec(instruction);
    requete.exec(u"PRAGMA user_version = 4"_qs);
    InsererUnMillion(requete);
    QSqlQuery(base).exec(u"COMMIT"_qs);
  }
  QSqlDatabase::removeDatabase(u"version4"_qs);
  QFile::rename(enCours, chemin);
  return chemin;
}

// A fresh copy of a closed file (wholly in the file itself), with no log or index left from the
// last one.
void Recopier(const QString& source, const QString& copie) {
  for (const QString& suffixe : {u""_qs, u"-wal"_qs, u"-shm"_qs}) QFile::remove(copie + suffixe);
  QFile::copy(source, copie);
}

// Opening that file the first time: the step that lets notes run from -3 to 39 copies every row,
// under the write lock.
void BM_MigrationAccordagesUnMillion(benchmark::State& etat) {
  const QString source = HistoriqueVersion4();
  const QString copie = Dossier() + u"/migration.sqlite"_qs;
  for (auto _ : etat) {
    etat.PauseTiming();
    Recopier(source, copie);
    etat.ResumeTiming();
    TJournalSqlite journal(copie);
    journal.Ouvrir();
    if (!journal.Panne().isEmpty()) etat.SkipWithError(journal.Panne().toStdString().c_str());
  }
}

// "Effacer l'historique" on a million answers: how long another copy's answer can find the
// write lock held by it.
void BM_EffacerUnMillion(benchmark::State& etat) {
  const QString source = HistoriqueDUnMillion();
  const QString copie = Dossier() + u"/effacer.sqlite"_qs;
  for (auto _ : etat) {
    etat.PauseTiming();
    Recopier(source, copie);
    TJournalSqlite journal(copie);
    journal.Ouvrir();
    etat.ResumeTiming();
    if (!journal.Effacer()) etat.SkipWithError("the history could not be cleared");
  }
}

// First, so that it is the process's first opening of the window.
BENCHMARK(BM_PremiereOuvertureProgres)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EnregistrerReponse)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PoidsRevisionUnMillion)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_MigrationAccordagesUnMillion)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EffacerUnMillion)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OuvrirProgresUnMillion)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
