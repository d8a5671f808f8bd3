#include "sons/note_guitare.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "sons/caisse_guitare.h"
#include "sons/corde_pincee.h"
#include "sons/ecriture_wav.h"
#include "sons/jeu_note.h"
#include "sons/pincement.h"
#include "sons/sonie_integree.h"

namespace {
// Levels are set by gated loudness, as the ear hears a whole note, with the peak kept inside
// -3..-1 dBFS with a margin for rounding. Notes whose partials beat or die sooner have a higher
// peak for the same loudness: the limiter takes it.
constexpr double SonieVisee = -16.0;  // LUFS
constexpr double CreteMin = 0.7178;   // -2.88 dBFS
constexpr double Plafond = 0.8414;    // -1.50 dBFS
// Seconds: the rise is long enough to avoid a click and short enough to stay a pluck; the tail is
// faded so that every file ends in silence.
constexpr double DureeAttaque = 0.004;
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
  constexpr double Longue = 7.5, Courte = 1.9, Coude = 0.55;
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

// Which partials the bridge and the fingers damp most changes from one fret to the next: the
// pattern's spacing steps through 0.20..0.45 of the period by the golden ratio, so that
// neighbouring notes differ and no partial is always the one picked out. `decalage` gives the
// other way of swinging its own pattern.
double EcartPertes(TNumeroNote note, double decalage) {
  const double pas = 0.6180339887 * static_cast<double>(note) + decalage;
  return 0.2 + 0.25 * (pas - std::floor(pas));
}

// Seconds the string takes to reach its full swing as it slips off the pick and the top gives
// way under it: longest on the heavy low strings, shortest at the top.
double DureeMontee(double registre) {
  return 0.018 - 0.010 * registre;
}

// The string's rise, a raised cosine: the pick's scrape and the body's knock, added after, keep
// their edge.
void Monter(std::vector<double>& signal, double duree) {
  const auto longueur = static_cast<std::size_t>(duree * FrequenceEchantillonnage);
  for (std::size_t k = 0; k < std::min(longueur, signal.size()); ++k)
    signal[k] *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(k) /
                                      static_cast<double>(longueur));
}

// The top radiates the string's lowest frequencies poorly, below its first modes: a first-order
// high-pass, so that the low strings' second partial often sounds stronger than their fundamental.
void CouperGraves(std::vector<double>& signal, double coupure) {
  const double r = std::exp(-2.0 * std::numbers::pi * coupure / FrequenceEchantillonnage);
  double entree = 0.0, sortie = 0.0;
  for (double& e : signal) {
    sortie = 0.5 * (1.0 + r) * (e - entree) + r * sortie;
    entree = e;
    e = sortie;
  }
}

// Above them, the top and the air inside radiate some frequencies far better than others: each
// note's partials fall on different peaks and dips of the same body, which is why a guitar's
// notes differ in colour from one fret to the next. Peaking sections (Hz, dB, Q) one after the
// other, the same for every note.
struct TResonance {
  double Frequence, Gain, Q;
};
constexpr TResonance Resonances[] = {
    {230.0, 4.0, 3.0},  {310.0, -4.5, 4.0},  {440.0, 3.5, 5.0},  {580.0, -4.5, 4.0},
    {750.0, 4.5, 5.0},  {980.0, -4.0, 4.0},  {1250.0, 4.0, 5.0}, {1650.0, -4.5, 4.0},
    {2150.0, 3.5, 4.0}, {2800.0, -3.5, 3.0},
};

void Resonner(std::vector<double>& signal) {
  for (const TResonance& r : Resonances) {
    // The peaking section of the audio EQ cookbook.
    const double a = std::pow(10.0, r.Gain / 40.0);
    const double w = 2.0 * std::numbers::pi * r.Frequence / FrequenceEchantillonnage;
    const double alpha = std::sin(w) / (2.0 * r.Q);
    const double a0 = 1.0 + alpha / a;
    const double b0 = (1.0 + alpha * a) / a0, b1 = -2.0 * std::cos(w) / a0,
                 b2 = (1.0 - alpha * a) / a0, a1 = b1, a2 = (1.0 - alpha / a) / a0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    for (double& e : signal) {
      const double y = b0 * e + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1;
      x1 = e;
      y2 = y1;
      y1 = y;
      e = y;
    }
  }
}

