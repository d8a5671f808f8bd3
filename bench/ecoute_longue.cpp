// Listens for longer than aubio's 32-bit frame counter lasts (2^32 samples, 27 h at 44.1 kHz),
// fed faster than real time: a phrase played before the counter wraps and one after must be
// heard alike. Prints both and the time taken. build/<dir>/bench/ecoute_longue [hours]

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "ecoute/detecteur_notes.h"
#include "enregistrements_guitare.h"

namespace {
constexpr int Frequence = 44100;
constexpr std::size_t Bloc = 44100;  // a second at a time: the feeding costs less than the analysis

double Secondes() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Five notes a second apart over a room's hiss.
std::vector<float> Phrase(const TAtelierGuitare& atelier, const std::vector<float>& souffle) {
  std::vector<float> piste(souffle.begin(), souffle.end());
  piste.insert(piste.end(), souffle.begin(), souffle.begin() + 2 * Frequence);
  const TNumeroNote notes[] = {1, 13, 20, 25, 37};
  for (std::size_t i = 0; i < std::size(notes); ++i) {
    const std::vector<float>& note = atelier.Note(notes[i]);
    const std::size_t debut = Frequence / 4 + i * Frequence;
    for (std::size_t k = 0; k < note.size() && debut + k < piste.size(); ++k)
      piste[debut + k] += note[k];
  }
  return piste;
}

void Afficher(const char* quand, const std::vector<TNoteEntendue>& notes) {
  std::printf("%s:", quand);
  for (const TNoteEntendue& n : notes) std::printf(" %d@%.3fh", n.Note, n.Instant / 3600.0);
  std::printf(" (%zu notes)\n", notes.size());
}
}  // namespace

int main(int argc, char** argv) {
  const TAtelierGuitare atelier(VELMORA_DOSSIER_SONS);
  if (!atelier.Complet()) {
    std::fprintf(stderr, "no notes in %s\n", VELMORA_DOSSIER_SONS);
    return 2;
  }
  // Past the wrap by default: 2^32 samples and a minute.
  const double heures = argc > 1 ? std::atof(argv[1]) : (4294967296.0 / Frequence + 60.0) / 3600.0;
  std::mt19937 aleatoire(7);
  std::normal_distribution<float> bruit(0.0f, 3e-4f);  // about -70 dB full scale
  std::vector<float> souffle(Bloc * 4);
  for (float& e : souffle) e = bruit(aleatoire);
  const std::vector<float> phrase = Phrase(atelier, souffle);

  const auto detecteur = CreerDetecteurNotes(Frequence);
  const double debut = Secondes();
  Afficher("before", detecteur->Analyser(phrase));
  const auto total = static_cast<std::uint64_t>(heures * 3600.0 * Frequence);
  std::uint64_t fournis = phrase.size();
  std::vector<TNoteEntendue> entre;
  for (std::size_t k = 0; fournis + phrase.size() < total; ++k) {
    const std::span bloc(souffle.data() + (k % 3) * Bloc, Bloc);
    for (const TNoteEntendue& n : detecteur->Analyser(bloc))
      if (!n.Incertaine) entre.push_back(n);
    fournis += Bloc;
  }
  Afficher("in between", entre);
  // The program has just played the sequence: its guard ends in the phrase's hiss.
  detecteur->Inhiber();
  detecteur->Liberer();
  Afficher("after", detecteur->Analyser(phrase));
  std::printf("%.2f h of input in %.0f s\n",
              static_cast<double>(fournis + phrase.size()) / Frequence / 3600.0,
              Secondes() - debut);
}
