// The program's start-up, run by a probe that is the program with a look at its own maps: nothing
// of the detector, the charts or OpenGL is mapped before the first paint, each module loads when
// its feature is first used, and a module missing or broken takes only its own feature down. And
// the program itself, started twice under one private session bus: one copy runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "processus.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
const fs::path Construction = VELMORA_CONSTRUCTION;
const fs::path Programmes = VELMORA_PROGRAMMES;  // relative to the tree
const fs::path Modules = VELMORA_MODULES;        // relative to the tree

// What the probe's run said, line by line.
std::vector<std::string> Lignes(const std::string& sortie) {
  std::vector<std::string> lignes;
  std::string ligne;
  for (const char c : sortie) {
    if (c == '\n') {
      lignes.push_back(ligne);
      ligne.clear();
    } else {
      ligne += c;
    }
  }
  if (!ligne.empty()) lignes.push_back(ligne);
  return lignes;
}

class DemarrageTest : public testing::Test {
 protected:
  void SetUp() override {
    dossier_ =
        fs::temp_directory_path() / ("velmora-demarrage-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dossier_);
    fs::create_directories(dossier_ / "config" / "velmora");
  }
  void TearDown() override { fs::remove_all(dossier_); }

  // The guitar switch as the last run left it, for each run from now on.
  void LaisserGuitare() { guitareLaissee_ = true; }

  // A copy of the build tree's program and modules, laid out as the tree is.
  fs::path Copie() {
    const fs::path arbre = dossier_ / "arbre";
    fs::create_directories(arbre / Programmes);
    fs::copy(Construction / Programmes / "sonde_demarrage", arbre / Programmes);
    fs::create_directories(arbre / Modules);
    fs::copy(Construction / Modules, arbre / Modules, fs::copy_options::recursive);
    return arbre;
  }

  // The probe's lines, from the tree given; fails the test on a run that did not end well.
  // Each run starts from the settings the test chose, whatever the last run saved.
  std::vector<std::string> Lancer(const fs::path& arbre, const std::string& mode) {
    std::ofstream(dossier_ / "config" / "velmora" / "velmora.conf")
        << (guitareLaissee_ ? "[Guitare]\nRepondre=true\n" : "");
    std::vector<std::string> arguments{(arbre / Programmes / "sonde_demarrage").string()};
    if (!mode.empty()) arguments.push_back(mode);
    std::string erreur;
    const auto sortie = TProcessus::Executer(
        {.Arguments = arguments,
         .Environnement = {{"QT_QPA_PLATFORM", "offscreen"},
                           {"XDG_CONFIG_HOME", (dossier_ / "config").string()},
                           {"XDG_DATA_HOME", (dossier_ / "donnees").string()},
                           {"XDG_RUNTIME_DIR", dossier_.string()},
                           // No sound server: the capture is missing, the same on every machine.
                           {"PULSE_SERVER", (dossier_ / "aucun-serveur").string()},
                           // No session bus: each run is a first copy, whatever runs beside.
                           {"DBUS_SESSION_BUS_ADDRESS",
                            "unix:path=" + (dossier_ / "aucun-bus").string()},
                           {"SDL_AUDIODRIVER", "dummy"}},
         .Journal = dossier_ / "sonde.log"},
        60s, erreur);
    EXPECT_TRUE(sortie.has_value()) << erreur;
    return sortie ? Lignes(*sortie) : std::vector<std::string>{};
  }

  fs::path dossier_;
  bool guitareLaissee_ = false;
};

const std::string PremierAffichageLeger = "premier-affichage: -";
const std::string ExerciceEnMarche = "exercice: ok";
const std::string DetecteurCharge =
    "guitare: Aucun micro | libaubio libavcodec libfftw3 libvelmora-detecteur";
const std::string SansDetecteur = "guitare: Écoute impossible. | -";
const std::string ProgresOuverte =
    " ouverte | active | libQt6Charts libQt6OpenGL libvelmora-progres";
const std::string ProgresIndisponible =
    "Progrès indisponible : le programme est incomplet. | grisee | -";
}  // namespace

TEST_F(DemarrageTest, EachModuleLoadsOnFirstUseAndNoneBeforeTheFirstPaint) {
  EXPECT_EQ(Lancer(Construction, ""), (std::vector{PremierAffichageLeger, ExerciceEnMarche}));
  EXPECT_EQ(Lancer(Construction, "guitare"),
            (std::vector{PremierAffichageLeger, DetecteurCharge, ExerciceEnMarche}));
  EXPECT_EQ(Lancer(Construction, "progres"),
            (std::vector{PremierAffichageLeger, "progres 1:" + ProgresOuverte,
                         "progres 2:" + ProgresOuverte, ExerciceEnMarche}));
}

// Left on, the guitar is listened to from the start: its detector loads after the first paint.
TEST_F(DemarrageTest, TheGuitarLeftOnLoadsItsDetectorAfterTheFirstPaint) {
  LaisserGuitare();
  EXPECT_EQ(Lancer(Construction, "guitare"),
            (std::vector{PremierAffichageLeger, DetecteurCharge, ExerciceEnMarche}));
}