// A recorded note is never alone: the room and the microphone leave a faint hiss under it, and
// for its first tenth of a second the fingers on the strings and the string against the frets
// rustle. Noise, this far below the peak, heard between the partials; little of it lies low,
// where the body and the fundamental are.
void AjouterSouffle(std::vector<double>& signal, std::uint32_t graine) {
  constexpr double Coupure = 1000.0;                   // Hz
  constexpr double Fond = -63.0, Bruissement = -46.0;  // dB, RMS against the peak
  constexpr double DureeBruissement = 0.08;            // s, time constant of the rustle's decay
  double crete = 0.0;
  for (const double e : signal) crete = std::max(crete, std::abs(e));
  // A uniform draw in [-1, 1] has an RMS of 1/sqrt(3).
  const double fond = std::sqrt(3.0) * crete * std::pow(10.0, Fond / 20.0);
  double bruissement = std::sqrt(3.0) * crete * std::pow(10.0, Bruissement / 20.0);
  const double oubli = std::exp(-1.0 / (DureeBruissement * FrequenceEchantillonnage));
  std::mt19937 generateur(graine ^ 0x27D4EB2Fu);
  std::vector<double> souffle(signal.size());
  for (double& e : souffle) {
    e = (fond + bruissement) * (generateur() / 4294967296.0 * 2.0 - 1.0);
    bruissement *= oubli;
  }
  CouperGraves(souffle, Coupure);
  for (std::size_t i = 0; i < signal.size(); ++i) signal[i] += souffle[i];
}

// dB/s more that each partial loses than the one below it: the plain strings of the middle keep
// their highs longest, as with the smoothing's losses (PertesParSeconde).
double PertesParPartiel(double registre) {
  constexpr double Grave = 4.0, Milieu = 2.0, Aigu = 2.2, Centre = 0.45;
  return registre <= Centre ? Grave + (Milieu - Grave) * registre / Centre
                            : Milieu + (Aigu - Milieu) * (registre - Centre) / (1.0 - Centre);
}

// A tuner reads the mix past the attack, over a window across the first second: the glide and
// the sharper way of swinging, each by its share of the energy there, pull it sharp. The cents
// the string is tuned down by, so that the note as a whole reads in tune.
double Rattrapage(const TJeu& jeu, double dureeExtinction) {
  constexpr double Debut = 0.1, Fin = 0.9, Pas = 0.001;                  // s
  const double parSeconde = 3.0 * std::numbers::ln10 / dureeExtinction;  // of the amplitude
  double energie = 0.0, decalage = 0.0;
  for (double t = Debut; t < Fin; t += Pas) {
    const double parallele = std::exp(-2.0 * parSeconde * t);
    const double travers =
        jeu.PartTravers * jeu.PartTravers * std::exp(-2.0 * parSeconde * t / jeu.ExtinctionTravers);
    const double glissement = jeu.Glissement * std::exp(-t / jeu.DureeGlissement);
    const double fenetre = std::sin(std::numbers::pi * (t - Debut) / (Fin - Debut));
    energie += fenetre * (parallele + travers);
    decalage += fenetre * (parallele * glissement + travers * (glissement + jeu.Desaccord));
  }
  return decalage / energie;
}

