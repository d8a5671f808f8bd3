// Which file on disk is a note's sound.

#include "sound/recherche_son.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "dossier_lecture.h"
#include "sortie_enregistree.h"

namespace fs = std::filesystem;

namespace {
// Each test in a fresh folder, which it may leave as it likes: the current directory and the
// fallback folders are put back afterwards.
class DossierTemporaire : public ::testing::Test {
 protected:
  fs::path Fichier(const fs::path& chemin) {
    fs::create_directories((racine_ / chemin).parent_path());
    std::ofstream(racine_ / chemin) << "x";
    return racine_ / chemin;
  }

  const TDossierLecture dossier_{NomDuTest()};
  const fs::path racine_ = dossier_.Chemin();
};

struct TNomSurDisque {
  const char* Nom;
  bool Trouve;
};

// All looked up as "01_MI1.WAV" or "12_RE#2.WAV".
const TNomSurDisque NomsSurDisque[] = {
    {"01_MI1.WAV", true},      {"01_mi1.wav", true},   {"01_Mi1.WaV", true}, {"12_re#2.Wav", true},
    {"01_MI1.WAV.bak", false}, {"x01_MI1.WAV", false}, {"1_MI1.WAV", false}, {"01-MI1.WAV", false},
    {"01_MI1 .WAV", false},    {"01_MI1.WAVE", false}, {"01_MI1WAV", false}, {"12_RE2.WAV", false},
    {"12_RE#2,WAV", false},    {"01_MI1.WAV ", false},
};
}  // namespace

TEST_F(DossierTemporaire, MatchesIgnoringLetterCaseOnly) {
  for (const TNomSurDisque& cas : NomsSurDisque) {
    SCOPED_TRACE(cas.Nom);
    const fs::path dossier = racine_ / cas.Nom;  // one folder per case, holding that one file
    fs::create_directories(dossier);
    std::ofstream(dossier / cas.Nom) << "x";
    const std::string_view cherche =
        std::string_view(cas.Nom).starts_with("12") ? "12_RE#2.WAV" : "01_MI1.WAV";
    const auto trouve = TrouverDansDossier(dossier, cherche);
    EXPECT_EQ(trouve.has_value(), cas.Trouve);
    if (trouve && cas.Trouve) {
      EXPECT_EQ(*trouve, dossier / cas.Nom);
    }
  }
}

TEST_F(DossierTemporaire, IgnoresDirectoriesAndMissingFolders) {
  fs::create_directories(racine_ / "01_MI1.WAV");
  EXPECT_FALSE(TrouverDansDossier(racine_, "01_MI1.WAV"));
  EXPECT_FALSE(TrouverDansDossier(racine_ / "nowhere", "01_MI1.WAV"));
}

TEST_F(DossierTemporaire, LooksInTheCurrentDirectoryThenInEachFallbackInTurn) {
  const fs::path courant = racine_ / "courant", premier = racine_ / "installe",
                 second = racine_ / "construction";
  fs::create_directories(courant);
  fs::current_path(courant);
  RemplacerDossiersSecours({premier, second});

  const fs::path dansSecond = Fichier("construction/01_MI1.WAV");
  EXPECT_EQ(TrouverSon("01_MI1.WAV"), dansSecond);
  const fs::path dansPremier = Fichier("installe/01_mi1.WAV");
  EXPECT_EQ(TrouverSon("01_MI1.WAV"), dansPremier);
  Fichier("courant/01_MI1.wav");
  EXPECT_EQ(TrouverSon("01_MI1.WAV"), fs::current_path() / "01_MI1.wav");
  EXPECT_FALSE(TrouverSon("02_FA1.WAV"));
}

TEST_F(DossierTemporaire, FollowsSpellingsAddedRenamedOrRemovedBetweenLookups) {
  // Every change is given the same modification time, as changes within one tick of the file
  // system's clock are: the listing must still follow them.
  const fs::path dossier = racine_;
  const auto date = fs::file_time_type::clock::now() + std::chrono::hours(1);
  const auto changer = [&](auto&& changement) {
    changement();
    fs::last_write_time(dossier, date);
  };
  changer([] {});
  EXPECT_FALSE(TrouverDansDossier(dossier, "01_MI1.WAV"));
  changer([&] { std::ofstream(dossier / "01_mi1.wav") << "x"; });
  EXPECT_EQ(TrouverDansDossier(dossier, "01_MI1.WAV"), dossier / "01_mi1.wav");
  changer([&] { fs::rename(dossier / "01_mi1.wav", dossier / "01_Mi1.wav"); });
  EXPECT_EQ(TrouverDansDossier(dossier, "01_MI1.WAV"), dossier / "01_Mi1.wav");
  changer([&] { std::ofstream(dossier / "01_MI1.WAV") << "x"; });  // the exact spelling wins
  EXPECT_EQ(TrouverDansDossier(dossier, "01_MI1.WAV"), dossier / "01_MI1.WAV");
  changer([&] {
    fs::remove(dossier / "01_MI1.WAV");
    fs::remove(dossier / "01_Mi1.wav");
  });
  EXPECT_FALSE(TrouverDansDossier(dossier, "01_MI1.WAV"));
}
