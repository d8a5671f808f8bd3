#pragma once
// The journal file's tables, and the steps that bring a file of any older layout to the current
// one; PRAGMA user_version counts the steps a file has had.

#include <QStringList>
#include <cstddef>
#include <vector>

// Step i brings a file from user_version i to i + 1, statement by statement.
const std::vector<QStringList>& MigrationsJournal();

// The user_version of a file this program made or brought up to date.
int VersionSchemaJournal();

// The step that makes the answers' table anew, which drops every index and trigger on it: the
// ones a user made are read before it by this query (their SQL) and made again after it.
inline constexpr std::size_t EtapeRefaisantReponses = 4;
const QString& RequeteObjetsUtilisateurReponses();
