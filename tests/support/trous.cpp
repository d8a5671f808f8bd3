/*
 * Turns a recording into one level per block and looks for steep drops that recover soon enough;
 * it also prepares short notes whose fades and silences do not look like such drops.
 */
#include "trous.h"

#include <cmath>
#include <limits>
#include <string>

#include "lecture_wav.h"
#include "music/catalogue_notes.h"
#include "sons/ecriture_wav.h"

namespace {
constexpr double SeuilAudible = -40.0, Chute = 30.0;
constexpr std::size_t BlocsAvant = 3;       // 8.7 ms
constexpr std::size_t BlocsRetourMax = 41;  // 119 ms

std::vector<double> NiveauxBlocs(const std::vector<std::int16_t>& x) {
  std::vector<double> niveaux;
  // A last partial block is ignored: 300 samples give two blocks, and 44 are left out.
  for (std::size_t debut = 0; debut + FramesParBlocTrou <= x.size(); debut += FramesParBlocTrou) {
    double somme = 0;
    for (std::size_t i = debut; i < debut + FramesParBlocTrou; ++i) {
      const double v = x[i] / 32768.0;
      somme += v * v;
    }
    const double rms = std::sqrt(somme / FramesParBlocTrou);
    // Digital silence becomes minus infinity, which passes as quiet in every comparison below.
    niveaux.push_back(rms > 0 ? 20 * std::log10(rms) : -std::numeric_limits<double>::infinity());
  }
  return niveaux;
}
}  // namespace

std::vector<TTrou> TrouverTrous(const std::vector<std::int16_t>& enregistrement) {
  const std::vector<double> niveaux = NiveauxBlocs(enregistrement);
  std::vector<TTrou> trous;
  for (std::size_t i = BlocsAvant; i < niveaux.size(); ++i) {
    const double avant = niveaux[i - BlocsAvant];
    // After a block at -20 dBFS, only one at -50 or lower starts a drop.
    if (avant <= SeuilAudible || niveaux[i] > avant - Chute) continue;
    std::size_t retour = i + 1;
    while (retour < niveaux.size() && retour - i <= BlocsRetourMax &&
           niveaux[retour] <= SeuilAudible) {
      ++retour;
    }
    // Quiet from block 10 with sound back at block 14 gives Debut 1280 and Frames 512. Silence to
    // the end, or beyond 41 blocks, is dropped.
    if (retour < niveaux.size() && retour - i <= BlocsRetourMax) {
      trous.push_back({i * FramesParBlocTrou, (retour - i) * FramesParBlocTrou});
    }
    // One drop is one hole (or one ending), however many quiet blocks it spans.
    i = retour;
  }
  return trous;
}

void EcrireNotesCourtes(const std::filesystem::path& dossierSons, double secondes) {
  // 1323 and 6615 frames; the silence spans over 51 blocks, past the 41 allowed for a hole.
  constexpr std::size_t Fondu = 44100 * 30 / 1000, Silence = 44100 * 150 / 1000;
  const auto frames = static_cast<std::size_t>(secondes * 44100);
  for (TNumeroNote note = NotePlusGrave; note <= NotePlusAigue; ++note) {
    const std::string nom(FichierSon(note));
    std::vector<std::int16_t> x = LireWav(dossierSons / nom).Echantillons;
    // Pads a shorter note with zeros. frames must be at least Fondu, or the index below wraps
    // around.
    x.resize(frames);
    for (std::size_t i = 0; i < Fondu; ++i) {
      // Falls from almost 1 to 0 at the last frame, where the cosine is -1.
      const double gain = 0.5 + 0.5 * std::cos(M_PI * static_cast<double>(i + 1) / Fondu);
      auto& v = x[frames - Fondu + i];
      v = static_cast<std::int16_t>(v * gain);
    }
    x.resize(frames + Silence, 0);
    EcrireWav(nom, x);
  }
}
