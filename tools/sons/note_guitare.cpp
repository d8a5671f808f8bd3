#include "sons/note_guitare.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sons/caisse_guitare.h"
#include "sons/corde_pincee.h"
#include "sons/ecriture_wav.h"

namespace {
// Levels are set by loudness (RMS over the note), with the peak kept inside -3..-1 dBFS with a
// margin for rounding. Higher notes die sooner and so have a higher peak for the same loudness.
constexpr double EfficaceVisee = 0.0944;  // -20.5 dBFS
constexpr double CreteMin = 0.7178;       // -2.88 dBFS
constexpr double CreteMax = 0.8810;       // -1.10 dBFS
constexpr double DureeAttaque = 0.003;  // s: long enough to avoid a click, short enough to stay a pluck
constexpr double DureeFondu = 0.120;    // s: the tail is faded so that every file ends in silence

// Where the note lies from the lowest (0) to the highest (1), for the settings that follow the
// register: low strings ring longer than high ones, as on a real guitar.
double Registre(TNumeroNote note) {
  return static_cast<double>(note - NotePlusGrave) / (NotePlusAigue - NotePlusGrave);
}

// Raised-cosine ramps: the first and the last sample are exactly zero.
void Fondre(std::vector<double>& signal) {
  const auto rampe = [](std::size_t k, std::size_t longueur) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(k) / static_cast<double>(longueur - 1));
  };
  const auto attaque = static_cast<std::size_t>(DureeAttaque * FrequenceEchantillonnage);
  const auto fondu = static_cast<std::size_t>(DureeFondu * FrequenceEchantillonnage);
  for (std::size_t k = 0; k < attaque; ++k) signal[k] *= rampe(k, attaque);
  for (std::size_t k = 0; k < fondu; ++k) signal[signal.size() - 1 - k] *= rampe(k, fondu);
}

std::vector<std::int16_t> Quantifier(const std::vector<double>& signal) {
  double crete = 0.0, energie = 0.0;
  for (const double e : signal) {
    crete = std::max(crete, std::abs(e));
    energie += e * e;
  }
  const double efficace = std::sqrt(energie / static_cast<double>(signal.size()));
  if (crete == 0.0) return std::vector<std::int16_t>(signal.size(), 0);
  const double gain =
      32767.0 * std::clamp(EfficaceVisee / efficace, CreteMin / crete, CreteMax / crete);
  std::vector<std::int16_t> echantillons(signal.size());
  for (std::size_t i = 0; i < signal.size(); ++i)
    echantillons[i] = static_cast<std::int16_t>(std::lround(gain * signal[i]));
  return echantillons;
}
}  // namespace

double FrequenceNote(TNumeroNote note) {
  return 82.4069 * std::pow(2.0, (note - NotePlusGrave) / 12.0);
}

std::vector<std::int16_t> SynthetiserNote(TNumeroNote note) {
  const double registre = Registre(note);
  const double frequence = FrequenceNote(note);
  const double duree = 1.8 - 0.6 * registre;
  const TCordePincee corde{
      .Frequence = frequence,
      .DureeExtinction = 3.5 * std::pow(2.0 / 3.5, registre),
      // Makes a given partial frequency die at about the same rate whatever the string, within
      // what the loop filter allows for the low strings.
      .PertesAigues = std::min(0.25, 76.0 / frequence),
      .PositionMediator = 0.13,
      .Graine = static_cast<std::uint32_t>(note),
  };
  std::vector<double> signal =
      PincerCorde(corde, static_cast<std::size_t>(duree * FrequenceEchantillonnage));
  AjouterResonancesCaisse(signal);
  Fondre(signal);
  return Quantifier(signal);
}
