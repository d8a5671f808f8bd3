// The player through SDL's real "pulseaudio" driver to a private PulseAudio daemon, checked from
// a recording of the daemon's null sink: what a desktop user would hear, and what happens when
// the sound server goes away and comes back.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "charge_cpu.h"
#include "dossier_lecture.h"
#include "estimation_hauteur.h"
#include "lecture_wav.h"
#include "serveur_pulse.h"
#include "sortie_enregistree.h"
#include "sound/jouer_note.h"
#include "sound/sortie_audio.h"
#include "trous.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Horloge = std::chrono::steady_clock;

namespace {
class JouerNotePulse : public ::testing::Test {
 protected:
  void SetUp() override {
    dossier_.emplace(NomDuTest());
    serveur_.emplace();
  }
  void TearDown() override {
    dossier_.reset();  // closes the device before its server goes
    serveur_.reset();
  }

  // Starts the daemon and the recording of its sink.
  bool Demarrer() { return serveur_->Demarrer() && serveur_->Enregistrer(); }

  std::optional<TDossierLecture> dossier_;
  std::optional<TServeurPulse> serveur_;
};

// A test that cannot have its server is skipped and says why; in CI it fails instead.
#define DEMARRER_SERVEUR() \
  if (!Demarrer()) SAUTER_SANS_SERVEUR("private sound server: " + serveur_->Erreur())

// A note as heard: the frames of one value, joined across the short silences that a server
// inserts when a loaded machine lets its buffer run dry (it may then drop a few frames too).
struct TNoteEntendue {
  std::int16_t Valeur;
  std::size_t Frames;
};

std::vector<TNoteEntendue> NotesEntendues(const std::vector<std::int16_t>& enregistrement) {
  std::vector<TNoteEntendue> notes;
  std::size_t finPrecedente = 0;
  for (const TSegment& s : SegmentsSonores(enregistrement)) {
    if (!notes.empty() && notes.back().Valeur == s.Valeur &&
        s.Debut - finPrecedente < Frames(0.05)) {
      notes.back().Frames += s.Longueur;
    } else {
      notes.push_back({s.Valeur, s.Longueur});
    }
    finPrecedente = s.Debut + s.Longueur;
  }
  return notes;
}

// Whole: nothing added, and no more lost than a dry buffer can lose.
void AttendreEntiere(const TNoteEntendue& note, std::int16_t valeur, std::size_t frames) {
  EXPECT_EQ(note.Valeur, valeur);
  EXPECT_LE(note.Frames, frames);
  EXPECT_GE(note.Frames, frames * 95 / 100);
}

// What the server still holds reaches the monitor, even when it lags on a loaded machine.
constexpr auto DelaiVidage = 500ms;
}  // namespace

TEST_F(JouerNotePulse, ANoteIsHeardWholeAndInTune) {
  DEMARRER_SERVEUR();
  // The program's own note A3 (440 Hz), as the build synthesised it.
  const fs::path source = fs::path(VELMORA_DOSSIER_SONS) / "30_LA3.WAV";
  fs::copy_file(source, "30_LA3.WAV");
  const std::vector<std::int16_t> attendu = LireWav(source).Echantillons;
  ASSERT_FALSE(attendu.empty());
  JouerNote(30, mlSynchrone);
  std::this_thread::sleep_for(DelaiVidage);
  const std::vector<std::int16_t> enregistre = serveur_->FinirEnregistrement();

  // Whole: the file's samples in order, bar the silences and the few frames a server that runs
  // dry on a loaded machine inserts or drops; on a quiet one they are the very same.
  const auto audible = [](const std::vector<std::int16_t>& x) {
    std::vector<double> y;
    for (const std::int16_t v : x) {
      if (v != 0) y.push_back(v / 32768.0);
    }
    return y;
  };
  const std::vector<double> note = audible(attendu), entendu = audible(enregistre);
  EXPECT_LE(entendu.size(), note.size());
  ASSERT_GE(entendu.size(), note.size() * 95 / 100);
  EXPECT_EQ(std::vector<double>(entendu.begin(), entendu.begin() + 100),
            std::vector<double>(note.begin(), note.begin() + 100));
  // In tune: measured on what the sink received, a quarter of a second into the note (5 cents
  // leave room for a dropped fragment; a wrong rate or note is off by 100 cents or more).
  const std::span<const double> segment(entendu.begin() + Frames(0.25), Frames(0.1));
  EXPECT_NEAR(FrequenceParSpectre(segment, FramesParSeconde, 440.0), 440.0, 440.0 * 0.003);
}

