// "Ecouter" through a real sound server: every note of several sequences of ten, drawn in the
// window and played by the real player, is found whole in a recording of the sink, with the
// output opened afresh for some sequences (as at the program's start) and kept for others.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "charge_cpu.h"
#include "dossier_lecture.h"
#include "fenetre_fixture.h"
#include "lecture_wav.h"
#include "notes_entieres.h"
#include "serveur_pulse.h"
#include "sortie_enregistree.h"
#include "sound/jouer_note.h"
#include "sound/sortie_audio.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
struct TCasEcoute {
  const char* Nom;
  TSorteServeur Sorte;
  TReglagesPulse Reglages;
  int ProcessusOccupes;
  friend void PrintTo(const TCasEcoute& cas, std::ostream* flux) { *flux << cas.Nom; }
};

class EcouterPulseTest : public FenetreTest, public testing::WithParamInterface<TCasEcoute> {
 protected:
  void SetUp() override {
    dossier_.emplace(NomDuTest());
    for (const auto& fichier : fs::directory_iterator(VELMORA_DOSSIER_SONS))
      fs::copy_file(fichier.path(), fichier.path().filename());
    serveur_.emplace(GetParam().Sorte, GetParam().Reglages);
    FenetreTest::SetUp();
    pendantLecture = &JouerNote;
  }
  void TearDown() override {
    FenetreTest::TearDown();
    dossier_.reset();  // closes the device before its server goes
    serveur_.reset();
  }

  std::optional<TDossierLecture> dossier_;
  std::optional<TServeurPulse> serveur_;
};
}  // namespace

TEST_P(EcouterPulseTest, EveryNoteOfEachSequenceIsHeardWhole) {
  if (!serveur_->Demarrer() || !serveur_->Enregistrer())
    SAUTER_SANS_SERVEUR("private sound server: " + serveur_->Erreur());
  std::optional<TChargeCpu> charge;
  if (GetParam().ProcessusOccupes > 0) charge.emplace(GetParam().ProcessusOccupes);
  Valider("10");
  // Afresh, kept, afresh again.
  for (const bool ouvertureNeuve : {true, false, true}) {
    if (ouvertureNeuve) FermerSortieAudio();
    Cliquer("Button_nouvellenote");
    Cliquer("Button_question");
  }
  charge.reset();
  std::this_thread::sleep_for(500ms);

  std::vector<TNoteAttendue> attendues;
  for (const TAppelJoueur& appel : appels) {
    ASSERT_EQ(appel.mode, mlSynchrone);
    attendues.push_back({LireWav(FichierSon(appel.note)).Echantillons});
  }
  ASSERT_EQ(attendues.size(), 30u);
  EXPECT_EQ(NotesNonEntieres(serveur_->FinirEnregistrement(), attendues), "");
}

INSTANTIATE_TEST_SUITE_P(
    Serveurs, EcouterPulseTest,
    testing::Values(
        // The recorder's 2 s latency leaves the sink rendering ahead when the output opens.
        TCasEcoute{"PulseAudioEnAvance", TSorteServeur::PulseAudio, {2000ms, true}, 0},
        TCasEcoute{"PulseAudioOccupe", TSorteServeur::PulseAudio, {2000ms, true}, 8},
        TCasEcoute{"PipeWire", TSorteServeur::PipeWire, {}, 0}),
    [](const auto& cas) { return std::string(cas.param.Nom); });
