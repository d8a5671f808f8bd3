#include "sons/note_guitare.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sons/caisse_guitare.h"
#include "sons/corde_pincee.h"
#include "sons/ecriture_wav.h"
#include "sons/pincement.h"

namespace {
// Levels are set by loudness, with the peak kept inside -3..-1 dBFS with a margin for rounding.
// Higher notes die sooner and so have a higher peak for the same loudness: the limiter takes it.
constexpr double EfficaceVisee = 0.175;  // -15.1 dBFS, weighted, over the first DureeSonie
constexpr double DureeSonie = 0.6;       // s
constexpr double CreteMin = 0.7178;      // -2.88 dBFS
constexpr double Plafond = 0.8414;       // -1.50 dBFS
// Seconds: the rise is long enough to avoid a click and short enough to stay a pluck; the tail is
// faded so that every file ends in silence.
constexpr double DureeAttaque = 0.003;
constexpr double DureeFondu = 0.120;

// Where the note lies from the lowest (0) to the highest (1) of the standard neck, for the
// settings that follow the register: low strings ring longer than high ones, as on a real guitar.
// The notes other tunings reach beyond it take the settings of its nearest end, so that they
// sound as their neighbours do.
double Registre(TNumeroNote note) {
  return std::clamp(static_cast<double>(note - NotePlusGrave) / (NotePlusAigue - NotePlusGrave),
                    0.0, 1.0);
}

// Seconds for the fundamental to fall by 60 dB: the wound strings and the lower frets of the plain
// ones ring for about six seconds, the top octave shortens.
double DureeExtinction(double registre) {
  constexpr double Longue = 6.2, Courte = 1.9, Coude = 0.55;
  return registre <= Coude ? Longue
                           : Longue * std::pow(Courte / Longue, (registre - Coude) / (1.0 - Coude));
}

// The loss filter's coefficient times the fundamental, which sets how fast a given high frequency
// dies whatever the fret: the wound low strings lose their highs fastest, the plain strings of the
// middle keep theirs longest, and the short top strings lose them a little sooner again (the
// pick's brightness would otherwise last there). Log-linear between the lowest note, the middle
// of the range and the highest.
double PertesParSeconde(double registre) {
  constexpr double Grave = 18.0, Milieu = 3.5, Aigu = 3.0;
  return registre <= 0.5 ? Grave * std::pow(Milieu / Grave, registre / 0.5)
                         : Milieu * std::pow(Aigu / Milieu, (registre - 0.5) / 0.5);
}

// Raised-cosine ramps: the first and the last sample are exactly zero.
void Fondre(std::vector<double>& signal) {
  const auto rampe = [](std::size_t k, std::size_t longueur) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(k) /
                                static_cast<double>(longueur - 1));
  };
  const auto attaque = static_cast<std::size_t>(DureeAttaque * FrequenceEchantillonnage);
  const auto fondu = static_cast<std::size_t>(DureeFondu * FrequenceEchantillonnage);
  for (std::size_t k = 0; k < attaque; ++k) signal[k] *= rampe(k, attaque);
  for (std::size_t k = 0; k < fondu; ++k) signal[signal.size() - 1 - k] *= rampe(k, fondu);
}

// Pulls the few peaks above the ceiling down with a gain that never exceeds what any sample
// within a millisecond needs (a running minimum), averaged over the same span so that it glides
// instead of jumping: the pick's attack loses a little of its edge and nothing else changes.
void Limiter(std::vector<double>& signal, double plafond) {
  constexpr auto Demi = static_cast<std::size_t>(0.001 * FrequenceEchantillonnage);
  std::vector<double> minimum(signal.size() + 2 * Demi, 1.0);  // shifted by Demi
  bool depasse = false;
  for (std::size_t i = 0; i < signal.size(); ++i) {
    if (std::abs(signal[i]) <= plafond) continue;
    depasse = true;
    const double requis = plafond / std::abs(signal[i]);
    for (std::size_t j = i; j <= i + 2 * Demi; ++j) minimum[j] = std::min(minimum[j], requis);
  }
  if (!depasse) return;
  double somme = 0.0;  // of minimum over the window centred on i
  for (std::size_t j = 0; j < 2 * Demi; ++j) somme += minimum[j];
  for (std::size_t i = 0; i < signal.size(); ++i) {
    somme += minimum[i + 2 * Demi];
    signal[i] *= somme / static_cast<double>(2 * Demi + 1);
    somme -= minimum[i];
  }
}