TEST_F(JouerNotePulse, TheLatestNoteCutsTheOneSoundingAndASequencePlaysInOrder) {
  DEMARRER_SERVEUR();
  EcrireNoteConstante("01_MI1.WAV", 1000, Frames(0.6));
  EcrireNoteConstante("02_FA1.WAV", 2000, Frames(0.1));
  EcrireNoteConstante("03_FA#1.WAV", 3000, Frames(0.1));
  JouerNote(1, mlAsynchrone);
  std::this_thread::sleep_for(100ms);
  JouerNote(2, mlSynchrone);
  JouerNote(3, mlSynchrone);
  JouerNote(2, mlSynchrone);
  std::this_thread::sleep_for(DelaiVidage);

  const auto notes = NotesEntendues(serveur_->FinirEnregistrement());
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[0].Valeur, 1000);
  EXPECT_LT(notes[0].Frames, Frames(0.4));
  AttendreEntiere(notes[1], 2000, Frames(0.1));
  AttendreEntiere(notes[2], 3000, Frames(0.1));
  AttendreEntiere(notes[3], 2000, Frames(0.1));
}

TEST_F(JouerNotePulse, TheServerKilledDuringASequenceNeverHoldsTheCallerAndItsReturnIsHeard) {
  DEMARRER_SERVEUR();
  constexpr double Longueur = 0.3;
  EcrireToutesLesNotes(Frames(Longueur));
  JouerNote(1, mlSynchrone);  // the device is open before the server goes
  const auto debut = Horloge::now();
  Horloge::time_point mort;
  std::thread tueur([&] {
    std::this_thread::sleep_for(Duree(1.5 * Longueur));
    mort = Horloge::now();
    serveur_->Tuer();
  });
  std::vector<std::pair<Horloge::time_point, Horloge::time_point>> appels;
  for (TNumeroNote note = 2; note <= 7; ++note) {
    const auto avant = Horloge::now();
    JouerNote(note, mlSynchrone);
    appels.emplace_back(avant, Horloge::now());
  }
  tueur.join();
  // A note sounding when the server went, or started after, ends when it would have ended (or
  // at once, if it was due already); before, a loaded server may pace notes slower than real time.
  // The one cut by the loss still lasts its length: "Ecouter" does not run ahead.
  bool coupee = false;
  for (const auto& [avant, apres] : appels) {
    if (apres < mort) continue;
    if (avant < mort) {
      coupee = true;
      EXPECT_GE(apres - avant, Duree(Longueur) - 1ms) << "the note cut by the loss";
    }
    EXPECT_LT(
        apres - std::max<Horloge::time_point>(
                    avant + std::chrono::duration_cast<Horloge::duration>(Duree(Longueur)), mort),
        100ms)
        << "a note started " << std::chrono::duration<double>(avant - debut).count() << " s in";
  }
  EXPECT_TRUE(coupee) << "no note was sounding when the server went";

  ASSERT_TRUE(serveur_->Demarrer()) << serveur_->Erreur();
  ASSERT_TRUE(serveur_->Enregistrer()) << serveur_->Erreur();
  // The sequence tried to open the device when the server had gone; the next try is due later.
  std::this_thread::sleep_for(IntervalleEssaisSortie + 100ms);
  JouerNote(8, mlSynchrone);
  std::this_thread::sleep_for(DelaiVidage);
  const auto notes = NotesEntendues(serveur_->FinirEnregistrement());
  ASSERT_EQ(notes.size(), 1u);
  AttendreEntiere(notes[0], ValeurNote(8), Frames(Longueur));
}

namespace {
Horloge::time_point instantSimule;
Horloge::time_point HorlogeSimulee() {
  return instantSimule;
}
}  // namespace

