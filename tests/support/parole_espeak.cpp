/*
 * Runs espeak-ng through TProcessus::Executer to write a sentence to a temporary WAV, then reads
 * it back with LireWav and removes it. The 16-bit samples become floats, are resampled for 44.1
 * kHz and scaled to the requested peak. When the command fails or the WAV is not usable mono, the
 * result is empty and erreur holds the reason.
 */
#include "parole_espeak.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "enregistrements_guitare.h"
#include "lecture_wav.h"
#include "processus.h"

std::optional<std::vector<float>> Prononcer(const std::string& phrase, const TVoixParole& voix,
                                            double creteDb, std::string& erreur) {
  // With the process id, this counter gives each call its own file name.
  static int numero = 0;
  const std::filesystem::path fichier =
      std::filesystem::temp_directory_path() /
      ("velmora-parole-" + std::to_string(::getpid()) + "-" + std::to_string(++numero) + ".wav");
  const auto sortie = TProcessus::Executer(
      {.Arguments = {"espeak-ng", "-v", voix.Variante, "-s", std::to_string(voix.Vitesse), "-p",
                     std::to_string(voix.Hauteur), "-w", fichier.string(), phrase}},
      std::chrono::seconds(30), erreur);
  if (!sortie) return std::nullopt;
  const TWavLu wav = LireWav(fichier);
  std::filesystem::remove(fichier);
  if (wav.Data != "data" || wav.Canaux != 1 || wav.Frequence == 0 || wav.Echantillons.empty()) {
    erreur = "espeak-ng wrote no mono PCM";
    return std::nullopt;
  }
  std::vector<float> son(wav.Echantillons.size());
  std::transform(wav.Echantillons.begin(), wav.Echantillons.end(), son.begin(),
                 [](std::int16_t e) { return static_cast<float>(e) / 32768.0f; });
  // espeak-ng speaks at 22.05 kHz: read twice as slowly, the same pitch at 44.1 kHz.
  son = Reechantillonner(son, -1200.0 * std::log2(44100.0 / wav.Frequence));
  float crete = 0.0f;
  for (const float e : son) crete = std::max(crete, std::abs(e));
  // Pure silence stays as it is: the gain would divide by zero.
  if (crete > 0.0f) {
    // For creteDb = -20 and a peak of 0.5, the gain is 0.1 / 0.5 = 0.2.
    const auto gain = static_cast<float>(std::pow(10.0, creteDb / 20.0) / crete);
    for (float& e : son) e *= gain;
  }
  return son;
}