// Removed, cut short as by a full disk during an update, or of another version installed over
// the running one: the feature says so, the exercise and the other module go on.
TEST_F(DemarrageTest, AModuleMissingOrBrokenTakesOnlyItsOwnFeatureDown) {
  LaisserGuitare();
  for (const std::string defaut : {"removed", "cut short", "of another version"}) {
    SCOPED_TRACE("detector " + defaut);
    const fs::path arbre = Copie();
    const fs::path module = arbre / Modules / "libvelmora-detecteur.so";
    if (defaut == "cut short") {
      fs::resize_file(module, fs::file_size(module) / 2);
    } else if (defaut == "removed") {
      fs::remove(module);
    } else {
      // Its signature's version changed in place, as a newer package's would read.
      std::fstream fichier(module, std::ios::in | std::ios::out | std::ios::binary);
      std::string octets{std::istreambuf_iterator<char>(fichier), std::istreambuf_iterator<char>()};
      const std::string signature = "velmora " VELMORA_VERSION_TEST " interface";
      const std::size_t position = octets.find(signature);
      ASSERT_NE(position, std::string::npos);
      fichier.seekp(static_cast<std::streamoff>(position + 8));
      fichier.put(octets[position + 8] == '9' ? '8' : '9');
    }
    EXPECT_EQ(Lancer(arbre, "guitare"),
              (std::vector{PremierAffichageLeger, SansDetecteur, ExerciceEnMarche}));
    const auto progres = Lancer(arbre, "progres");
    ASSERT_EQ(progres.size(), 4u);
    EXPECT_EQ(progres[1].substr(0, progres[1].find(" |")), "progres 1: ouverte");
    fs::remove_all(arbre);
  }

  guitareLaissee_ = false;
  const fs::path arbre = Copie();
  const fs::path module = arbre / Modules / "libvelmora-progres.so";
  fs::resize_file(module, fs::file_size(module) / 2);
  // Said once: the entry is greyed out after the first try.
  EXPECT_EQ(Lancer(arbre, "progres"),
            (std::vector{PremierAffichageLeger, "progres 1: " + ProgresIndisponible,
                         "progres 2: " + ProgresIndisponible, ExerciceEnMarche}));
  EXPECT_EQ(Lancer(arbre, "guitare"),
            (std::vector{PremierAffichageLeger, DetecteurCharge, ExerciceEnMarche}));
}

// A second start under the same session bus brings the first copy's window forward and ends at
// once with code 0; the first runs on. Once it has gone, a start runs again.
TEST_F(DemarrageTest, ASecondStartShowsTheFirstCopyAndEnds) {
  TProcessus bus;
  if (!bus.Lancer({.Arguments = {"dbus-daemon", "--session", "--nofork", "--print-address=1"},
                   .LireSortie = true}))
    SAUTER_SANS_SERVEUR("session bus: " + bus.Erreur());
  const auto adresse = bus.Ligne(10s);
  if (!adresse) SAUTER_SANS_SERVEUR("session bus: " + bus.Erreur());
  const std::vector<std::pair<std::string, std::string>> environnement = {
      {"QT_QPA_PLATFORM", "offscreen"},
      {"QT_LOGGING_RULES", "velmora.instance.debug=true"},
      {"XDG_CONFIG_HOME", (dossier_ / "config").string()},
      {"XDG_DATA_HOME", (dossier_ / "donnees").string()},
      {"XDG_RUNTIME_DIR", dossier_.string()},
      {"PULSE_SERVER", (dossier_ / "aucun-serveur").string()},
      {"SDL_AUDIODRIVER", "dummy"},
      {"DBUS_SESSION_BUS_ADDRESS", *adresse}};
  const std::string programme = (Construction / Programmes / "velmora").string();
  const fs::path journalPremier = dossier_ / "premier.log";
  const auto dit = [](const fs::path& journal, const std::string& texte) {
    std::ifstream flux(journal);
    const std::string tout((std::istreambuf_iterator<char>(flux)), {});
    return tout.find(texte) != std::string::npos;
  };
  TProcessus premier;
  ASSERT_TRUE(premier.Lancer(
      {.Arguments = {programme}, .Environnement = environnement, .Journal = journalPremier}));
  ASSERT_TRUE(
      premier.Attendre([&] { return dit(journalPremier, "this copy holds the name"); }, 60s))
      << premier.Erreur();

  std::string erreur;
  const auto second = TProcessus::Executer({.Arguments = {programme},
                                            .Environnement = environnement,
                                            .Journal = dossier_ / "second.log"},
                                           60s, erreur);
  EXPECT_TRUE(second.has_value()) << erreur;
  EXPECT_TRUE(dit(dossier_ / "second.log", "its window was brought forward"));
  EXPECT_TRUE(premier.Attendre(
      [&] { return dit(journalPremier, "brought forward at another start's request"); }, 30s))
      << premier.Erreur();
  EXPECT_TRUE(premier.EnCours());

  premier.Arreter();
  TProcessus troisieme;
  const fs::path journalTroisieme = dossier_ / "troisieme.log";
  ASSERT_TRUE(troisieme.Lancer(
      {.Arguments = {programme}, .Environnement = environnement, .Journal = journalTroisieme}));
  EXPECT_TRUE(
      troisieme.Attendre([&] { return dit(journalTroisieme, "this copy holds the name"); }, 60s))
      << troisieme.Erreur();
}
