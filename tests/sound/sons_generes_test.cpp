// Checks the files that velmora-sons writes, measured from the files themselves.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "estimation_hauteur.h"
#include "lecture_wav.h"
#include "mesure_timbre.h"
#include "music/catalogue_notes.h"
#include "sons/generer_sons.h"
#include "sons/note_guitare.h"
#include "voix_guitare.h"

namespace fs = std::filesystem;

namespace {
constexpr double Fe = 44100.0;

// Level against 16-bit full scale: 32768 reads 0 dB, 16384 about -6.02 dB. An amplitude of 0 gives
// minus infinity, which passes an upper limit and fails a lower one.
double Decibels(double amplitude) {
  return 20.0 * std::log10(amplitude / 32768.0);
}

// Largest magnitude over the half-open range [debut, fin); an empty range gives 0. The caller
// keeps fin within x.size().
double Crete(const std::vector<std::int16_t>& x, std::size_t debut, std::size_t fin) {
  double crete = 0.0;
  for (std::size_t i = debut; i < fin; ++i)
    crete = std::max(crete, std::abs(static_cast<double>(x[i])));
  return crete;
}

// Root mean square over [debut, fin). The range must hold at least one sample, since an empty one
// divides 0 by 0 and gives NaN.
double Efficace(const std::vector<std::int16_t>& x, std::size_t debut, std::size_t fin) {
  double somme = 0.0;
  for (std::size_t i = debut; i < fin; ++i) somme += static_cast<double>(x[i]) * x[i];
  return std::sqrt(somme / static_cast<double>(fin - debut));
}

// Each register's medians of the notes, `notes[i]` being note i + 1.
std::array<TTimbre, 3> Medianes(const std::vector<std::vector<std::int16_t>>& notes) {
  std::vector<TTimbre> mesures;
  // The index sets the expected fundamental as well as the place in the list: i = 0 is measured at
  // 82.4069 Hz and i = 12 at twice that. A note left out of the list would shift the pitch
  // expected of every note after it.
  for (std::size_t i = 0; i < notes.size(); ++i)
    mesures.push_back(
        MesurerTimbre(notes[i], Fe, 82.4069 * std::pow(2.0, static_cast<double>(i) / 12.0)));
  return MedianesParRegistre(mesures);
}

// Reads the bytes as they are on disk. A file that cannot be opened gives an empty string, so a
// caller comparing two files has to rule that out first.
std::string Contenu(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The tool is run once, as the build runs it, into a folder it has to create.
class SonsGeneres : public ::testing::Test {
 protected:
  // The process number in the folder's name keeps two runs at the same time apart, and remove_all
  // clears what an earlier process with the same number may have left.
  static void SetUpTestSuite() {
    racine_ = fs::temp_directory_path() / ("velmora-sons-test-" + std::to_string(::getpid()));
    fs::remove_all(racine_);
    dossier_ = racine_ / "a" / "sons";
    // The quotes keep a temporary path containing spaces as one argument for the shell.
    const std::string commande = std::string(VELMORA_SONS_EXE) + " '" + dossier_.string() + "'";
    statut_ = std::system(commande.c_str());
    // Read in catalogue order, so that wavs_[i] is the sound of CatalogueNotes[i]; the tests rely
    // on this to name a failing note and to work out its pitch.
    for (const TLigneCatalogue& ligne : CatalogueNotes)
      wavs_.push_back(LireWav(dossier_ / std::string(ligne.FichierSon)));
  }
  static void TearDownTestSuite() { fs::remove_all(racine_); }

  // Static because GoogleTest builds a new fixture object for each test, while the folder, the
  // tool's status and the decoded files are made once and shared. The tests only read them.
  static inline fs::path racine_, dossier_;
  static inline int statut_ = -1;
  static inline std::vector<TWavLu> wavs_;
};
}  // namespace

TEST_F(SonsGeneres, WritesTheCatalogueNamesAndNothingElse) {
  ASSERT_EQ(statut_, 0);
  std::set<std::string> trouves, attendus;
  for (const auto& entree : fs::directory_iterator(dossier_))
    trouves.insert(entree.path().filename());
  for (const TLigneCatalogue& ligne : CatalogueNotes)
    attendus.insert(std::string(ligne.FichierSon));
  for (const TLigneCatalogue& ligne : NotesAutresAccordages)
    attendus.insert(std::string(ligne.FichierSon));
  // Comparing whole sets catches a missing file and a stray one alike, whatever order the
  // directory is listed in.
  EXPECT_EQ(trouves, attendus);
}

// The notes only other tunings reach: in tune, clean and as loud as the others; and the low and
// high registers, widened by them (below note 1, above note 37), keep their medians in the bands.
TEST_F(SonsGeneres, TheNotesOfOtherTuningsAreInTuneAndSoundAsTheirNeighbours) {
  ASSERT_EQ(statut_, 0);
  // Starts with the extremes reversed, so that the first note measured replaces both.
  double sonieMin = 1e9, sonieMax = -1e9;
  for (const TWavLu& w : wavs_) {
    sonieMin = std::min(sonieMin, SonieIntegree(w.Echantillons, Fe));
    sonieMax = std::max(sonieMax, SonieIntegree(w.Echantillons, Fe));
  }
  // Equal temperament counted from note 1 at 82.4069 Hz. Numbers below 1 work too: n = -1 is two
  // semitones lower, about 73.42 Hz.
  const auto frequenceDe = [](TNumeroNote n) { return 82.4069 * std::pow(2.0, (n - 1) / 12.0); };
  std::map<TNumeroNote, TTimbre> timbres;
  double pire = 0.0;
  for (const TLigneCatalogue& ligne : NotesAutresAccordages) {
    SCOPED_TRACE(ligne.FichierSon);
    const TWavLu w = LireWav(dossier_ / std::string(ligne.FichierSon));
    const std::vector<std::int16_t>& x = w.Echantillons;
    ASSERT_EQ(w.Frequence, 44100u);
    ASSERT_EQ(w.Canaux, 1);
    const double duree = static_cast<double>(x.size()) / Fe;
    EXPECT_GE(duree, 1.2);
    EXPECT_LE(duree, 1.8);
    const auto [parSpectre, parAutocorrelation] = EcartsEnCents(x, Fe, frequenceDe(ligne.Numero));
    EXPECT_LE(std::abs(parSpectre), 2.0);
    EXPECT_LE(std::abs(parAutocorrelation), 2.0);
    pire = std::max({pire, std::abs(parSpectre), std::abs(parAutocorrelation)});
    // The added 1 keeps a zero sample finite, at about -90.3 dB. The limit then lets through a
    // magnitude of 31 at most, as 32 + 1 is already above 32.768.
    EXPECT_LE(Decibels(std::abs(static_cast<double>(x.front())) + 1), -60.0);
    EXPECT_LE(Decibels(std::abs(static_cast<double>(x.back())) + 1), -60.0);
    const double crete = Decibels(Crete(x, 0, x.size()));
    EXPECT_GE(crete, -3.0);
    EXPECT_LE(crete, -1.0);
    const double sonie = SonieIntegree(x, Fe);
    // Spread of the catalogue's loudness once this note joins it. With a catalogue from -20.0 to
    // -19.0, a note at -18.4 gives 1.6 and fails, while one at -19.5 leaves the spread at 1.0.
    EXPECT_LE(std::max(sonie, sonieMax) - std::min(sonie, sonieMin), 1.5) << sonie;
    timbres[ligne.Numero] = MesurerTimbre(x, Fe, frequenceDe(ligne.Numero));
  }
  std::cout << "worst tuning error of the six: " << pire << " cents; loudness from " << sonieMin
            << " to " << sonieMax << " LUFS\n";
  // The catalogue's notes join those measured above under their own numbers. The medians below
  // read the map with operator[], which would quietly add an empty entry for a number not measured
  // here.
  for (std::size_t i = 0; i < wavs_.size(); ++i) {
    const auto n = static_cast<TNumeroNote>(i + 1);
    timbres[n] = MesurerTimbre(wavs_[i].Echantillons, Fe, frequenceDe(n));
  }
  // Only the two outer registers are widened. Comparing addresses tells which one is in hand: the
  // first takes a lower start and keeps its own end, the last keeps its start and takes a higher
  // end.
  for (const TRegistre* registre : {&Registres.front(), &Registres.back()}) {
    const TNumeroNote premiere =
        registre == &Registres.front() ? NoteAccordagePlusGrave : registre->PremiereNote;
    const TNumeroNote derniere =
        registre == &Registres.back() ? NoteAccordagePlusAigue : registre->DerniereNote;
    for (const TBande& bande : Bandes(*registre)) {
      // A NaN in the guitar's figures marks one with no reference in this register, so there is no
      // band to hold it to.
      if (std::isnan(registre->Guitare.*bande.Champ)) continue;
      std::vector<double> valeurs;
      // A note whose figure came out as NaN is left out, because NaN has no order among the values
      // a median is taken from.
      for (TNumeroNote n = premiere; n <= derniere; ++n)
        if (!std::isnan(timbres[n].*bande.Champ)) valeurs.push_back(timbres[n].*bande.Champ);
      const double mediane = Mediane(valeurs);
      EXPECT_GE(mediane, bande.Bas) << registre->Nom << " register, " << bande.Figure;
      EXPECT_LE(mediane, bande.Haut) << registre->Nom << " register, " << bande.Figure;
    }
  }
}

TEST_F(SonsGeneres, EveryFileIsMono16Bit44100PcmOf1Point2To1Point8Seconds) {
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
    // 44100 frames of one channel at 2 bytes each.
    EXPECT_EQ(w.OctetsParSeconde, 88200u);
    EXPECT_EQ(w.AlignementBloc, 2);
    EXPECT_EQ(w.BitsParEchantillon, 16);
    EXPECT_EQ(w.Data, "data");
    EXPECT_EQ(w.TailleData, 2 * w.Echantillons.size());
    // The 44 bytes are 12 for RIFF, its size and WAVE, 24 for the fmt chunk with its header, and 8
    // for the data header. The sum is made in the wider type so that it cannot wrap at 32 bits.
    EXPECT_EQ(w.TailleFichier, 44 + std::uintmax_t{w.TailleData});
    // The RIFF size leaves out its own tag and size field, 8 bytes.
    EXPECT_EQ(w.TailleRiff, w.TailleFichier - 8);
    const double duree = static_cast<double>(w.Echantillons.size()) / Fe;
    EXPECT_GE(duree, 1.2);
    EXPECT_LE(duree, 1.8);
  }
}

