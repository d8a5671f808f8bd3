/*
 * Builds recordings of varied playing from a guitar's 37 notes, with the instant of each strike.
 * Jouer draws an order from the seed, then hands it to a builder that alters or damps each note,
 * mixes it into the track at its position and notes that position as the strike. Times become
 * sample counts at a fixed 44100 Hz, so the guitar's notes must be at that rate. PincementAmbigu
 * stands apart and computes its sound from sines.
 */
#include "jeux_varies.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "filtres_audio.h"
#include "tirage.h"
#include "voix_variees.h"

namespace {
constexpr int Frequence = 44100;

std::size_t Echantillon(double secondes) {
  return static_cast<std::size_t>(std::lround(secondes * Frequence));
}

// The 37 notes in a random order, never the same twice in a row.
std::vector<TNumeroNote> Ordre(std::uint32_t graine) {
  std::vector<TNumeroNote> notes;
  for (TNumeroNote n = NotePlusGrave; n <= NotePlusAigue; ++n) notes.push_back(n);
  std::mt19937 g(graine);
  // Swapping by hand with mt19937's raw output gives the same order with any standard library,
  // which std::shuffle does not promise.
  for (std::size_t i = notes.size() - 1; i > 0; --i) std::swap(notes[i], notes[g() % (i + 1)]);
  return notes;
}

// The note cut at `duree`, fading over `fondu` as a finger or the palm stops it.
std::vector<float> Etouffer(std::vector<float> son, double duree, double fondu) {
  // A note shorter than `duree` keeps its length but still gets the fade, which ends on an exact
  // zero: k = 0 is the last sample.
  son.resize(std::min(son.size(), Echantillon(duree)));
  const std::size_t n = std::min(son.size(), Echantillon(fondu));
  for (std::size_t k = 0; k < n; ++k)
    son[son.size() - 1 - k] *= static_cast<float>(k) / static_cast<float>(n);
  return son;
}

// Notes one after the other, `espacement` apart, each rung for `duree` then damped.
TEnregistrement Suite(const TAtelierGuitare& guitare, const std::vector<TNumeroNote>& notes,
                      double espacement, double duree, double fondu, const char* nom) {
  TEnregistrement e;
  e.Nom = guitare.Nom() + ", " + nom;
  std::size_t position = Echantillon(0.3);
  for (const TNumeroNote note : notes) {
    Ajouter(e.Echantillons, Etouffer(guitare.Note(note), duree, fondu), position);
    e.Pincements.push_back({note, static_cast<double>(position) / Frequence});
    position += Echantillon(espacement);
  }
  // `position` is already one spacing past the last strike; this would cut the last note if
  // `duree` exceeded `espacement` by more than 0.5 s.
  e.Echantillons.resize(position + Echantillon(0.5), 0.0f);
  return e;
}

// Each note rings on while the next is struck, until its string is struck again or the finger
// lifts, three notes on.
TEnregistrement Sonner(const TAtelierGuitare& guitare, const std::vector<TNumeroNote>& notes,
                       double espacement, const char* nom) {
  TEnregistrement e;
  e.Nom = guitare.Nom() + ", " + nom;
  const std::size_t debut = Echantillon(0.3);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    std::size_t fin = i + 3;
    // The first later note on the same string ends the search, since lowering `fin` also lowers
    // the loop's bound. At 250 ms apart a note rings 250 ms if the next one takes its string, 750
    // ms if neither of the next two does.
    for (std::size_t j = i + 1; j < std::min(fin, notes.size()); ++j)
      if (CordeDeNote(notes[j]) == CordeDeNote(notes[i])) fin = j;
    const double duree = static_cast<double>(fin - i) * espacement;
    // Computed from the index, so rounding does not build up from strike to strike.
    const std::size_t position = debut + Echantillon(static_cast<double>(i) * espacement);
    Ajouter(e.Echantillons, Etouffer(guitare.Note(notes[i]), duree, 0.010), position);
    e.Pincements.push_back({notes[i], static_cast<double>(position) / Frequence});
  }
  e.Echantillons.resize(e.Echantillons.size() + Echantillon(0.5), 0.0f);
  return e;
}

// Soft strikes are quiet and dull, hard ones loud with an edge that fades in 50 ms.
std::vector<float> Nuancer(const std::vector<float>& note, std::mt19937& g) {
  const double force = Uniforme(g);
  std::vector<float> son = note;
  if (force < 0.5) {
    TBiquad::PasseBas(1200.0 + 3000.0 * force, 0.707, Frequence).Filtrer(son);
  } else {
    float avant = 0.0f;
    for (std::size_t i = 0; i < son.size(); ++i) {
      const float x = son[i];
      const double arete =
          1.5 * (force - 0.5) * std::exp(-static_cast<double>(i) / (0.05 * Frequence));
      // x - avant is a first difference, which favours high frequencies; `avant` holds the
      // untouched sample, so the boost does not feed on itself. At a force of 1 the difference is
      // added 3 times over at the start.
      son[i] = static_cast<float>(x + arete * 4.0 * (x - avant));
      avant = x;
    }
  }
  const auto gain = static_cast<float>(std::pow(10.0, (-18.0 + 18.0 * force) / 20.0));
  for (float& x : son) x *= gain;
  return son;
}

