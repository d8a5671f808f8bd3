#pragma once
// Real synthesised French speech, as a screen reader speaks it: espeak-ng renders a sentence in
// one of its voices, and the test hears it at the detector's rate.

#include <optional>
#include <string>
#include <vector>

struct TVoixParole {
  std::string Variante;  // espeak-ng's "fr" or "fr+<variant>"
  int Vitesse = 175;     // words per minute
  int Hauteur = 50;      // 0..99
};

// The sentence at 44.1 kHz, peaking at `creteDb` dBFS; nothing, with the reason in erreur, when
// espeak-ng is missing or fails.
std::optional<std::vector<float>> Prononcer(const std::string& phrase, const TVoixParole& voix,
                                            double creteDb, std::string& erreur);