// Two estimators that share nothing with the synthesis, on a stretch past the attack; the stiff
// string's sharp upper partials must not move the fundamental.
TEST_F(SonsGeneres, EveryNoteIsWithinOneCentOfEqualTemperament) {
  double pire = 0.0;
  for (std::size_t i = 0; i < wavs_.size(); ++i) {
    SCOPED_TRACE(CatalogueNotes[i].FichierSon);
    const double attendue = 82.4069 * std::pow(2.0, static_cast<double>(i) / 12.0);
    // Stops the test before a file shorter than 39690 samples reaches the estimators.
    ASSERT_GE(wavs_[i].Echantillons.size(), static_cast<std::size_t>(0.9 * Fe));
    const auto [parSpectre, parAutocorrelation] =
        EcartsEnCents(wavs_[i].Echantillons, Fe, attendue);
    // One cent is a ratio of 2^(1/1200), about 0.048 Hz on the lowest note. The error may fall on
    // either side, hence the absolute value.
    EXPECT_LE(std::abs(parSpectre), 1.0);
    EXPECT_LE(std::abs(parAutocorrelation), 1.0);
    pire = std::max({pire, std::abs(parSpectre), std::abs(parAutocorrelation)});
  }
  RecordProperty("worst_cents", std::to_string(pire));
  std::cout << "worst tuning error: " << pire << " cents\n";
}

