#pragma once
// A child process started by a test, in a process group of its own, whose standard output is
// read line by line; stopped with everything it started when the object goes.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

class TProcessus {
 public:
  TProcessus() = default;
  TProcessus(const TProcessus&) = delete;
  TProcessus& operator=(const TProcessus&) = delete;
  ~TProcessus();

  // Starts the program (looked up in PATH) with the current environment. False if it cannot.
  bool Lancer(const std::vector<std::string>& arguments);

  // The next line of its output, waiting at most delai; nothing if it did not come.
  std::optional<std::string> Ligne(std::chrono::milliseconds delai);
  // The lines already written, without waiting.
  std::vector<std::string> LignesEcrites();

 private:
  void Lire(int delaiMs);

  int pid_ = -1;
  int sortie_ = -1;
  std::string tampon_;
};
