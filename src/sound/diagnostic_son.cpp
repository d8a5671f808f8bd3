/*
 * Keeps one sink and one bit per cause behind a single mutex, so simultaneous reports of a cause
 * reach the sink once.
 */
#include "sound/diagnostic_son.h"

#include <bitset>
#include <mutex>

namespace {
// Must grow with TCauseSilence, whose values index the bitset from 0 to 3: for a fifth, test(4)
// would throw std::out_of_range.
constexpr std::size_t NombreCauses = 4;

std::mutex verrou;
TDiagnosticSon* installe = nullptr;
std::bitset<NombreCauses> signalees;
}  // namespace

std::string_view NomCause(TCauseSilence cause) {
  switch (cause) {
    case TCauseSilence::ModuleAbsent:
      return "no player module";
    case TCauseSilence::PeripheriqueAbsent:
      return "no audio device";
    case TCauseSilence::FichierAbsent:
      return "sound file not found";
    case TCauseSilence::FichierRefuse:
      return "sound file refused";
  }
  return "unknown cause";
}

void SignalerSilence(TCauseSilence cause, std::string_view raison) {
  // The loader may fail on its own thread; everything else reports on the thread that plays.
  const std::lock_guard garde(verrou);
  const auto indice = static_cast<std::size_t>(cause);
  if (installe == nullptr || signalees.test(indice)) return;
  signalees.set(indice);
  // Runs with the mutex held, so a sink must not call back into these functions: std::mutex is not
  // recursive.
  installe->Signaler(cause, raison);
}

void RemplacerDiagnosticSon(TDiagnosticSon* diagnostic) {
  const std::lock_guard garde(verrou);
  installe = diagnostic;
  signalees.reset();
}

TDiagnosticSon* DiagnosticSon() {
  const std::lock_guard garde(verrou);
  return installe;
}
