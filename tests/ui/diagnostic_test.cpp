// The program's sink for why a note was silent: nothing unless a logging rule asks, then one
// line naming the cause and its reason.

#include <gtest/gtest.h>

#include "journal_son.h"
#include "ui/diagnostic_qt.h"

TEST(DiagnosticQt, SaysNothingByDefaultAndOneLinePerReportOnceSwitchedOn) {
  TDiagnosticQt diagnostic;
  {
    const TJournalSon journal(false);
    diagnostic.Signaler(TCauseSilence::PeripheriqueAbsent, "Audio target 'x' not available");
    EXPECT_TRUE(journal.Lignes.empty());
  }
  const TJournalSon journal;
  diagnostic.Signaler(TCauseSilence::PeripheriqueAbsent, "Audio target 'x' not available");
  diagnostic.Signaler(TCauseSilence::ModuleAbsent, "libvelmora-lecteur.so: é");
  EXPECT_EQ(journal.Lignes,
            (std::vector<QString>{u"no audio device: Audio target 'x' not available"_qs,
                                  u"no player module: libvelmora-lecteur.so: é"_qs}));
}
