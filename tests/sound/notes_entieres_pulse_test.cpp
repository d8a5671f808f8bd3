// Every note of a long mixed sequence heard through a real sound server, each from its first
// sample to its last or until the next note cut it, checked sample for sample in a recording of
// the sink. The servers include a PulseAudio sink that renders two seconds ahead (what it does
// when no client asks for less), which held the first note of a stream back long enough for the
// player to give the note up.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "dossier_lecture.h"
#include "lecture_wav.h"
#include "notes_entieres.h"
#include "processus.h"
#include "serveur_pulse.h"
#include "sortie_enregistree.h"
#include "sound/jouer_note.h"
#include "sound/sortie_audio.h"
#include "trous.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
constexpr double LongueurNote = 0.2;  // then a fade and 150 ms of silence (trous.h)

struct TCasServeur {
  const char* Nom;
  TSorteServeur Sorte;
  TReglagesPulse Reglages;
  int Notes;
  friend void PrintTo(const TCasServeur& cas, std::ostream* flux) { *flux << cas.Nom; }
};

class NotesEntieres : public ::testing::TestWithParam<TCasServeur> {
 protected:
  void SetUp() override {
    dossier_.emplace(NomDuTest());
    serveur_.emplace(GetParam().Sorte, GetParam().Reglages);
  }
  void TearDown() override {
    dossier_.reset();  // closes the device before its server goes
    serveur_.reset();
  }

  std::optional<TDossierLecture> dossier_;
  std::optional<TServeurPulse> serveur_;
};

// A sequence as the window makes them: mostly synchronous notes (Ecouter), and clicks, each an
// asynchronous note that sounds on, cut by the next or left to end.
struct TPas {
  TNumeroNote Note;
  TModeLecture Mode;
  std::chrono::milliseconds Ensuite;  // after an asynchronous note, before the next
};

std::vector<TPas> Sequence(int notes, double dureeFichier) {
  std::mt19937 hasard(30);
  std::uniform_int_distribution<int> note(NotePlusGrave, NotePlusAigue), sorte(0, 9);
  std::uniform_int_distribution<int> coupure(30, static_cast<int>(LongueurNote * 1000) - 60);
  const auto entiere = std::chrono::milliseconds(static_cast<int>(dureeFichier * 1000) + 150);
  std::vector<TPas> pas;
  for (int k = 0; k < notes; ++k) {
    const int s = sorte(hasard);
    if (s < 6) {
      pas.push_back({note(hasard), mlSynchrone, 0ms});
    } else {
      pas.push_back({note(hasard), mlAsynchrone,
                     s < 8 ? std::chrono::milliseconds(coupure(hasard)) : entiere});
    }
  }
  return pas;
}
}  // namespace

TEST_P(NotesEntieres, EveryNoteSoundsToItsEndOrUntilTheNextBegins) {
  // All made before the recording starts: a loaded machine may take seconds over it.
  EcrireNotesCourtes(VELMORA_DOSSIER_SONS, LongueurNote);
  const double dureeFichier =
      static_cast<double>(LireWav(FichierSon(1)).Echantillons.size()) / 44100;
  const std::vector<TPas> pas = Sequence(GetParam().Notes, dureeFichier);

  std::vector<TNoteAttendue> attendues;
  for (const TPas& p : pas) {
    attendues.push_back({LireWav(FichierSon(p.Note)).Echantillons,
                         p.Mode == mlAsynchrone && p.Ensuite < 1s * LongueurNote});
  }
  if (!serveur_->Demarrer() || !serveur_->Enregistrer())
    SAUTER_SANS_SERVEUR("private sound server: " + serveur_->Erreur());
  for (const TPas& p : pas) {
    JouerNote(p.Note, p.Mode);
    if (p.Mode == mlAsynchrone) std::this_thread::sleep_for(p.Ensuite);
  }
  // The last note ends before the recording does.
  std::this_thread::sleep_for(Duree(dureeFichier) + 500ms);
  EXPECT_EQ(NotesNonEntieres(serveur_->FinirEnregistrement(), attendues), "");
}

INSTANTIATE_TEST_SUITE_P(
    Serveurs, NotesEntieres,
    ::testing::Values(
        TCasServeur{"PulseAudio", TSorteServeur::PulseAudio, {}, 100},
        // The recorder's 2 s latency leaves the sink rendering ahead, so a stream's first note
        // waits in the server. Without rewinds: with them, a loaded machine reshapes what the
        // monitor records of many cut notes (the window's test keeps them, with fewer cuts).
        TCasServeur{"PulseAudioEnAvance", TSorteServeur::PulseAudio, {2000ms, false}, 200},
        TCasServeur{"PipeWire", TSorteServeur::PipeWire, {}, 100}),
    [](const auto& cas) { return std::string(cas.param.Nom); });

// The click's own note, the last thing a user may do before quitting: the program's exit waits
// for it instead of closing the output under it.
TEST(NoteAvantDeQuitter, AClickNoteIsHeardWholeWhenTheProgramQuitsRightAfter) {
  const TDossierLecture dossier(NomDuTest());
  TServeurPulse serveur;
  if (!serveur.Demarrer() || !serveur.Enregistrer())
    SAUTER_SANS_SERVEUR("private sound server: " + serveur.Erreur());
  constexpr TNumeroNote Note = 30;  // the program's own A3, 1.3 s, from its installed tree
  std::string erreur;
  ASSERT_TRUE(TProcessus::Executer(
      {.Arguments = {VELMORA_SONDE_LECTEUR, "cliquer", std::to_string(Note)}}, 10s, erreur))
      << erreur;
  std::this_thread::sleep_for(500ms);
  const std::vector<TNoteAttendue> attendue{
      {LireWav(fs::path(VELMORA_DOSSIER_SONS) / FichierSon(Note)).Echantillons}};
  EXPECT_EQ(NotesNonEntieres(serveur.FinirEnregistrement(), attendue), "");
}
