// The player against a real SDL mixer, checked from what reached the device.

#include "sound/jouer_note.h"

#include <SDL_audio.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "diagnostic_enregistre.h"
#include "sortie_enregistree.h"
#include "sound/sortie_audio.h"
#include "sound/structure_wav.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Horloge = std::chrono::steady_clock;
using ::testing::AllOf;
using ::testing::HasSubstr;

namespace {
class JouerNoteEnregistre : public SortieEnregistree {};
}  // namespace

TEST_F(JouerNoteEnregistre, SyncReturnsOnceTheWholeNoteIsMixedAndLetsTheCallerRunMeanwhile) {
  EcrireNoteConstante("01_MI1.WAV", 1000, Frames(0.2));
  int appels = 0;
  JouerNote(1, mlSynchrone, [&] { ++appels; });
  const int appelsAuRetour = appels;

  // Closing at once would cut a note still playing: the whole note is there, so it had ended.
  const auto segments = SegmentsSonores(Enregistrement());
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].Valeur, 1000);
  EXPECT_EQ(segments[0].Longueur, Frames(0.2));
  // Called every few milliseconds: 200 ms give dozens of calls on a quiet machine, and a loaded
  // one was seen to wake the caller only three times; more than one shows it is called throughout.
  EXPECT_GE(appelsAuRetour, 2);
}

TEST_F(JouerNoteEnregistre, AsyncReturnsWhileTheNoteStartsAndTheNotePlaysOnToItsEnd) {
  constexpr double Longueur = 0.4;
  EcrireNoteConstante("01_MI1.WAV", 1000, Frames(Longueur));
  int appels = 0;
  const auto debut = Horloge::now();
  JouerNote(1, mlAsynchrone, [&] { ++appels; });
  const auto duree = Horloge::now() - debut;
  EXPECT_LT(duree, Duree(Longueur / 2));
  EXPECT_EQ(appels, 0);

  // Played on to its end, however slowly a busy machine lets the device write it: the device
  // has written silence after it.
  const auto termine = [&] {
    const auto brut = LireEnregistrementBrut(dossier_ / "sortie.raw");
    const auto segments = SegmentsSonores(brut);
    return !segments.empty() && segments[0].Debut + segments[0].Longueur < brut.size();
  };
  for (const auto limite = Horloge::now() + 10s; !termine() && Horloge::now() < limite;)
    std::this_thread::sleep_for(50ms);
  const auto segments = SegmentsSonores(Enregistrement());
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].Longueur, Frames(Longueur));
}

// A click while a note sounds, then either another click or the listening of a sequence.
class CoupureParUneSecondeNote : public JouerNoteEnregistre,
                                 public ::testing::WithParamInterface<TModeLecture> {};

TEST_P(CoupureParUneSecondeNote, CutsTheFirstNoteAndStartsRightAfterItWithoutOverlap) {
  EcrireNoteConstante("01_MI1.WAV", 1000, Frames(0.6));
  EcrireNoteConstante("02_FA1.WAV", 2000, Frames(0.1));
  JouerNote(1, mlAsynchrone);
  std::this_thread::sleep_for(100ms);
  JouerNote(2, GetParam());
  if (GetParam() == mlAsynchrone) std::this_thread::sleep_for(300ms);

  const auto segments = SegmentsSonores(Enregistrement());
  ASSERT_EQ(segments.size(), 2u);  // a sum of both would show as a third value
  EXPECT_EQ(segments[0].Valeur, 1000);
  EXPECT_GT(segments[0].Longueur, 0u);
  EXPECT_LT(segments[0].Longueur, Frames(0.6));
  EXPECT_EQ(segments[1].Valeur, 2000);
  EXPECT_EQ(segments[1].Longueur, Frames(0.1));
  EXPECT_EQ(segments[1].Debut, segments[0].Debut + segments[0].Longueur);
}

