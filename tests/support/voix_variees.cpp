/*
 * Builds complete synthetic guitars, reproducible from one seed. VoixTiree turns the seed into a
 * set of voice settings, and AtelierVoix renders each pitch with Note, then scales the whole set
 * by one common peak. Inside Note the pluck excites two string polarisations, whose sum goes
 * through the body, the fundamental's level correction, the pick noise and the fades, in that
 * order. The random generators are seeded from the voice and the note, so adding or reordering
 * draws changes the sounds that follow.
 */
#include "voix_variees.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>

#include "filtres_audio.h"
#include "sons/caisse_guitare.h"
#include "sons/corde_pincee.h"
#include "sons/pincement.h"
#include "tirage.h"

namespace {
constexpr int Frequence = 44100;
constexpr double DureeNote = 1.3;  // s

double FrequenceDe(TNumeroNote note) {
  return 82.4069 * std::exp2((note - NotePlusGrave) / 12.0);
}

// The amplitude of the component at `f` over 20..120 ms after the strike.
double Amplitude(const std::vector<double>& signal, double f) {
  // The sum is not normalised, so only ratios between two results on the same signal mean
  // anything. A signal shorter than 20 ms skips the loop and gives 0.
  const auto debut = static_cast<std::size_t>(0.020 * Frequence);
  const auto fin = std::min(signal.size(), static_cast<std::size_t>(0.120 * Frequence));
  std::complex<double> somme = 0.0;
  for (std::size_t i = debut; i < fin; ++i) {
    const double t = static_cast<double>(i - debut) / static_cast<double>(fin - debut);
    const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * t);
    somme += hann * signal[i] * std::polar(1.0, -2.0 * std::numbers::pi * f * i / Frequence);
  }
  return std::abs(somme);
}

std::vector<float> Note(const TVoix& voix, TNumeroNote note) {
  const double registre =
      static_cast<double>(note - NotePlusGrave) / (NotePlusAigue - NotePlusGrave);
  double frequence = FrequenceDe(note) * std::exp2(voix.DesaccordCents / 1200.0);
  if (voix.CordeFausse != 0 && CordeDeNote(note) == voix.CordeFausse)
    frequence *= std::exp2(25.0 / 1200.0);
  // A real guitar is never tuned to the cent: a few cents either way, note by note.
  std::mt19937 g(voix.Graine * 977u + static_cast<std::uint32_t>(note));
  frequence *= std::exp2(Uniforme(g, -4.0, 4.0) / 1200.0);
  const auto longueur = static_cast<std::size_t>(DureeNote * Frequence);
  const TMediator mediator{
      .PositionMediator = voix.PositionMediator * Uniforme(g, 0.9, 1.1),
      .Tranchant = voix.Tranchant,
      .Frottement = voix.Frottement,
      .Graine = voix.Graine * 131u + static_cast<std::uint32_t>(note),
  };
  const std::vector<double> pincement = Pincement(mediator, Frequence / frequence);
  // Flat over the lower 55% of the range, then a geometric slide: at 0.775, halfway down it, 6.2
  // becomes sqrt(6.2 × 1.9), about 3.43, before the voice's factor.
  const double extinction =
      voix.Extinction *
      (registre <= 0.55 ? 6.2 : 6.2 * std::pow(1.9 / 6.2, (registre - 0.55) / 0.45));
  const double pertes =
      voix.PertesAigues * (registre <= 0.5 ? 18.0 * std::pow(3.5 / 18.0, registre / 0.5)
                                           : 3.5 * std::pow(3.0 / 3.5, (registre - 0.5) / 0.5));
  // The cap acts on low, lossy voices: at 82.4 Hz a factor of 1 gives 18 / 82.4 = 0.22, but 3.5
  // would give 0.76 and is held at 0.25.
  const TPolarisation parallele{
      .Frequence = frequence,
      .DureeExtinction = extinction,
      .PertesAigues = std::min(0.25, pertes / frequence),
      .Inharmonicite = voix.Inharmonicite,
      .Inegalite = 1.0 / frequence,
      .EcartPertes = 0.27,
  };
  std::vector<double> signal = FaireVibrer(parallele, pincement, longueur);
  // Slightly sharp, shorter-lived and mixed in at half level, this copy makes the note beat slowly
  // and decay in two stages.
  TPolarisation travers = parallele;
  travers.Frequence = frequence * std::exp2(Uniforme(g, 1.0, 3.0) / 1200.0);
  travers.DureeExtinction = 0.4 * extinction;
  travers.EcartPertes = 0.23;
  const std::vector<double> autre = FaireVibrer(travers, pincement, longueur);
  for (std::size_t i = 0; i < longueur; ++i) signal[i] += 0.5 * autre[i];
  AjouterCaisse(signal, mediator.Graine, 1.0);
  for (const TVoix::TResonance& r : voix.Caisse)
    if (r.Frequence > 0.0) TBiquad::Cloche(r.Frequence, r.Q, r.GainDb, Frequence).Filtrer(signal);
  // The fundamental brought to its level against the second partial, by a bell narrow enough
  // to leave the second alone; twice, as the bell's skirt moves the second a little.
  const double b = voix.Inharmonicite;
  // Stiffness stretches partial n to n·f·sqrt(1 + B·n²), so the levels are measured where the
  // partials really lie.
  const double f1 = frequence * std::sqrt(1.0 + b), f2 = 2.0 * frequence * std::sqrt(1.0 + 4.0 * b);
  for (int passe = 0; passe < 2; ++passe) {
    const double a1 = Amplitude(signal, f1), a2 = Amplitude(signal, f2);
    if (a1 <= 0.0 || a2 <= 0.0) break;
    // With a target of 0 dB and a fundamental twice as strong as the second partial, the bell's
    // gain is about -6 dB.
    const double ecart = voix.FondamentalDb - 20.0 * std::log10(a1 / a2);
    TBiquad::Cloche(f1, 2.5, std::clamp(ecart, -30.0, 30.0), Frequence).Filtrer(signal);
  }
  // Added after the bells so that they don't colour the noise, and before the fades so that its
  // edges are smoothed too.
  AjouterFrottement(mediator, signal);
  // A click-free start and end.
  const auto attaque = static_cast<std::size_t>(0.002 * Frequence);
  const auto fondu = static_cast<std::size_t>(0.05 * Frequence);
  for (std::size_t k = 0; k < attaque; ++k) signal[k] *= static_cast<double>(k) / attaque;
  for (std::size_t k = 0; k < fondu; ++k)
    signal[longueur - 1 - k] *= static_cast<double>(k) / fondu;
  std::vector<float> son(longueur);
  std::transform(signal.begin(), signal.end(), son.begin(),
                 [](double x) { return static_cast<float>(x); });
  return son;
}
}  // namespace

