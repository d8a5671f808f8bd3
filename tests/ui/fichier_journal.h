#pragma once
// The journal's file as the tests read it: through a connection of their own, as a user's
// query would, never through the journal under test.

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <atomic>
#include <vector>

// Opens the file for the life of the object.
class TFichierJournal {
 public:
  explicit TFichierJournal(const QString& chemin) {
    static std::atomic<int> compteur = 0;
    nom_ = u"test-fichier-%1"_qs.arg(compteur++);
    QSqlDatabase base = QSqlDatabase::addDatabase(u"QSQLITE"_qs, nom_);
    base.setDatabaseName(chemin);
    EXPECT_TRUE(base.open()) << base.lastError().text().toStdString();
  }
  TFichierJournal(const TFichierJournal&) = delete;
  TFichierJournal& operator=(const TFichierJournal&) = delete;
  ~TFichierJournal() {
    QSqlDatabase::database(nom_, false).close();
    QSqlDatabase::removeDatabase(nom_);
  }

  // Every row of the query, every column as a variant; fails the test on an error.
  std::vector<QVariantList> Lignes(const QString& sql) const {
    QSqlQuery requete(QSqlDatabase::database(nom_, false));
    std::vector<QVariantList> lignes;
    if (!requete.exec(sql)) {
      ADD_FAILURE() << sql.toStdString() << ": " << requete.lastError().text().toStdString();
      return lignes;
    }
    while (requete.next()) {
      QVariantList ligne;
      for (int i = 0; i < requete.record().count(); ++i) ligne.append(requete.value(i));
      lignes.push_back(ligne);
    }
    return lignes;
  }
  QVariant Valeur(const QString& sql) const {
    const auto lignes = Lignes(sql);
    return lignes.empty() || lignes[0].empty() ? QVariant() : lignes[0][0];
  }
  bool Executer(const QString& sql) const {
    QSqlQuery requete(QSqlDatabase::database(nom_, false));
    const bool ok = requete.exec(sql);
    EXPECT_TRUE(ok) << sql.toStdString() << ": " << requete.lastError().text().toStdString();
    return ok;
  }

 private:
  QString nom_;
};