INSTANTIATE_TEST_SUITE_P(Modes, CoupureParUneSecondeNote,
                         ::testing::Values(mlAsynchrone, mlSynchrone), [](const auto& cas) {
                           return cas.param == mlAsynchrone ? "Async" : "Sync";
                         });

TEST_F(JouerNoteEnregistre, SyncNotesFollowEachOtherWholeInOrderWithoutAPause) {
  EcrireNoteConstante("01_MI1.WAV", 1000, Frames(0.15));
  EcrireNoteConstante("02_FA1.WAV", 2000, Frames(0.15));
  JouerNote(1, mlSynchrone);
  JouerNote(2, mlSynchrone);

  const auto segments = SegmentsSonores(Enregistrement());
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0].Valeur, 1000);
  EXPECT_EQ(segments[0].Longueur, Frames(0.15));
  EXPECT_EQ(segments[1].Valeur, 2000);
  EXPECT_EQ(segments[1].Longueur, Frames(0.15));
  // The exact gap (at most one device period) is measured by the benchmarks; here only that
  // nothing like a pause was added between the notes, such as waiting out the half second the
  // player allows a stuck device. A loaded machine may wake the caller late (180 ms was seen).
  EXPECT_LT(segments[1].Debut - (segments[0].Debut + segments[0].Longueur), Frames(0.4));
}

TEST_F(JouerNoteEnregistre, NumbersOutsideTheCatalogueReturnAtOnceAndPlayNothing) {
  // The neighbouring notes exist, so clamping the number instead of refusing it would be heard.
  EcrireNoteConstante("01_MI1.WAV", 1000, Frames(0.1));
  EcrireNoteConstante("37_MI4.WAV", 2000, Frames(0.1));
  int appels = 0;
  for (const TNumeroNote note : {0, -1, 38}) {
    JouerNote(note, mlSynchrone, [&] { ++appels; });
    JouerNote(note, mlAsynchrone);
  }
  EXPECT_EQ(appels, 0);
  EXPECT_TRUE(SegmentsSonores(Enregistrement()).empty());
}

TEST_F(JouerNoteEnregistre, FindsFilesWhoseNamesDifferOnlyInLetterCase) {
  EcrireNoteConstante("02_fa1.WAV", 1000, Frames(0.1));
  EcrireNoteConstante("12_RE#2.wav", 2000, Frames(0.1));
  EcrireNoteConstante("m3_do1.wav", 3000, Frames(0.1));  // a note only other tunings reach
  JouerNote(2, mlSynchrone);
  JouerNote(12, mlSynchrone);
  JouerNote(-3, mlSynchrone);

  const auto segments = SegmentsSonores(Enregistrement());
  ASSERT_EQ(segments.size(), 3u);
  EXPECT_EQ(segments[0].Valeur, 1000);
  EXPECT_EQ(segments[1].Valeur, 2000);
  EXPECT_EQ(segments[2].Valeur, 3000);
}

// What can stand in the current directory under a note's name instead of a playable WAV, and
// what the player tells a developer of it.
struct TFichierInjouable {
  const char* Nom;
  void (*Creer)(const fs::path& chemin);
  TCauseSilence Cause;
  const char* Raison;  // found in the reason told
  friend void PrintTo(const TFichierInjouable& f, std::ostream* flux) { *flux << f.Nom; }
};

void EcrireOctets(const fs::path& chemin, const std::string& octets) {
  std::ofstream(chemin, std::ios::binary) << octets;
}