TEST_F(SonsGeneres, StartsAndEndsInSilenceWithoutAClickAndDecays) {
  const auto ms = [](double millisecondes) {
    return static_cast<std::size_t>(millisecondes * Fe / 1000);
  };
  for (std::size_t i = 0; i < wavs_.size(); ++i) {
    SCOPED_TRACE(CatalogueNotes[i].FichierSon);
    const std::vector<std::int16_t>& x = wavs_[i].Echantillons;
    const std::size_t n = x.size();
    // The window bounds below subtract up to 400 ms from an unsigned length, which would wrap
    // around on a shorter file.
    ASSERT_GT(n, ms(1000));
    EXPECT_LE(Decibels(std::abs(static_cast<double>(x.front())) + 1), -60.0);
    EXPECT_LE(Decibels(std::abs(static_cast<double>(x.back())) + 1), -60.0);
    // The first 22 samples, 0.5 ms rounded down, must stay at or below a tenth of full scale.
    EXPECT_LE(Decibels(Crete(x, 0, ms(0.5))), -20.0) << "the attack jumps straight to full level";
    EXPECT_LE(Decibels(Crete(x, n - ms(10), n)), -40.0) << "cut off instead of faded";
    double somme = 0.0;
    for (const std::int16_t e : x) somme += e;
    // The mean of all samples, signs kept: a waveform centred on zero cancels out, and an offset
    // of 33 steps or more fails.
    EXPECT_LE(Decibels(std::abs(somme) / static_cast<double>(n)), -60.0) << "DC offset";
    // Well before the fade, the string has lost level against its first 200 ms.
    const double debut = Efficace(x, 0, ms(200));
    // This window stops 200 ms before the end, so the closing fade does not pass for decay. In a
    // file of 52920 samples it covers 35280 to 44100, and its level must be about half that of the
    // opening or less.
    const double avantFondu = Efficace(x, n - ms(400), n - ms(200));
    EXPECT_LE(20 * std::log10(avantFondu / debut), -6.0) << "no natural decay";
  }
}

