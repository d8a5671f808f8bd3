#pragma once
// Records what the player tells of the notes it could not make heard.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "sound/diagnostic_son.h"

struct TSignalement {
  TCauseSilence Cause;
  std::string Raison;
  friend void PrintTo(const TSignalement& s, std::ostream* flux) {
    *flux << NomCause(s.Cause) << ": " << s.Raison;
  }
};

// The installed sink while it exists.
class TDiagnosticEnregistre final : public TDiagnosticSon {
 public:
  TDiagnosticEnregistre() { RemplacerDiagnosticSon(this); }
  ~TDiagnosticEnregistre() { RemplacerDiagnosticSon(nullptr); }
  TDiagnosticEnregistre(const TDiagnosticEnregistre&) = delete;
  TDiagnosticEnregistre& operator=(const TDiagnosticEnregistre&) = delete;

  void Signaler(TCauseSilence cause, std::string_view raison) override {
    Signalements.push_back({cause, std::string(raison)});
  }

  std::vector<TSignalement> Signalements;
};
