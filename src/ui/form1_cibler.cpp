// Practice aimed at weak notes: the switch in the "Option" menu, and the weights made from the
// journal's figures for the draw while it is on.

#include <QAction>
#include <QMenu>

#include "journal/journal.h"
#include "ui/form1.h"
#include "ui/parametres.h"

namespace {
const QString CleCibler = u"Exercice/CiblerNotesFaibles"_qs;
}  // namespace

// Off at the first start; as left afterwards. Without a journal there is nothing to aim from.
void TForm1::ConstruireCibler() {
  Ciblernotesfaibles1 = Option1->addAction(QString());
  Ciblernotesfaibles1->setObjectName(u"Ciblernotesfaibles1"_qs);
  Ciblernotesfaibles1->setCheckable(true);
  Ciblernotesfaibles1->setEnabled(journal_ != nullptr);
  Ciblernotesfaibles1->setChecked(journal_ != nullptr && TParametres().value(CleCibler).toBool());
}

void TForm1::Ciblernotesfaibles1Click() {
  TParametres().setValue(CleCibler, Ciblernotesfaibles1->isChecked());
}

// Read afresh for each sequence: the sums the file keeps make it a few rows' read, and the weights
// are those of the range drawn from. Off, or the journal unreadable, the draw is the uniform one;
// the latter is said once.
void TForm1::FixerPoidsTirage() {
  std::optional<TEtatRevision> etat;
  if (Ciblernotesfaibles1->isChecked() && journal_ != nullptr) {
    etat = journal_->EtatRevision();
    if (!etat && !tirageUniformeDit_) {
      tirageUniformeDit_ = true;
      Avertir([] { return tr("Notes faibles inconnues : notes tirées au hasard."); });
    }
  }
  if (etat) {
    const TPoidsRevision poids = PoidsRevision(*etat, exercice_.NoteDebut(), exercice_.NoteFin());
    exercice_.FixerPoids(poids.Poids, poids.Tirees);
  } else {
    exercice_.FixerPoids(std::nullopt);
  }
}