const TFichierInjouable FichiersInjouables[] = {
    {"Missing", [](const fs::path&) {}, TCauseSilence::FichierAbsent,
     "is in none of: the current directory"},
    {"Empty", [](const fs::path& c) { EcrireOctets(c, ""); }, TCauseSilence::FichierRefuse,
     "not a RIFF/WAVE file"},
    {"Text", [](const fs::path& c) { EcrireOctets(c, "not a sound at all\n"); },
     TCauseSilence::FichierRefuse, "not a RIFF/WAVE file"},
    {"RandomBytes",
     [](const fs::path& c) {
       std::string octets(4000, '\0');
       unsigned x = 12345;
       for (char& o : octets) o = static_cast<char>((x = x * 1103515245 + 12345) >> 16);
       EcrireOctets(c, octets);
     },
     TCauseSilence::FichierRefuse, "not a RIFF/WAVE file"},
    {"RiffWaveHeaderOnly",
     [](const fs::path& c) { EcrireOctets(c, std::string("RIFF\x04\0\0\0WAVE", 12)); },
     TCauseSilence::FichierRefuse, "not a RIFF/WAVE file"},
    {"Truncated",
     [](const fs::path& c) {
       EcrireNoteConstante(c, 1000, Frames(0.2));
       fs::resize_file(c, 44 + 2 * Frames(0.1) + 1);
     },
     TCauseSilence::FichierRefuse, "not a RIFF/WAVE file"},
    {"NoSamples", [](const fs::path& c) { EcrireNoteConstante(c, 1000, 0); },
     TCauseSilence::FichierRefuse, "holds no sound"},
    {"Directory", [](const fs::path& c) { fs::create_directory(c); }, TCauseSilence::FichierAbsent,
     "is in none of: the current directory"},
    {"SymlinkLoop", [](const fs::path& c) { fs::create_symlink(c.filename(), c); },
     TCauseSilence::FichierAbsent, "is in none of: the current directory"},
    {"HeaderClaimsGigabytes",
     [](const fs::path& c) {
       EcrireNoteConstante(c, 1000, Frames(0.1));
       std::fstream fichier(c, std::ios::binary | std::ios::in | std::ios::out);
       fichier.seekp(40);  // the data chunk's size
       fichier.write("\xF0\xFF\xFF\xFF", 4);
     },
     TCauseSilence::FichierRefuse, "not a RIFF/WAVE file"},
    {"LargerThanAnyNote",
     [](const fs::path& c) {
       EcrireNoteConstante(c, 1000, Frames(0.1));
       fs::resize_file(c, TailleMaxFichierSon + 1);  // sparse: costs no disk
     },
     TCauseSilence::FichierRefuse, "larger than any note's recording"},
};

class NoteInjouable : public JouerNoteEnregistre,
                      public ::testing::WithParamInterface<TFichierInjouable> {};

TEST_P(NoteInjouable, IsSilentReturnsAtOnceAndTheNextNoteStillPlays) {
  GetParam().Creer(dossier_ / "01_MI1.WAV");
  EcrireNoteConstante("02_FA1.WAV", 2000, Frames(0.1));
  const TDiagnosticEnregistre diagnostic;
  int appels = 0;
  JouerNote(1, mlSynchrone, [&] { ++appels; });
  EXPECT_EQ(appels, 0);
  JouerNote(1, mlAsynchrone);
  JouerNote(2, mlSynchrone);

  const auto segments = SegmentsSonores(Enregistrement());
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].Valeur, 2000);
  EXPECT_EQ(segments[0].Longueur, Frames(0.1));

  // Told once, though the note was asked for twice.
  ASSERT_EQ(diagnostic.Signalements.size(), 1u);
  EXPECT_EQ(diagnostic.Signalements[0].Cause, GetParam().Cause);
  EXPECT_THAT(diagnostic.Signalements[0].Raison,
              AllOf(HasSubstr("01_MI1.WAV"), HasSubstr(GetParam().Raison)));
}

INSTANTIATE_TEST_SUITE_P(Fichiers, NoteInjouable, ::testing::ValuesIn(FichiersInjouables),
                         [](const auto& cas) { return std::string(cas.param.Nom); });

TEST_F(JouerNoteEnregistre, AFileDeletedOrReplacedBetweenTwoPlaysIsFollowed) {
  EcrireNoteConstante("01_MI1.WAV", 1000, Frames(0.1));
  JouerNote(1, mlSynchrone);
  fs::remove("01_MI1.WAV");
  JouerNote(1, mlSynchrone);
  EcrireNoteConstante("01_mi1.wav", 3000, Frames(0.05));
  JouerNote(1, mlSynchrone);

  const auto segments = SegmentsSonores(Enregistrement());
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0].Valeur, 1000);
  EXPECT_EQ(segments[1].Valeur, 3000);
  EXPECT_EQ(segments[1].Longueur, Frames(0.05));
}