// Loudness as mean power over the first DureeSonie, where the ear judges a plucked note, with
// what lies above 1 kHz counted 5 dB stronger, as the ear hears it (a first-order shelf).
double Sonie(const std::vector<double>& signal) {
  constexpr double Coude = 1000.0, Accent = 0.8;  // Hz; 10^(5.1 / 20) - 1
  const double lissage = std::exp(-2.0 * std::numbers::pi * Coude / FrequenceEchantillonnage);
  const std::size_t n =
      std::min(signal.size(), static_cast<std::size_t>(DureeSonie * FrequenceEchantillonnage));
  double graves = 0.0, energie = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    graves = (1.0 - lissage) * signal[i] + lissage * graves;
    const double pondere = signal[i] + Accent * (signal[i] - graves);
    energie += pondere * pondere;
  }
  return std::sqrt(energie / static_cast<double>(n));
}

// Scaled to the same loudness, then limited; a note whose peak would still fall short of the
// floor is raised to it.
std::vector<std::int16_t> Quantifier(std::vector<double> signal) {
  const double efficace = Sonie(signal);
  if (efficace == 0.0) return std::vector<std::int16_t>(signal.size(), 0);
  double crete = 0.0;
  for (double& e : signal) e *= EfficaceVisee / efficace;
  Limiter(signal, Plafond);
  for (const double e : signal) crete = std::max(crete, std::abs(e));
  const double rehausse = std::max(1.0, CreteMin / crete);
  std::vector<std::int16_t> echantillons(signal.size());
  for (std::size_t i = 0; i < signal.size(); ++i)
    echantillons[i] = static_cast<std::int16_t>(std::lround(32767.0 * rehausse * signal[i]));
  return echantillons;
}
}  // namespace

double FrequenceNote(TNumeroNote note) {
  return 82.4069 * std::pow(2.0, (note - NotePlusGrave) / 12.0);
}

std::vector<std::int16_t> SynthetiserNote(TNumeroNote note, TDefaut defaut) {
  const double registre = Registre(note);
  const double frequence = FrequenceNote(note);
  const double duree = 1.8 - 0.6 * registre;
  const auto longueur = static_cast<std::size_t>(duree * FrequenceEchantillonnage);
  const TMediator mediator{
      .PositionMediator = 0.13,
      .Tranchant = 5000.0,
      .Frottement = 2.0,
      .Graine = static_cast<std::uint32_t>(note),
  };
  const std::vector<double> pincement = Pincement(mediator, FrequenceEchantillonnage / frequence);

  // Parallel to the top, the string barely moves the bridge and rings long; across it, it drives
  // the top, so it gives its energy away sooner, and the bridge's stiffness there tunes it a
  // little higher. The two beat as they fade.
  const TPolarisation parallele{
      .Frequence = frequence,
      .DureeExtinction = DureeExtinction(registre),
      .PertesAigues = std::min(0.25, PertesParSeconde(registre) / frequence),
      .Inharmonicite = 0.4e-4,
      // Times the fundamental, it spreads the partials' decay rates over up to 17 dB/s, less on
      // the long-ringing low strings, where the loop's stability holds it back.
      .Inegalite = defaut == TDefaut::PertesLisses ? 0.0 : 1.0 / frequence,
      .EcartPertes = 0.27,
  };
  std::vector<double> signal = FaireVibrer(parallele, pincement, longueur);
  if (defaut != TDefaut::UnePolarisation) {
    // Cents: beats of 0.1 Hz at the low E's fundamental, of 8 Hz at the top E's tenth partial.
    constexpr double Desaccord = 2.0;
    constexpr double PartTravers = 0.5;
    TPolarisation travers = parallele;
    travers.Frequence = frequence * std::pow(2.0, Desaccord / 1200.0);
    travers.DureeExtinction = 0.4 * parallele.DureeExtinction;
    travers.EcartPertes = 0.23;  // the other way, the bridge damps other partials
    const std::vector<double> autre = FaireVibrer(travers, pincement, longueur);
    for (std::size_t i = 0; i < longueur; ++i) signal[i] += PartTravers * autre[i];
  }
  if (defaut != TDefaut::SansCaisse) AjouterCaisse(signal, mediator.Graine);
  AjouterFrottement(mediator, signal);
  Fondre(signal);
  return Quantifier(signal);
}
