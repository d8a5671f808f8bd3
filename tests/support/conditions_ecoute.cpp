/*
 * Turns a dry guitar recording into what a microphone would pick up in a room. Entendre drives it:
 * it convolves the recording with the room's response, measures the notes' power in the result,
 * adds noise and speech at set levels below that power, filters the sum through the microphone,
 * and last scales it to the wanted peak and clips it. The order matters, since each level is set
 * against what the earlier steps produced. Random parts draw from seeds held in the conditions, so
 * a run can be repeated.
 */
#include "conditions_ecoute.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>

#include "filtres_audio.h"
#include "tirage.h"

namespace {
// A room's broadband noise.
std::vector<float> BruitRose(std::size_t taille, std::mt19937& g) {
  std::vector<double> blanc(taille);
  for (double& x : blanc) x = Normale(g);
  Rosir(blanc);
  return std::vector<float>(blanc.begin(), blanc.end());
}

// A fan: a rumble below 300 Hz, a hiss, and its blades' tone wavering a little.
std::vector<float> BruitVentilateur(std::size_t taille, std::mt19937& g, int frequence) {
  std::vector<float> bruit = BruitRose(taille, g);
  std::vector<float> grave(taille);
  for (float& x : grave) x = static_cast<float>(Normale(g));
  TBiquad::PasseBas(300.0, 0.707, frequence).Filtrer(grave);
  const double pales = 110.0 + 60.0 * Uniforme(g);  // Hz
  double phase = 0.0;
  for (std::size_t i = 0; i < taille; ++i) {
    const double t = static_cast<double>(i) / frequence;
    // The phase is summed step by step because the frequency moves, by 1 % either way over about
    // 3.3 s; this keeps the tone continuous.
    phase += 2.0 * std::numbers::pi * pales *
             (1.0 + 0.01 * std::sin(2.0 * std::numbers::pi * 0.3 * t)) / frequence;
    const double ton = std::sin(phase) + 0.5 * std::sin(2.0 * phase) + 0.25 * std::sin(3.0 * phase);
    bruit[i] = static_cast<float>(0.3 * bruit[i] + 3.0 * grave[i] + 0.4 * ton);
  }
  return bruit;
}

// Mains hum as a power supply's rectifier gives it: the mains frequency and a row of harmonics,
// the odd ones strong.
std::vector<float> BruitSecteur(std::size_t taille, bool soixante, int frequence) {
  const double f = soixante ? 60.0 : 50.0;
  constexpr double Harmoniques[] = {1.0, 0.5, 0.7, 0.2, 0.45, 0.15, 0.3, 0.1, 0.2};
  std::vector<float> bruit(taille);
  for (std::size_t i = 0; i < taille; ++i) {
    const double t = static_cast<double>(i) / frequence;
    double x = 0.0;
    // h counts from 0, so h = 2 is the third harmonic, 150 Hz on 50 Hz mains, at 0.7. The phase
    // offsets keep the sines from all starting at zero together.
    for (std::size_t h = 0; h < std::size(Harmoniques); ++h)
      x += Harmoniques[h] * std::sin(2.0 * std::numbers::pi * f * static_cast<double>(h + 1) * t +
                                     0.7 * static_cast<double>(h));
    bruit[i] = static_cast<float>(x);
  }
  return bruit;
}

void FiltrerMicro(std::vector<float>& signal, TMicro micro, int frequence) {
  switch (micro) {
    case TMicro::Plat:
      TBiquad::PasseHaut(20.0, 0.707, frequence).Filtrer(signal);
      break;
    case TMicro::Portable:
      // Running a second-order filter twice doubles its slope, from 12 to 24 dB per octave, and
      // puts the corner about 6 dB down instead of 3.
      for (int i = 0; i < 2; ++i) TBiquad::PasseHaut(250.0, 0.707, frequence).Filtrer(signal);
      for (int i = 0; i < 2; ++i) TBiquad::PasseBas(7000.0, 0.707, frequence).Filtrer(signal);
      TBiquad::Cloche(2500.0, 2.0, 5.0, frequence).Filtrer(signal);
      break;
    case TMicro::Webcam:
      for (int i = 0; i < 2; ++i) TBiquad::PasseHaut(150.0, 0.707, frequence).Filtrer(signal);
      for (int i = 0; i < 2; ++i) TBiquad::PasseBas(5500.0, 0.707, frequence).Filtrer(signal);
      TBiquad::Cloche(3500.0, 1.5, 4.0, frequence).Filtrer(signal);
      break;
  }
}

// `bruit` added `sousDb` below `puissance`, judged by its power where it is not silent (speech
// pauses).
void AjouterSous(std::vector<float>& son, const std::vector<float>& bruit, double puissance,
                 double sousDb) {
  double puissanceBruit = 0.0;
  std::size_t sonore = 0;
  for (const float x : bruit) {
    puissanceBruit += static_cast<double>(x) * x;
    sonore += x != 0.0f;
  }
  puissanceBruit /= static_cast<double>(std::max<std::size_t>(sonore, 1));
  // No noise was chosen, or it is silent: the sound stays as it is. Written as a negation, the
  // test stops NaN too.
  if (!(puissanceBruit > 0.0)) return;
  // Decibels of power become an amplitude gain through the root: notes at 0.04, noise at 1 and 20
  // dB below give sqrt(0.04 * 0.01) = 0.02.
  const double gain = std::sqrt(puissance * std::pow(10.0, -sousDb / 10.0) / puissanceBruit);
  for (std::size_t i = 0; i < std::min(son.size(), bruit.size()); ++i)
    son[i] += static_cast<float>(gain * bruit[i]);
}

}  // namespace

