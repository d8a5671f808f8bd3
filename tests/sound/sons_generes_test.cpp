// Checks the files that velmora-sons writes, measured from the files themselves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "estimation_hauteur.h"
#include "lecture_wav.h"
#include "music/catalogue_notes.h"
#include "sons/generer_sons.h"

namespace fs = std::filesystem;

namespace {
constexpr double Fe = 44100.0;

double Decibels(double amplitude) { return 20.0 * std::log10(amplitude / 32768.0); }

double Cents(double mesure, double attendue) { return 1200.0 * std::log2(mesure / attendue); }

double Crete(const std::vector<std::int16_t>& x, std::size_t debut, std::size_t fin) {
  double crete = 0.0;
  for (std::size_t i = debut; i < fin; ++i) crete = std::max(crete, std::abs(static_cast<double>(x[i])));
  return crete;
}

double Efficace(const std::vector<std::int16_t>& x, std::size_t debut, std::size_t fin) {
  double somme = 0.0;
  for (std::size_t i = debut; i < fin; ++i) somme += static_cast<double>(x[i]) * x[i];
  return std::sqrt(somme / static_cast<double>(fin - debut));
}

std::string Contenu(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The tool is run once, as the build runs it, into a folder it has to create.
class SonsGeneres : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    racine_ = fs::temp_directory_path() / ("velmora-sons-test-" + std::to_string(::getpid()));
    fs::remove_all(racine_);
    dossier_ = racine_ / "a" / "sons";
    const std::string commande = std::string(VELMORA_SONS_EXE) + " '" + dossier_.string() + "'";
    statut_ = std::system(commande.c_str());
    for (const TLigneCatalogue& ligne : CatalogueNotes)
      wavs_.push_back(LireWav(dossier_ / std::string(ligne.FichierSon)));
  }
  static void TearDownTestSuite() { fs::remove_all(racine_); }

  static inline fs::path racine_, dossier_;
  static inline int statut_ = -1;
  static inline std::vector<TWavLu> wavs_;
};
}  // namespace

TEST_F(SonsGeneres, WritesTheCatalogueNamesAndNothingElse) {
  ASSERT_EQ(statut_, 0);
  std::set<std::string> trouves, attendus;
  for (const auto& entree : fs::directory_iterator(dossier_)) trouves.insert(entree.path().filename());
  for (const TLigneCatalogue& ligne : CatalogueNotes) attendus.insert(std::string(ligne.FichierSon));
  EXPECT_EQ(trouves, attendus);
}

TEST_F(SonsGeneres, EveryFileIsMono16Bit44100PcmOfOneToTwoSeconds) {
  for (std::size_t i = 0; i < wavs_.size(); ++i) {
    SCOPED_TRACE(CatalogueNotes[i].FichierSon);
    const TWavLu& w = wavs_[i];
    EXPECT_EQ(w.Riff, "RIFF");
    EXPECT_EQ(w.Wave, "WAVE");
    EXPECT_EQ(w.Fmt, "fmt ");
    EXPECT_EQ(w.TailleFmt, 16u);
    EXPECT_EQ(w.Format, 1);
    EXPECT_EQ(w.Canaux, 1);
    EXPECT_EQ(w.Frequence, 44100u);
    EXPECT_EQ(w.OctetsParSeconde, 88200u);
    EXPECT_EQ(w.AlignementBloc, 2);
    EXPECT_EQ(w.BitsParEchantillon, 16);
    EXPECT_EQ(w.Data, "data");
    EXPECT_EQ(w.TailleData, 2 * w.Echantillons.size());
    EXPECT_EQ(w.TailleFichier, 44 + std::uintmax_t{w.TailleData});
    EXPECT_EQ(w.TailleRiff, w.TailleFichier - 8);
    const double duree = static_cast<double>(w.Echantillons.size()) / Fe;
    EXPECT_GE(duree, 1.0);
    EXPECT_LE(duree, 2.0);
  }
}