TEST_F(JouerNotePulse, NoServerAtTheFirstNoteThenOneStartedIsUsedAfterTheRetryInterval) {
  constexpr double Longueur = 1.0;
  EcrireToutesLesNotes(Frames(Longueur));
  // The interval is counted on a clock of the test's own: starting the server may take longer
  // than the interval on a loaded machine.
  instantSimule = Horloge::time_point();
  RemplacerHorlogeSortie(&HorlogeSimulee);
  const auto debut = Horloge::now();
  JouerNote(1, mlSynchrone);
  EXPECT_LT(Horloge::now() - debut, Duree(Longueur / 2));
  if (!Demarrer()) {
    RemplacerHorlogeSortie(nullptr);
    SAUTER_SANS_SERVEUR("private sound server: " + serveur_->Erreur());
  }
  instantSimule += IntervalleEssaisSortie - 1ms;
  JouerNote(2, mlSynchrone);  // within the interval: no new attempt, silent
  instantSimule += 1ms;
  JouerNote(3, mlSynchrone);
  RemplacerHorlogeSortie(nullptr);
  std::this_thread::sleep_for(DelaiVidage);

  const auto notes = NotesEntendues(serveur_->FinirEnregistrement());
  ASSERT_EQ(notes.size(), 1u);
  AttendreEntiere(notes[0], ValeurNote(3), Frames(Longueur));
}

// Both cores kept busy by processes at the player's own priority, as a build keeps them: the
// program's notes, played one after the other, are heard without a hole (the server holds each
// whole note; nothing has to reach it in time while the note sounds).
TEST_F(JouerNotePulse, NotesPlayedWhileTheMachineIsBusyHaveNoHole) {
  DEMARRER_SERVEUR();
  EcrireNotesCourtes(VELMORA_DOSSIER_SONS, 0.4);
  constexpr int Notes = 20;
  {
    const TChargeCpu charge(8);
    for (int i = 0; i < Notes; ++i) JouerNote(NotePlusGrave + 2 * i % NotePlusAigue, mlSynchrone);
  }
  std::this_thread::sleep_for(DelaiVidage);
  const std::vector<std::int16_t> enregistre = serveur_->FinirEnregistrement();

  std::string trous;
  for (const TTrou& t : TrouverTrous(enregistre)) {
    trous += " " + std::to_string(t.Frames) + " frames at " + std::to_string(t.Debut) + ";";
  }
  EXPECT_EQ(trous, "");
  // Every note was heard: each starts after the silence that ends the one before.
  int debuts = 0;
  std::size_t zeros = Frames(0.1);  // the recording starts before the first note
  for (const std::int16_t v : enregistre) {
    if (v != 0 && zeros >= Frames(0.1)) ++debuts;
    zeros = v == 0 ? zeros + 1 : 0;
  }
  EXPECT_EQ(debuts, Notes);
}

// A private PipeWire, restarted as a user or an update restarts it, heard through PulseAudio's
// protocol (pipewire-pulse) and through SDL's own PipeWire driver, which never reports the
// device lost: it only stops asking for frames.
class RedemarragePipeWire : public JouerNotePulse,
                            public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    dossier_.emplace(NomDuTest());
    serveur_.emplace(TSorteServeur::PipeWire);
  }
};

TEST_P(RedemarragePipeWire, TheNextNoteAfterTheRetryIntervalIsHeard) {
  DEMARRER_SERVEUR();
  ::setenv("SDL_AUDIODRIVER", GetParam(), 1);
  constexpr double Longueur = 0.3;
  EcrireToutesLesNotes(Frames(Longueur));
  JouerNote(1, mlSynchrone);
  serveur_->Tuer();
  JouerNote(2, mlSynchrone);  // may find the output gone, or not yet
  ASSERT_TRUE(serveur_->Demarrer()) << serveur_->Erreur();
  ASSERT_TRUE(serveur_->Enregistrer()) << serveur_->Erreur();
  std::this_thread::sleep_for(IntervalleEssaisSortie + 100ms);
  JouerNote(3, mlSynchrone);
  std::this_thread::sleep_for(DelaiVidage);

  // Heard, and only that note. SDL's PipeWire driver must be fed in time and drops much of a
  // note on a busy machine (and a freshly linked stream may lose its start): only the recovery
  // is judged, from a tenth of the note (30 ms, clearly heard).
  const auto notes = NotesEntendues(serveur_->FinirEnregistrement());
  ASSERT_FALSE(notes.empty());
  std::size_t frames = 0;
  for (const TNoteEntendue& note : notes) {
    EXPECT_EQ(note.Valeur, ValeurNote(3));
    frames += note.Frames;
  }
  EXPECT_LE(frames, Frames(Longueur));
  EXPECT_GE(frames, Frames(Longueur) / 10);
}

INSTANTIATE_TEST_SUITE_P(Pilotes, RedemarragePipeWire, ::testing::Values("pulseaudio", "pipewire"),
                         [](const auto& cas) { return std::string(cas.param); });
