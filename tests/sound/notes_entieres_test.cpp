// The whole-note judge on recordings made by hand: what a server may do to a note that is still
// heard whole (silent quanta, dropped frames, inserted zeros, a faded opening) and what a listener
// misses (a note stopped early, a note never played).

#include "notes_entieres.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {
constexpr std::size_t F = 44100;
constexpr std::size_t Ms(double ms) {
  return static_cast<std::size_t>(ms * F / 1000);
}

// A plucked string's shape: two slightly inharmonic partials dying away, so that the waveform
// repeats almost but never exactly; then a 30 ms fade and 150 ms of silence, as the test notes.
std::vector<std::int16_t> Note(double frequence) {
  std::vector<std::int16_t> x(Ms(200) + Ms(150), 0);
  for (std::size_t i = 0; i < Ms(200); ++i) {
    const double t = static_cast<double>(i) / F;
    double v = std::exp(-4 * t) * (0.6 * std::sin(2 * M_PI * frequence * t) +
                                   0.3 * std::sin(2 * M_PI * 2.013 * frequence * t));
    if (i >= Ms(170)) v *= 0.5 + 0.5 * std::cos(M_PI * static_cast<double>(i - Ms(170)) / Ms(30));
    x[i] = static_cast<std::int16_t>(20000 * v);
  }
  return x;
}

using TRetouche = std::function<void(std::vector<std::int16_t>&)>;

struct TCas {
  const char* Nom;
  TRetouche Retouche;  // what the server did to the first note, in place
  bool PremiereCoupee;
  bool Entieres;
  friend void PrintTo(const TCas& cas, std::ostream* flux) { *flux << cas.Nom; }
};

// The first note's frames [debut, debut + n) rendered as silence, the timeline going on.
TRetouche Silence(double debut, double n) {
  return [=](std::vector<std::int16_t>& a) {
    std::fill_n(a.begin() + static_cast<long>(Ms(debut)), Ms(n), 0);
  };
}
TRetouche Enlever(double debut, std::size_t frames) {
  return [=](std::vector<std::int16_t>& a) {
    a.erase(a.begin() + static_cast<long>(Ms(debut)),
            a.begin() + static_cast<long>(Ms(debut) + frames));
  };
}
TRetouche Inserer(double debut, std::size_t zeros) {
  return [=](std::vector<std::int16_t>& a) {
    a.insert(a.begin() + static_cast<long>(Ms(debut)), zeros, 0);
  };
}

// Its first 20 ms faded in, as PipeWire starts a stream.
void Fondre(std::vector<std::int16_t>& a) {
  for (std::size_t i = 0; i < Ms(20); ++i)
    a[i] = static_cast<std::int16_t>(a[i] * static_cast<double>(i) / Ms(20));
}

class JugeNotesEntieres : public ::testing::TestWithParam<TCas> {};

TEST_P(JugeNotesEntieres, JudgesWhatAListenerHears) {
  const std::vector<std::int16_t> a = Note(196), b = Note(247);
  std::vector<std::int16_t> premiere = a;
  GetParam().Retouche(premiere);
  std::vector<std::int16_t> enregistrement(Ms(300), 0);
  enregistrement.insert(enregistrement.end(), premiere.begin(), premiere.end());
  enregistrement.insert(enregistrement.end(), b.begin(), b.end());
  enregistrement.resize(enregistrement.size() + Ms(300), 0);

  const std::string fautes =
      NotesNonEntieres(enregistrement, {{a, GetParam().PremiereCoupee}, {b}});
  if (GetParam().Entieres) {
    EXPECT_EQ(fautes, "");
  } else {
    EXPECT_NE(fautes.find("note 1 of 2"), std::string::npos) << fautes;
    EXPECT_EQ(fautes.find("note 2 of 2"), std::string::npos) << fautes;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, JugeNotesEntieres,
    ::testing::Values(
        TCas{"Intacte", [](auto&) {}, false, true},
        // PipeWire on a busy machine: whole cycles rendered silent while the note goes on.
        TCas{"QuantaMuets",
             [](auto& x) {
               Silence(23, 23.2)(x);
               Silence(93, 11.6)(x);
             },
             false, true},
        TCas{"QuantaMuetsVersLaFin", Silence(171, 14.5), false, true},
        // Back after four silent cycles, the first from a cycle earlier than the next ones.
        TCas{"RetourDecale",
             [](auto& x) {
               const auto p = static_cast<long>(Ms(119));
               const std::vector<std::int16_t> avant(x.begin() + p + 384, x.begin() + p + 512);
               std::fill_n(x.begin() + p, 512, 0);
               std::copy(avant.begin(), avant.end(), x.begin() + p + 512);
             },
             false, true},
        TCas{"OuvertureMuette", Silence(0, 17.4), false, true},
        TCas{"FramesPerdues", Enlever(52.3, 128), false, true},
        TCas{"ZerosInseres", Inserer(100, 640), false, true},
        // PipeWire fades a stream in over its first 20 ms.
        TCas{"OuvertureEnFondu", Fondre, false, true},
        // Cut by the next note, which begins where it stops.
        TCas{"CoupeeParLaSuivante", [](auto& x) { x.resize(Ms(80)); }, true, true},
        TCas{"ArreteeTot", Silence(120, 230), false, false},
        TCas{"Absente", [](auto& x) { std::fill(x.begin(), x.end(), 0); }, false, false}),
    [](const auto& cas) { return std::string(cas.param.Nom); });

// A note played twice: the first playing, its opening faded so that its first key is not found
// as it is, must not be taken for the second.
TEST(JugeNotesEntieres, FindsEachPlayingOfARepeatedNote) {
  const std::vector<std::int16_t> a = Note(196);
  std::vector<std::int16_t> fondue = a;
  Fondre(fondue);
  std::vector<std::int16_t> enregistrement(Ms(100), 0);
  enregistrement.insert(enregistrement.end(), fondue.begin(), fondue.end());
  enregistrement.insert(enregistrement.end(), a.begin(), a.end());
  const auto notes = RetrouverNotes(enregistrement, {{a}, {a}});
  ASSERT_TRUE(notes[0].Trouvee && notes[1].Trouvee);
  EXPECT_EQ(notes[0].Debut, Ms(100));
  EXPECT_EQ(notes[1].Debut, Ms(100) + a.size());
}
}  // namespace