const char* NomMicro(TMicro micro) {
  switch (micro) {
    case TMicro::Plat:
      return "interface USB";
    case TMicro::Portable:
      return "micro de portable";
    case TMicro::Webcam:
      return "webcam";
  }
  return "?";
}

const char* NomBruit(TBruit bruit) {
  switch (bruit) {
    case TBruit::Aucun:
      return "sans bruit";
    case TBruit::Rose:
      return "bruit rose";
    case TBruit::Ventilateur:
      return "ventilateur";
    case TBruit::Secteur:
      return "secteur";
  }
  return "?";
}

std::string TConditions::Nom() const {
  std::ostringstream nom;
  // Two significant digits, not two decimals: 0.456 prints as 0.46 and 38.6 as 39.
  nom.precision(2);
  if (Salle.Rt60 > 0.0)
    nom << "salle RT60 " << Salle.Rt60 << " s D/R " << Salle.DirectSurReverbereDb << " dB";
  else
    nom << "sec";
  nom << ", " << NomMicro(Micro) << ", " << NomBruit(Bruit);
  if (Bruit != TBruit::Aucun) nom << " -" << BruitSousNotesDb << " dB";
  if (Parle) nom << ", parole -" << ParoleSousNotesDb << " dB";
  nom << ", crete " << CreteDb << " dBFS";
  return nom.str();
}