int CordeDeNote(TNumeroNote note) {
  // Open strings at notes 1, 6, 11, 16, 20, 25; a note on the highest string that holds it.
  constexpr int AVide[] = {25, 20, 16, 11, 6, 1};
  // Open pitches fall from string 1 to 6, so the first match is the highest string: note 17 fails
  // 25 and 20, then lands on string 3.
  for (int corde = 1; corde <= 6; ++corde)
    if (note >= AVide[corde - 1]) return corde;
  return 6;
}

TVoix VoixTiree(std::uint32_t graine) {
  std::mt19937 g(graine * 7919u + 17u);
  TVoix v;
  v.Graine = graine;
  v.Nylon = graine % 3 == 0;
  v.Nom = std::string(v.Nylon ? "voix nylon " : "voix acier ") + std::to_string(graine);
  v.PositionMediator = Uniforme(g, 0.06, 0.30);
  v.Tranchant = v.Nylon ? Uniforme(g, 1200.0, 2800.0) : Uniforme(g, 2500.0, 9000.0);
  v.Frottement = v.Nylon ? Uniforme(g, 0.0, 0.8) : Uniforme(g, 0.5, 3.0);
  v.Extinction = v.Nylon ? Uniforme(g, 0.35, 0.7) : Uniforme(g, 0.5, 1.4);
  v.PertesAigues = v.Nylon ? Uniforme(g, 1.5, 3.5) : Uniforme(g, 0.5, 2.0);
  v.Inharmonicite = v.Nylon ? Uniforme(g, 0.1e-4, 0.3e-4) : Uniforme(g, 0.2e-4, 1.5e-4);
  v.FondamentalDb = Uniforme(g, -20.0, 6.0);
  // Braces fix the draw order, left to right: frequency, Q, then gain.
  for (TVoix::TResonance& r : v.Caisse)
    r = {Uniforme(g, 90.0, 450.0), Uniforme(g, 3.0, 15.0), Uniforme(g, -6.0, 10.0)};
  // Remainders 0 and 4 stay in tune. Seed 6, for instance, is nylon (6 % 3 = 0) and 20 cents flat
  // (6 % 5 = 1).
  switch (graine % 5) {
    case 1:
      v.DesaccordCents = -20.0;
      break;
    case 2:
      v.DesaccordCents = 15.0;
      break;
    case 3:
      v.CordeFausse = 1 + static_cast<int>(g() % 6);
      break;
    default:
      break;
  }
  return v;
}

TAtelierGuitare AtelierVoix(const TVoix& voix) {
  std::vector<std::vector<float>> notes;
  float crete = 0.0f;
  for (TNumeroNote note = NotePlusGrave; note <= NotePlusAigue; ++note) {
    notes.push_back(Note(voix, note));
    for (const float e : notes.back()) crete = std::max(crete, std::abs(e));
  }
  // One gain for all notes, applied once the overall peak is known, keeps their relative loudness:
  // a peak of 0.8 gives 0.625.
  for (auto& son : notes)
    for (float& e : son) e *= 0.5f / crete;
  return TAtelierGuitare(voix.Nom, std::move(notes));
}
