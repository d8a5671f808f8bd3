#pragma once
// What lets copies of the program share the journal's folder safely: a file told by its identity
// rather than by its name, which another copy may give to a new file, and a lock on the folder
// under which a copy checks which file a name holds before acting on it.

#include <sys/types.h>

#include <QString>
#include <optional>

// The same file keeps it when renamed; a new file under the old name has another.
struct TIdentiteFichier {
  dev_t Volume = 0;
  ino_t Numero = 0;

  bool operator==(const TIdentiteFichier&) const = default;
};

// Of the file the path names now, symbolic links followed; none when there is no such file.
std::optional<TIdentiteFichier> IdentiteFichier(const QString& chemin);

// An advisory lock (flock) on a folder, shared by copies that write into a file of it and
// exclusive for one that renames a file of it away.
class TVerrouDossier {
 public:
  // A folder that cannot be opened is not locked: each copy then acts as before, alone.
  explicit TVerrouDossier(const QString& dossier);
  TVerrouDossier(const TVerrouDossier&) = delete;
  TVerrouDossier& operator=(const TVerrouDossier&) = delete;
  ~TVerrouDossier();

  // Held until the object goes.
  class TPrise {
   public:
    TPrise(int descripteur, bool exclusive);
    TPrise(const TPrise&) = delete;
    TPrise& operator=(const TPrise&) = delete;
    ~TPrise();

   private:
    int descripteur_;
  };
  [[nodiscard]] TPrise Partager() const { return TPrise(descripteur_, false); }
  [[nodiscard]] TPrise Exclure() const { return TPrise(descripteur_, true); }

 private:
  int descripteur_;
};