std::vector<float> ReponseSalle(const TSalle& salle, int frequence) {
  if (salle.Rt60 <= 0.0) return {1.0f};
  std::mt19937 g(salle.Graine);
  // Room for the whole 60 dB decay and a little more: 0.71 s for an Rt60 of 0.6 s. The added 50 ms
  // also keeps the latest early reflection, at about 40 ms, inside the buffer however short the
  // decay.
  const auto taille = static_cast<std::size_t>((1.1 * salle.Rt60 + 0.05) * frequence);
  std::vector<float> precoces(taille, 0.0f), queue(taille, 0.0f);
  // Reflections off the nearest walls, the floor and furniture, each a little duller.
  for (int r = 0; r < 10; ++r) {
    const auto instant = static_cast<std::size_t>((0.003 + 0.037 * Uniforme(g)) * frequence);
    const double niveau = (0.3 + 0.7 * Uniforme(g)) * (Uniforme(g) < 0.5 ? -1.0 : 1.0);
    precoces[instant] += static_cast<float>(niveau);
    if (instant + 1 < taille) precoces[instant + 1] += static_cast<float>(0.5 * niveau);
  }
  // The diffuse tail from 10 ms, its highs dying 1.7 times as fast.
  std::vector<float> graves(taille), aigues(taille);
  for (std::size_t i = 0; i < taille; ++i) graves[i] = aigues[i] = static_cast<float>(Normale(g));
  TBiquad::PasseBas(2000.0, 0.707, frequence).Filtrer(graves);
  TBiquad::PasseHaut(2000.0, 0.707, frequence).Filtrer(aigues);
  const auto debutQueue = static_cast<std::size_t>(0.010 * frequence);
  for (std::size_t i = debutQueue; i < taille; ++i) {
    const double t = static_cast<double>(i) / frequence;
    const double montee = std::min(1.0, (t - 0.010) / 0.020);
    // As amplitude, 10^-3 is 60 dB down, reached by the lows at t = Rt60; the highs are at
    // 10^-5.1, 102 dB down, by then.
    queue[i] =
        static_cast<float>(montee * (graves[i] * std::pow(10.0, -3.0 * t / salle.Rt60) +
                                     aigues[i] * std::pow(10.0, -3.0 * 1.7 * t / salle.Rt60)));
  }
  // The early reflections carry a fifth of the reflected energy, the tail the rest.
  const double ep = Puissance(precoces, 0, taille), eq = Puissance(queue, 0, taille);
  // The direct sound is a unit impulse of energy 1, so at 10 dB the reflections share 0.1: 0.02
  // early and 0.08 in the tail. Dividing by the length turns that energy into a mean power, to
  // compare with ep and eq.
  const double reflechie = std::pow(10.0, -salle.DirectSurReverbereDb / 10.0) / taille;
  const double gp = std::sqrt(0.2 * reflechie / ep), gq = std::sqrt(0.8 * reflechie / eq);
  std::vector<float> reponse(taille);
  for (std::size_t i = 0; i < taille; ++i)
    reponse[i] = static_cast<float>(gp * precoces[i] + gq * queue[i]);
  // Added after the scaling, so that its level stays the reference, and at index 0, so that
  // strikes are not delayed.
  reponse[0] += 1.0f;
  return reponse;
}

std::vector<float> Parole(double duree, std::uint32_t graine, int frequence) {
  struct TVoyelle {
    double F1, F2, F3;
  };
  constexpr TVoyelle Voyelles[] = {
      {700, 1220, 2600}, {480, 1900, 2500}, {300, 2200, 3000},
      {450, 800, 2800},  {320, 800, 2300},  {550, 1600, 2500},
  };
  std::mt19937 g(graine);
  const auto taille = static_cast<std::size_t>(duree * frequence);
  std::vector<float> voix(taille, 0.0f);
  const double base = 105.0 + 100.0 * Uniforme(g);  // Hz: a man's or a woman's voice
  std::size_t i = static_cast<std::size_t>(0.2 * frequence * Uniforme(g));
  double phase = 0.0;
  // Three resonators, their state kept across syllables.
  double y1[3] = {}, y2[3] = {};
  TBiquad souffle = TBiquad::PasseHaut(3000.0, 0.707, frequence);
  while (i < taille) {
    const int syllabes = 3 + static_cast<int>(6 * Uniforme(g));
    for (int s = 0; s < syllabes && i < taille; ++s) {
      const auto longueur = static_cast<std::size_t>((0.14 + 0.16 * Uniforme(g)) * frequence);
      const TVoyelle& v = Voyelles[g() % std::size(Voyelles)];
      const double hauteur = base * (0.85 + 0.3 * Uniforme(g));
      const double glisse = (Uniforme(g) - 0.5) * 0.4;  // of the pitch over the syllable
      const bool fricative = Uniforme(g) < 0.4;
      for (std::size_t k = 0; k < longueur && i < taille; ++k, ++i) {
        const double x = static_cast<double>(k) / static_cast<double>(longueur);
        // Zero at both ends of the syllable, so that the jump to another vowel and pitch is not
        // heard as a click.
        const double enveloppe = std::sin(std::numbers::pi * x);
        const double f0 = hauteur * (1.0 + glisse * x);
        // Phase counts in cycles and fires one pulse at each wrap; subtracting 1 instead of
        // clearing it keeps the remainder, so the average pitch is not rounded to whole samples
        // per period.
        phase += f0 / frequence;
        double source = 0.0;
        if (phase >= 1.0) {
          phase -= 1.0;
          source = 1.0;  // a glottal pulse
        }
        double sortie = 0.0;
        const double formants[3] = {v.F1, v.F2, v.F3};
        for (int f = 0; f < 3; ++f) {
          const double r = std::exp(-std::numbers::pi * 90.0 / frequence);
          const double w = 2.0 * std::numbers::pi * formants[f] / frequence;
          const double y = (1.0 - r) * source + 2.0 * r * std::cos(w) * y1[f] - r * r * y2[f];
          y2[f] = y1[f];
          y1[f] = y;
          sortie += y / static_cast<double>(f + 1);
        }
        double bruit = 0.0;
        // The breath fades out linearly over the syllable's first quarter: the factor is 1 at x =
        // 0 and reaches 0 at x = 0.25.
        if (fricative && x < 0.25) bruit = 0.05 * souffle.Echantillon(Normale(g)) * (1.0 - 4.0 * x);
        voix[i] = static_cast<float>(enveloppe * sortie + bruit);
      }
    }
    // The pause leaves exact zeros, which AjouterSous leaves out when it measures the speech's
    // power.
    i += static_cast<std::size_t>((0.25 + 0.6 * Uniforme(g)) * frequence);
  }
  return voix;
}

