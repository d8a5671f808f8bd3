/*
 * Identifies files by device and inode, and wraps flock on a folder's descriptor, which each
 * TPrise borrows and so must not outlive.
 */
#include "journal/fichier_partage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

std::optional<TIdentiteFichier> IdentiteFichier(const QString& chemin) {
  struct stat etat {};
  if (::stat(QFile::encodeName(chemin).constData(), &etat) != 0) return std::nullopt;
  return TIdentiteFichier{etat.st_dev, etat.st_ino};
}

TVerrouDossier::TVerrouDossier(const QString& dossier)
    : descripteur_(
          ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

TVerrouDossier::~TVerrouDossier() {
  if (descripteur_ >= 0) ::close(descripteur_);
}

// A copy holds the lock for one commit or one rename: waiting for it is short.
TVerrouDossier::TPrise::TPrise(int descripteur, bool exclusive) : descripteur_(descripteur) {
  if (descripteur_ < 0) return;
  // A signal can interrupt the blocking wait, so only EINTR retries; any other error ends the
  // loop.
  while (::flock(descripteur_, exclusive ? LOCK_EX : LOCK_SH) != 0 && errno == EINTR) {
  }
}

TVerrouDossier::TPrise::~TPrise() {
  // The lock belongs to the open descriptor: this releases it for every TPrise of the same
  // TVerrouDossier.
  if (descripteur_ >= 0) ::flock(descripteur_, LOCK_UN);
}