TEST_F(JouerNoteEnregistre, TheProcessExitsCleanlyWhileANoteSounds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: first note, then exit
  EcrireNoteConstante("01_MI1.WAV", 1000, Frames(1.0));
  EXPECT_EXIT(
      {
        JouerNote(1, mlAsynchrone);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(JouerNoteEnregistre, WithNoAudioDeviceBothModesReturnAtOnce) {
  ::setenv("SDL_AUDIODRIVER", "velmora-no-such-driver", 1);
  constexpr double Longueur = 1.0;
  EcrireNoteConstante("01_MI1.WAV", 1000, Frames(Longueur));
  int appels = 0;
  const auto debut = Horloge::now();
  for (int i = 0; i < 3; ++i) {
    JouerNote(1, mlSynchrone, [&] { ++appels; });
    JouerNote(1, mlAsynchrone);
  }
  EXPECT_LT(Horloge::now() - debut, Duree(Longueur / 2));
  EXPECT_EQ(appels, 0);
}

TEST_F(JouerNoteEnregistre, EachCauseOfSilenceIsToldOnceWhateverTheClicks) {
  EcrireOctets("02_FA1.WAV", "not a sound at all\n");
  const TDiagnosticEnregistre diagnostic;
  for (int i = 0; i < 3; ++i) {
    JouerNote(1, mlAsynchrone);
    JouerNote(2, mlAsynchrone);
  }
  ASSERT_EQ(diagnostic.Signalements.size(), 2u);
  EXPECT_EQ(diagnostic.Signalements[0].Cause, TCauseSilence::FichierAbsent);
  EXPECT_THAT(diagnostic.Signalements[0].Raison, HasSubstr("01_MI1.WAV"));
  EXPECT_EQ(diagnostic.Signalements[1].Cause, TCauseSilence::FichierRefuse);
  EXPECT_THAT(diagnostic.Signalements[1].Raison, HasSubstr("02_FA1.WAV"));
}

namespace {
Horloge::time_point instantSimule;
Horloge::time_point HorlogeSimulee() {
  return instantSimule;
}
}  // namespace

TEST_F(JouerNoteEnregistre, AMissingDeviceIsTriedAgainOnlyOnceTheRetryIntervalHasPassed) {
  instantSimule = Horloge::time_point();
  RemplacerHorlogeSortie(&HorlogeSimulee);
  EcrireNoteConstante("01_MI1.WAV", 1000, Frames(0.05));
  EcrireNoteConstante("02_FA1.WAV", 2000, Frames(0.05));
  ::setenv("SDL_AUDIODRIVER", "velmora-no-such-driver", 1);
  JouerNote(1, mlSynchrone);
  // The device appears; each note within the interval would find it, but must not look.
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  for (const auto apres : {0ms, 1000ms, 1999ms}) {
    instantSimule = Horloge::time_point() + apres;
    JouerNote(1, mlSynchrone);
  }
  instantSimule = Horloge::time_point() + IntervalleEssaisSortie;
  JouerNote(2, mlSynchrone);
  RemplacerHorlogeSortie(nullptr);

  const auto segments = SegmentsSonores(Enregistrement());
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].Valeur, 2000);
}

TEST_F(JouerNoteEnregistre, NoDeviceIsToldOnceWithSDLsOwnReason) {
  instantSimule = Horloge::time_point();
  RemplacerHorlogeSortie(&HorlogeSimulee);
  EcrireNoteConstante("01_MI1.WAV", 1000, Frames(0.05));
  ::setenv("SDL_AUDIODRIVER", "velmora-no-such-driver", 1);
  const TDiagnosticEnregistre diagnostic;
  // Two attempts to open the device, both failing.
  JouerNote(1, mlSynchrone);
  instantSimule += IntervalleEssaisSortie;
  JouerNote(1, mlSynchrone);
  RemplacerHorlogeSortie(nullptr);

  ASSERT_EQ(diagnostic.Signalements.size(), 1u);
  EXPECT_EQ(diagnostic.Signalements[0].Cause, TCauseSilence::PeripheriqueAbsent);
  // SDL names the driver it could not start.
  EXPECT_THAT(diagnostic.Signalements[0].Raison, HasSubstr("velmora-no-such-driver"));
}

// SDL would turn these into an event that nobody reads, so the program would not end.
class SignalDeFin : public JouerNoteEnregistre, public ::testing::WithParamInterface<int> {};

TEST_P(SignalDeFin, StillEndsAProcessThatHasPlayedANote) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process whose first note opens SDL
  EcrireNoteConstante("01_MI1.WAV", 1000, Frames(0.05));
  const int signal = GetParam();
  EXPECT_EXIT(
      {
        JouerNote(1, mlSynchrone);
        JouerNote(1, mlAsynchrone);
        ::kill(::getpid(), signal);
        std::this_thread::sleep_for(1s);
        std::exit(0);
      },
      ::testing::KilledBySignal(signal), "");
}

