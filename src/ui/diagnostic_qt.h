#pragma once
// The program's sink for why a note was not heard: the logging category velmora.son, silent
// unless QT_LOGGING_RULES="velmora.son.debug=true" turns it on.

#include <QLoggingCategory>
#include <functional>

#include "sound/diagnostic_son.h"

Q_DECLARE_LOGGING_CATEGORY(JournalSon)

class TDiagnosticQt final : public TDiagnosticSon {
 public:
  void Signaler(TCauseSilence cause, std::string_view raison) override;

  // Also told each cause (once, as the sink is), on the application's thread whichever thread
  // found it: the window says it to the user.
  std::function<void(TCauseSilence)> Avertir;
};