TEST_F(SonsGeneres, PeaksBetweenMinus3AndMinus1DbfsWithGatedLoudnessWithin1Point5Lu) {
  double sonieMin = 1e9, sonieMax = -1e9;
  for (std::size_t i = 0; i < wavs_.size(); ++i) {
    SCOPED_TRACE(CatalogueNotes[i].FichierSon);
    const std::vector<std::int16_t>& x = wavs_[i].Echantillons;
    ASSERT_FALSE(x.empty());
    const double crete = Decibels(Crete(x, 0, x.size()));
    // In samples, the peak lies between about 23198 and 29204.
    EXPECT_GE(crete, -3.0);
    EXPECT_LE(crete, -1.0);
    const double sonie = SonieIntegree(x, Fe);
    sonieMin = std::min(sonieMin, sonie);
    sonieMax = std::max(sonieMax, sonie);
  }
  // Checked after the loop because it bounds the distance between the quietest and the loudest
  // note, not the level of any one.
  EXPECT_LE(sonieMax - sonieMin, 1.5);
  std::cout << "gated loudness from " << sonieMin << " to " << sonieMax << " LUFS\n";
}

// What makes the notes a steel-string guitar rather than a dull loop: each register's medians
// against the sampled guitar's, one band per figure.
TEST_F(SonsGeneres, EveryRegisterSoundsLikeTheGuitar) {
  std::vector<std::vector<std::int16_t>> notes;
  for (std::size_t i = 0; i < wavs_.size(); ++i) {
    ASSERT_GE(wavs_[i].Echantillons.size(), static_cast<std::size_t>(1.1 * Fe))
        << CatalogueNotes[i].FichierSon;
    notes.push_back(wavs_[i].Echantillons);
  }
  const std::array<TTimbre, 3> medianes = Medianes(notes);
  for (std::size_t r = 0; r < Registres.size(); ++r) {
    for (const TBande& bande : Bandes(Registres[r])) {
      if (std::isnan(Registres[r].Guitare.*bande.Champ)) continue;
      const double mediane = medianes[r].*bande.Champ;
      EXPECT_GE(mediane, bande.Bas) << Registres[r].Nom << " register, " << bande.Figure;
      EXPECT_LE(mediane, bande.Haut) << Registres[r].Nom << " register, " << bande.Figure;
    }
  }
}

