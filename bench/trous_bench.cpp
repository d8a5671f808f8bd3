// Holes heard in 40 notes played through a private PulseAudio server, with the machine quiet
// and with eight CPU-bound processes beside the player, against `paplay` playing the same files.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "charge_cpu.h"
#include "dossier_lecture.h"
#include "music/catalogue_notes.h"
#include "serveur_pulse.h"
#include "sound/jouer_note.h"
#include "trous.h"

namespace {
constexpr int NotesJouees = 40;
constexpr double LongueurNote = 0.5;

TNumeroNote NoteJouee(int i) {
  return static_cast<TNumeroNote>(NotePlusGrave + i % (NotePlusAigue - NotePlusGrave + 1));
}
}  // namespace

// Arguments: CPU-bound processes beside the player; 0 plays through Velmora's player, 1 through
// `paplay` with its default buffering.
static void TrousPulseAudio(benchmark::State& etat) {
  const TDossierLecture dossier("trous");
  EcrireNotesCourtes(VELMORA_DOSSIER_SONS, LongueurNote);
  TServeurPulse serveur;
  if (!serveur.Demarrer() || !serveur.Enregistrer()) {
    etat.SkipWithError(("no private PulseAudio daemon: " + serveur.Erreur()).c_str());
    return;
  }
  const bool paplay = etat.range(1) == 1;
  for (auto _ : etat) {
    const TChargeCpu charge(static_cast<int>(etat.range(0)));
    for (int i = 0; i < NotesJouees; ++i) {
      const std::string nom(FichierSon(NoteJouee(i)));
      if (paplay) {
        if (std::system(("paplay '" + nom + "'").c_str()) != 0) {
          etat.SkipWithError("paplay failed");
          return;
        }
      } else {
        JouerNote(NoteJouee(i), mlSynchrone);
      }
    }
  }
  const auto trous = TrouverTrous(serveur.FinirEnregistrement());
  std::size_t frames = 0;
  for (const TTrou& t : trous) frames += t.Frames;
  etat.counters["notes"] = NotesJouees;
  etat.counters["holes"] = static_cast<double>(trous.size());
  etat.counters["holes_ms"] = 1000.0 * static_cast<double>(frames) / 44100;
}
BENCHMARK(TrousPulseAudio)
    ->ArgNames({"busy", "paplay"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({8, 0})
    ->Args({8, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