TEnregistrement Entendre(const TEnregistrement& e, const TConditions& conditions) {
  TEnregistrement entendu = e;
  entendu.Nom = e.Nom + " | " + conditions.Nom();
  std::vector<float> son = Convoluer(e.Echantillons, ReponseSalle(conditions.Salle, e.Frequence));
  // Keeps 0.3 s of reverberation after the dry recording's end; a longer tail is cut, a shorter
  // one padded with silence.
  son.resize(e.Echantillons.size() + static_cast<std::size_t>(0.3 * e.Frequence), 0.0f);
  // The notes' power over their first half second, where they are judged.
  double puissance = 0.0;
  for (const TPincement& p : e.Pincements) {
    const auto debut = static_cast<std::size_t>(p.Instant * e.Frequence);
    puissance += Puissance(son, debut, debut + static_cast<std::size_t>(0.5 * e.Frequence));
  }
  // Without strikes the power is 0, not 0 / 0, and the noise is then added with a gain of 0.
  puissance /= static_cast<double>(std::max<std::size_t>(e.Pincements.size(), 1));
  std::mt19937 g(conditions.Graine);
  std::vector<float> bruit;
  switch (conditions.Bruit) {
    case TBruit::Aucun:
      break;
    case TBruit::Rose:
      bruit = BruitRose(son.size(), g);
      break;
    case TBruit::Ventilateur:
      bruit = BruitVentilateur(son.size(), g, e.Frequence);
      break;
    case TBruit::Secteur:
      bruit = BruitSecteur(son.size(), conditions.Graine % 2 == 1, e.Frequence);
      break;
  }
  AjouterSous(son, bruit, puissance, conditions.BruitSousNotesDb);
  if (conditions.Parle) {
    AjouterSous(
        son,
        Parole(static_cast<double>(son.size()) / e.Frequence, conditions.Graine + 1, e.Frequence),
        puissance, conditions.ParoleSousNotesDb);
  }
  // Noise and speech go through the microphone with the notes, so the set ratios hold in the room,
  // before its filter.
  FiltrerMicro(son, conditions.Micro, e.Frequence);
  float crete = 0.0f;
  for (const float x : son) crete = std::max(crete, std::abs(x));
  // A silent recording has no peak to scale. At a CreteDb of 3 the peak would reach 1.41, and
  // whatever passes 1 is clipped.
  if (crete > 0.0f) {
    const auto gain = static_cast<float>(std::pow(10.0, conditions.CreteDb / 20.0) / crete);
    for (float& x : son) x = std::clamp(x * gain, -1.0f, 1.0f);
  }
  entendu.Echantillons = std::move(son);
  return entendu;
}