INSTANTIATE_TEST_SUITE_P(Signaux, SignalDeFin, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& cas) { return cas.param == SIGTERM ? "Term" : "Int"; });

// SDL's PipeWire driver, once its server has restarted, keeps the device "playing" and only
// stops calling the mixer. A paused device does the same here.
TEST_F(JouerNoteEnregistre, ADeviceThatStopsPlayingWithoutSayingSoIsOpenedAgain) {
  EcrireNoteConstante("01_MI1.WAV", 1000, Frames(0.5));
  EcrireNoteConstante("02_FA1.WAV", 2000, Frames(0.1));
  JouerNote(1, mlAsynchrone);
  // The mixer's device is the only one open: SDL numbers it 2 (1 is its legacy device).
  ASSERT_EQ(SDL_GetAudioDeviceStatus(2), SDL_AUDIO_PLAYING);
  SDL_PauseAudioDevice(2, 1);
  const auto debut = Horloge::now();
  JouerNote(2, mlSynchrone);  // never mixed: ends about when it would have
  EXPECT_LT(Horloge::now() - debut, Duree(0.1) + 1s);
  JouerNote(2, mlSynchrone);

  // The device opened again records afresh: the second note (a loaded machine may let the
  // device fall a period behind the note's end when the recording is closed).
  const auto segments = SegmentsSonores(Enregistrement());
  ASSERT_FALSE(segments.empty());
  EXPECT_EQ(segments.back().Valeur, 2000);
  EXPECT_LE(segments.back().Longueur, Frames(0.1));
  EXPECT_GE(segments.back().Longueur, Frames(0.1) - FramesParPeriode);
}

// With no sound server and no sound card, ALSA's library would print its failures on standard
// error at each attempt; they go to the diagnostics instead.
TEST_F(JouerNoteEnregistre, ALSAsMessagesReachTheDiagnosticsNotStandardError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EcrireNoteConstante("01_MI1.WAV", 1000, Frames(0.05));
  std::ofstream("alsa.conf") << "# no PCM at all\n";
  EXPECT_EXIT(
      {
        ::setenv("SDL_AUDIODRIVER", "alsa", 1);
        ::setenv("ALSA_CONFIG_PATH", (dossier_ / "alsa.conf").c_str(), 1);
        const TDiagnosticEnregistre diagnostic;
        JouerNote(1, mlSynchrone);
        const bool dit = diagnostic.Signalements.size() == 1 &&
                         diagnostic.Signalements[0].Raison.find("libasound: ") != std::string::npos;
        std::exit(dit ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), ::testing::Not(HasSubstr("ALSA")));
}