TEST_F(SonsGeneres, EveryRunWritesTheSameBytes) {
  const fs::path seconde = racine_ / "seconde";
  // The second set is made by calling the generator inside this process, while the first came from
  // the tool run as a program, so the bytes must agree across two processes.
  ASSERT_TRUE(GenererSons(seconde));
  for (const TLigneCatalogue& ligne : CatalogueNotes) {
    SCOPED_TRACE(ligne.FichierSon);
    const std::string nom(ligne.FichierSon);
    const std::string premier = Contenu(dossier_ / nom);
    // Without this, two unreadable files would compare equal as empty strings.
    ASSERT_FALSE(premier.empty());
    // Comparing inside EXPECT_TRUE keeps a failure from printing the binary contents of both
    // files.
    EXPECT_TRUE(premier == Contenu(seconde / nom));
  }
}

// Each part of the voice that the bands are meant to hold, taken away in turn: the figures it
// gives must leave their bands in every register where they are measured.
struct TDefautPlante {
  TDefaut Defaut;
  std::string_view Nom;
  // The figures this defect must upset, as pointers to members, so they can be matched against the
  // Champ of each band.
  std::vector<double TTimbre::*> Champs;
};

// GoogleTest finds this by argument-dependent lookup and shows the defect's name for the
// parameter.
void PrintTo(const TDefautPlante& defaut, std::ostream* flux) {
  *flux << defaut.Nom;
}

// Needs no files: the notes are synthesised in memory with the defect in place.
class DefautsPlantes : public ::testing::TestWithParam<TDefautPlante> {};

TEST_P(DefautsPlantes, LeaveTheirFiguresOutOfBandInEveryRegister) {
  std::vector<std::vector<std::int16_t>> notes;
  for (const TLigneCatalogue& ligne : CatalogueNotes)
    notes.push_back(SynthetiserNote(ligne.Numero, GetParam().Defaut));
  const std::array<TTimbre, 3> medianes = Medianes(notes);
  for (std::size_t r = 0; r < Registres.size(); ++r) {
    for (const TBande& bande : Bandes(Registres[r])) {
      // Skips the bands this defect does not claim to move, and those without a guitar reference
      // in this register.
      if (std::ranges::find(GetParam().Champs, bande.Champ) == GetParam().Champs.end() ||
          std::isnan(Registres[r].Guitare.*bande.Champ))
        continue;
      const double mediane = medianes[r].*bande.Champ;
      std::cout << Registres[r].Nom << " register, " << bande.Figure << ": " << mediane << "\n";
      // The exact opposite of the check on the sound notes: a median equal to Bas or Haut still
      // counts as inside. Leaving on either side will do, as a defect may raise a figure or lower
      // it.
      EXPECT_TRUE(mediane < bande.Bas || mediane > bande.Haut)
          << Registres[r].Nom << " register, " << bande.Figure << ": " << mediane
          << " lies in its band";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Voix, DefautsPlantes,
    ::testing::Values(
        TDefautPlante{TDefaut::SansCaisse,
                      "body_removed",
                      {&TTimbre::SousFondamental, &TTimbre::GravesCaisse}},
        TDefautPlante{
            TDefaut::UnePolarisation, "one_polarisation", {&TTimbre::IrregulariteDeclins}},
        TDefautPlante{TDefaut::PertesLisses, "smooth_loss", {&TTimbre::InegaliteDeclins}}),
    [](const ::testing::TestParamInfo<TDefautPlante>& ligne) {
      // GoogleTest accepts only letters, digits and underscores here, and each name must be unique
      // within the suite; Nom has to keep to that.
      return std::string(ligne.param.Nom);
    });
