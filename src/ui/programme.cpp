#include "ui/programme.h"

#include <QPointer>

#include "ecoute/detecteur_differe.h"
#include "exercise/exercice.h"
#include "journal/journal_sqlite.h"
#include "sound/lecteur_differe.h"
#include "sound/source_differee.h"
#include "ui/application.h"
#include "ui/demarrage.h"
#include "ui/diagnostic_qt.h"
#include "ui/form1.h"
#include "ui/instance_unique.h"
#include "ui/premier_affichage.h"

namespace {
// The one exercise, at its defaults from before the window exists until the process ends.
TExercice Exercice;
TDiagnosticQt Diagnostic;
// Waited for at exit should it still be loading.
TJoueurDiffere Joueur;
// The guitar heard through the same module, once loaded.
TSourceDifferee Micro(Joueur);
// Its notes found by a module of their own, loaded the first time the guitar is listened to.
TDetecteurDiffere Detecteur;
}  // namespace

int ExecuterVelmora(int argc, char* argv[], const std::function<void()>& auPremierAffichage) {
  // The program reads none of its arguments, not even those Qt would act on; only the
  // executable's name is kept, for the application's name.
  static char nomParDefaut[] = "velmora";
  static char* argumentsQt[] = {argc > 0 ? argv[0] : nomParDefaut, nullptr};
  static int nombreArgumentsQt = 1;
  TApplication application(nombreArgumentsQt, argumentsQt);
  TInstanceUnique instance;
  if (!instance.Prendre()) return 0;
  // Before the module loads: it reports to the sink installed when loading starts.
  RemplacerDiagnosticSon(&Diagnostic);
  // The sound libraries load in the background once the window is on screen, well before
  // a first note can be asked for; the detector then too, if the guitar switch was left on.
  // The journal's file is opened then too, off the first paint's path; an answer given before
  // would open it.
  TJournalSqlite journal(TJournalSqlite::CheminParDefaut());
  ApresPremierAffichage(application, [&journal, auPremierAffichage] {
    if (auPremierAffichage) auPremierAffichage();
    Joueur.Precharger();
    Detecteur.Permettre();
    journal.Ouvrir();
  });
  return LancerVelmora(application, [&journal, &instance] {
    auto form = std::make_unique<TForm1>(Exercice, Joueur, &journal);
    instance.Suivre(form.get());
    form->BrancherMicro(Micro, Detecteur, [] { return Micro.Nouvelle(); });
    Diagnostic.Avertir = [fenetre = QPointer<TForm1>(form.get())](TCauseSilence cause) {
      if (fenetre) fenetre->SignalerSilence(cause);
    };
    return form;
  });
}
