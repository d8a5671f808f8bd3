// Silence between consecutive mlSynchrone notes in what reaches the device, recorded by SDL's
// disk driver.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "dossier_notes.h"
#include "sound/jouer_note.h"
#include "sound/sortie_audio.h"

namespace {
// Lengths of the silent runs between one note and the next (a change of value with no silence
// counts as a gap of zero).
std::vector<double> Ecarts(const std::vector<std::int16_t>& x) {
  std::vector<double> ecarts;
  std::size_t i = 0;
  while (i < x.size() && x[i] == 0) ++i;
  while (i < x.size()) {
    const std::int16_t note = x[i];
    while (i < x.size() && x[i] == note) ++i;
    std::size_t silence = 0;
    while (i + silence < x.size() && x[i + silence] == 0) ++silence;
    if (i + silence == x.size()) break;  // after the last note
    ecarts.push_back(static_cast<double>(silence));
    i += silence;
  }
  return ecarts;
}
}  // namespace

static void EcartEntreNotesSynchrones(benchmark::State& etat) {
  // 882 frames: not a whole number of periods, so each note ends inside a mix.
  const TDossierNotes notes(882);
  const auto enregistrement = notes.Chemin() / "sortie.raw";
  std::vector<double> ecarts;
  for (auto _ : etat) {
    ChoisirPilote("disk", enregistrement);
    for (int paire = 0; paire < 60; ++paire) {
      JouerNote(1, mlSynchrone);
      JouerNote(2, mlSynchrone);
    }
    FermerSortieAudio();
    const auto mesures = Ecarts(LireEnregistrementBrut(enregistrement));
    ecarts.insert(ecarts.end(), mesures.begin(), mesures.end());
  }
  if (ecarts.empty()) {
    etat.SkipWithError("no note change was recorded");
    return;
  }
  std::sort(ecarts.begin(), ecarts.end());
  etat.counters["notes_followed"] = static_cast<double>(ecarts.size());
  etat.counters["median_gap_frames"] = ecarts[ecarts.size() / 2];
  etat.counters["max_gap_frames"] = ecarts.back();
  etat.counters["period_frames"] = FramesParPeriode;
}
BENCHMARK(EcartEntreNotesSynchrones)->Iterations(1)->Unit(benchmark::kMillisecond);