// Two estimators that share nothing with the synthesis, on a stretch past the attack.
TEST_F(SonsGeneres, EveryNoteIsWithinOneCentOfEqualTemperament) {
  double pire = 0.0;
  for (std::size_t i = 0; i < wavs_.size(); ++i) {
    SCOPED_TRACE(CatalogueNotes[i].FichierSon);
    const double attendue = 82.4069 * std::pow(2.0, static_cast<double>(i) / 12.0);
    const std::vector<std::int16_t>& x = wavs_[i].Echantillons;
    ASSERT_GE(x.size(), static_cast<std::size_t>(0.9 * Fe));
    const std::vector<double> segment(x.begin() + static_cast<long>(0.1 * Fe),
                                      x.begin() + static_cast<long>(0.9 * Fe));
    const double parSpectre = Cents(FrequenceParSpectre(segment, Fe, attendue), attendue);
    const double parAutocorrelation = Cents(FrequenceParAutocorrelation(segment, Fe, attendue), attendue);
    EXPECT_LE(std::abs(parSpectre), 1.0);
    EXPECT_LE(std::abs(parAutocorrelation), 1.0);
    pire = std::max({pire, std::abs(parSpectre), std::abs(parAutocorrelation)});
  }
  RecordProperty("worst_cents", std::to_string(pire));
  std::cout << "worst tuning error: " << pire << " cents\n";
}

TEST_F(SonsGeneres, StartsAndEndsInSilenceWithoutAClickAndDecays) {
  const auto ms = [](double millisecondes) { return static_cast<std::size_t>(millisecondes * Fe / 1000); };
  for (std::size_t i = 0; i < wavs_.size(); ++i) {
    SCOPED_TRACE(CatalogueNotes[i].FichierSon);
    const std::vector<std::int16_t>& x = wavs_[i].Echantillons;
    const std::size_t n = x.size();
    ASSERT_GT(n, ms(1000));
    EXPECT_LE(Decibels(std::abs(static_cast<double>(x.front())) + 1), -60.0);
    EXPECT_LE(Decibels(std::abs(static_cast<double>(x.back())) + 1), -60.0);
    EXPECT_LE(Decibels(Crete(x, 0, ms(0.5))), -20.0) << "the attack jumps straight to full level";
    EXPECT_LE(Decibels(Crete(x, n - ms(10), n)), -40.0) << "cut off instead of faded";
    // Well before the fade, the string has lost level against its first 200 ms.
    const double debut = Efficace(x, 0, ms(200));
    const double avantFondu = Efficace(x, n - ms(400), n - ms(200));
    EXPECT_LE(20 * std::log10(avantFondu / debut), -6.0) << "no natural decay";
  }
}

TEST_F(SonsGeneres, PeaksBetweenMinus3AndMinus1DbfsWithLoudnessWithin3Db) {
  double efficaceMin = 1e9, efficaceMax = -1e9;
  for (std::size_t i = 0; i < wavs_.size(); ++i) {
    SCOPED_TRACE(CatalogueNotes[i].FichierSon);
    const std::vector<std::int16_t>& x = wavs_[i].Echantillons;
    ASSERT_FALSE(x.empty());
    const double crete = Decibels(Crete(x, 0, x.size()));
    EXPECT_GE(crete, -3.0);
    EXPECT_LE(crete, -1.0);
    const double efficace = Decibels(Efficace(x, 0, x.size()));
    efficaceMin = std::min(efficaceMin, efficace);
    efficaceMax = std::max(efficaceMax, efficace);
  }
  EXPECT_LE(efficaceMax - efficaceMin, 3.0);
  std::cout << "RMS level from " << efficaceMin << " to " << efficaceMax << " dBFS\n";
}

TEST_F(SonsGeneres, EveryRunWritesTheSameBytes) {
  const fs::path seconde = racine_ / "seconde";
  ASSERT_TRUE(GenererSons(seconde));
  for (const TLigneCatalogue& ligne : CatalogueNotes) {
    SCOPED_TRACE(ligne.FichierSon);
    const std::string nom(ligne.FichierSon);
    const std::string premier = Contenu(dossier_ / nom);
    ASSERT_FALSE(premier.empty());
    EXPECT_TRUE(premier == Contenu(seconde / nom));
  }
}