// The string slapping a fret at each swing for the first tens of ms: clicks at its period.
std::vector<float> Friser(const std::vector<float>& note, TNumeroNote n, std::mt19937& g) {
  std::vector<float> son = note;
  float crete = 0.0f;
  for (const float x : son) crete = std::max(crete, std::abs(x));
  const double periode = Frequence / (82.4069 * std::exp2((n - NotePlusGrave) / 12.0));
  const double duree = 0.03 + 0.06 * Uniforme(g);
  TBiquad aigus = TBiquad::PasseHaut(2000.0, 0.707, Frequence);
  // `t` stays fractional so that the clicks keep the string's pitch: note 1 has a period of 535.15
  // samples and note 37 one of 66.9, still longer than the 30 samples of a click.
  for (double t = 0.002 * Frequence; t < duree * Frequence; t += periode) {
    const double niveau = 0.25 * crete * std::exp(-t / (0.03 * Frequence));
    for (std::size_t k = 0; k < 30; ++k) {
      const auto i = static_cast<std::size_t>(t) + k;
      if (i >= son.size()) break;
      son[i] += static_cast<float>(niveau * aigus.Echantillon(2.0 * Uniforme(g) - 1.0) *
                                   std::exp(-static_cast<double>(k) / 8.0));
    }
  }
  return son;
}

TEnregistrement Variantes(const TAtelierGuitare& guitare, const std::vector<TNumeroNote>& notes,
                          std::uint32_t graine, bool frisees, const char* nom) {
  // The seed is altered so that these draws do not repeat the ones that shuffled the notes. One
  // generator serves the whole recording, so an extra draw in one note changes those after it.
  std::mt19937 g(graine ^ 0x5bd1e995u);
  TEnregistrement e;
  e.Nom = guitare.Nom() + ", " + nom;
  std::size_t position = Echantillon(0.3);
  for (const TNumeroNote note : notes) {
    const std::vector<float> son =
        frisees ? Friser(guitare.Note(note), note, g) : Nuancer(guitare.Note(note), g);
    Ajouter(e.Echantillons, Etouffer(son, 0.85, 0.02), position);
    e.Pincements.push_back({note, static_cast<double>(position) / Frequence});
    position += Echantillon(0.9);
  }
  e.Echantillons.resize(position + Echantillon(0.5), 0.0f);
  return e;
}
}  // namespace

const char* NomJeu(TJeu jeu) {
  switch (jeu) {
    case TJeu::Separees:
      return "separees";
    case TJeu::Repincees:
      return "repincees";
    case TJeu::Sonner150:
      return "sonner 150 ms";
    case TJeu::Sonner250:
      return "sonner 250 ms";
    case TJeu::Sonner400:
      return "sonner 400 ms";
    case TJeu::Etouffees:
      return "etouffees";
    case TJeu::Nuances:
      return "nuances";
    case TJeu::Frisees:
      return "frisees";
  }
  return "?";
}

TEnregistrement Jouer(const TAtelierGuitare& guitare, TJeu jeu, std::uint32_t graine) {
  const std::vector<TNumeroNote> notes = Ordre(graine);
  switch (jeu) {
    case TJeu::Separees:
      return Suite(guitare, notes, 1.2, 1.18, 0.02, NomJeu(jeu));
    case TJeu::Repincees: {
      // The seed plays no part here, and the recording keeps the JustesMin it came with; the other
      // playings leave the default.
      TEnregistrement e = guitare.Repinces();
      e.Nom = guitare.Nom() + ", " + NomJeu(jeu);
      return e;
    }
    case TJeu::Sonner150:
      return Sonner(guitare, notes, 0.150, NomJeu(jeu));
    case TJeu::Sonner250:
      return Sonner(guitare, notes, 0.250, NomJeu(jeu));
    case TJeu::Sonner400:
      return Sonner(guitare, notes, 0.400, NomJeu(jeu));
    case TJeu::Etouffees:
      // The palm lands 15 ms before the strike and stops the string within 30 ms.
      return Suite(guitare, notes, 0.6, 0.615, 0.030, NomJeu(jeu));
    case TJeu::Nuances:
      return Variantes(guitare, notes, graine, false, NomJeu(jeu));
    case TJeu::Frisees:
      return Variantes(guitare, notes, graine, true, NomJeu(jeu));
  }
  return {};
}

// Twelve partials of amplitude 1/h, the odd ones scaled by `impairs`: at 1 they form a plain
// harmonic note, at 0 only the even ones remain, which are the partials of the note an octave
// higher.
std::vector<float> PincementAmbigu(TNumeroNote note, double impairs) {
  const double f = 82.4069 * std::exp2((note - NotePlusGrave) / 12.0);
  std::vector<float> son(Frequence);
  for (std::size_t i = 0; i < son.size(); ++i) {
    const double t = static_cast<double>(i) / Frequence;
    double x = 0.0;
    for (int h = 1; h <= 12; ++h)
      x += (h % 2 == 1 ? impairs : 1.0) / h * std::sin(2.0 * std::numbers::pi * h * f * t) *
           std::exp(-t * (2.0 + 0.5 * h));
    // 1/h summed over the twelve partials is 3.10, so with `impairs` between 0 and 1 the peak
    // stays under 0.63.
    son[i] = static_cast<float>(0.2 * x * std::min(1.0, t / 0.002));
  }
  return son;
}