// Hz: the pick's brightness. The plain strings of the middle sound it less (their first
// partials hold more of the energy), so that the note mellows there as much as elsewhere.
double Tranchant(double registre) {
  constexpr double Usuel = 2300.0, Creux = 0.45, Centre = 0.42, Largeur = 0.3;
  return Usuel * (1.0 - Creux * std::max(0.0, 1.0 - std::abs(registre - Centre) / Largeur));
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

// Scaled to the same loudness, then limited; a note whose peak would still fall short of the
// floor is raised to it.
std::vector<std::int16_t> Quantifier(std::vector<double> signal) {
  const double sonie = SonieIntegree(signal, FrequenceEchantillonnage);
  if (!std::isfinite(sonie)) return std::vector<std::int16_t>(signal.size(), 0);
  double crete = 0.0;
  const double gain = std::pow(10.0, (SonieVisee - sonie) / 20.0);
  for (double& e : signal) e *= gain;
  Limiter(signal, Plafond);
  for (const double e : signal) crete = std::max(crete, std::abs(e));
  const double rehausse = std::max(1.0, CreteMin / crete);
  // The limiter pulls one side's peaks more than the other's where the wave is lopsided, and
  // the body's knock and the noises leave an offset of their own: the file carries none. It is
  // taken out under the same fades, so that the ends stay silent.
  std::vector<double> fondu(signal.size(), 1.0);
  Fondre(fondu);
  double somme = 0.0, poids = 0.0;
  for (std::size_t i = 0; i < signal.size(); ++i) somme += signal[i], poids += fondu[i];
  for (std::size_t i = 0; i < signal.size(); ++i)
    signal[i] = rehausse * (signal[i] - somme / poids * fondu[i]);
  std::vector<std::int16_t> echantillons(signal.size());
  for (std::size_t i = 0; i < signal.size(); ++i)
    echantillons[i] = static_cast<std::int16_t>(std::lround(32767.0 * signal[i]));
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
  TJeu jeu = TirerJeu(note);
  // The short, tight strings of the high frets hardly stretch under the pick.
  jeu.Glissement *= std::clamp((0.95 - registre) / 0.25, 0.0, 1.0);
  const TMediator mediator{
      .PositionMediator = jeu.PositionMediator,
      .Tranchant = Tranchant(registre) * jeu.Tranchant,
      .Frottement = 1.1 * jeu.Frottement,
      .Graine = static_cast<std::uint32_t>(note),
  };
  const std::vector<double> pincement = Pincement(mediator, FrequenceEchantillonnage / frequence);

  // Parallel to the top, the string barely moves the bridge and rings long; across it, it drives
  // the top, so it gives its energy away sooner, and the bridge's stiffness there tunes it a
  // little higher. The two beat as they fade.
  const double dureeExtinction = jeu.Extinction * DureeExtinction(registre);
  const TPolarisation parallele{
      .Frequence = frequence * std::pow(2.0, -Rattrapage(jeu, dureeExtinction) / 1200.0),
      .DureeExtinction = dureeExtinction,
      .PertesAigues = std::min(0.25, 0.2 * PertesParSeconde(registre) / frequence),
      .Inharmonicite = 0.4e-4,
      // Times the fundamental, it spreads the partials' decay rates over up to 10 dB/s, less on
      // the long-ringing low strings, where the loop's stability holds it back.
      .Inegalite = defaut == TDefaut::PertesLisses ? 0.0 : 0.6 / frequence,
      .EcartPertes = EcartPertes(note, 0.0),
      .PertesParPartiel = PertesParPartiel(registre) * jeu.Pertes,
      .Glissement = jeu.Glissement,
      .DureeGlissement = jeu.DureeGlissement,
  };
  std::vector<double> signal = FaireVibrer(parallele, pincement, longueur);
  if (defaut != TDefaut::UnePolarisation) {
    // The two are set to meet in phase this long after the pluck rather than at it, so that
    // their beats neither hollow nor swell the first second on the whole.
    constexpr double Rencontre = 0.55;  // s
    const double rapport = std::pow(2.0, jeu.Desaccord / 1200.0);
    TPolarisation travers = parallele;
    travers.Frequence = parallele.Frequence * rapport;
    travers.DureeExtinction = jeu.ExtinctionTravers * parallele.DureeExtinction;
    travers.EcartPertes = EcartPertes(note, 0.5);  // the other way, the bridge damps other partials
    const std::vector<double> autre = FaireVibrer(travers, pincement, longueur);
    const auto retard = static_cast<std::size_t>(
        std::lround(Rencontre * (rapport - 1.0) * FrequenceEchantillonnage));
    for (std::size_t i = retard; i < longueur; ++i)
      signal[i] += jeu.PartTravers * autre[i - retard];
  }
  CouperGraves(signal, jeu.Rayonnement);
  Resonner(signal);
  Monter(signal, jeu.Montee * DureeMontee(registre));
  if (defaut != TDefaut::SansCaisse) AjouterCaisse(signal, mediator.Graine, jeu.Caisse);
  AjouterFrottement(mediator, signal);
  AjouterSouffle(signal, mediator.Graine);
  Fondre(signal);
  return Quantifier(signal);
}
