#include "guitare_fluidsynth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int Frequence = 44100;
// MIDI key of note 1, the low E string.
constexpr int CleNote1 = 40;
// Held as long as the longest generated note, then released.
constexpr double DureeTenue = 1.6;       // s
constexpr double DureeExtinction = 0.2;  // s
constexpr int Velocite = VelociteFluidSynth;
// The loudest note of a guitar peaks here: about where the generated notes do.
constexpr float CreteVisee = 0.5f;
// A note is heard from its first sample this close to its peak (-40 dB).
constexpr float SeuilDebut = 0.01f;

std::string NomProgramme(int programme) {
  switch (programme) {
    case ProgrammeNylon:
      return "nylon";
    case ProgrammeAcier:
      return "acier";
    case ProgrammeJazz:
      return "jazz";
    case ProgrammeElectrique:
      return "electrique";
    default:
      return "programme " + std::to_string(programme);
  }
}

struct TLibererReglages {
  void operator()(fluid_settings_t* r) const { delete_fluid_settings(r); }
};
struct TLibererSynthe {
  void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};

// FluidSynth's messages would only clutter a test's output; a failure shows in what it returns.
void Taire(int, const char*, void*) {}

std::vector<float> Rendre(fluid_synth_t* synthe, std::size_t echantillons) {
  std::vector<float> gauche(echantillons), droite(echantillons), mono(echantillons);
  fluid_synth_write_float(synthe, static_cast<int>(echantillons), gauche.data(), 0, 1,
                          droite.data(), 0, 1);
  for (std::size_t i = 0; i < echantillons; ++i) mono[i] = 0.5f * (gauche[i] + droite[i]);
  return mono;
}

// The notes from `premiere` to `derniere` in turn, each from its pluck to its end, as the
// SoundFont renders them; nothing when it cannot be read or lacks the program.
std::optional<std::vector<std::vector<float>>> RendreNotes(const std::filesystem::path& soundFont,
                                                           int programme, TNumeroNote premiere,
                                                           TNumeroNote derniere, int velocite) {
  for (const int niveau : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
    fluid_set_log_function(niveau, Taire, nullptr);
  const std::unique_ptr<fluid_settings_t, TLibererReglages> reglages(new_fluid_settings());
  if (!reglages) return std::nullopt;
  // A dry, single-threaded synthesiser renders the same samples at every run.
  fluid_settings_setnum(reglages.get(), "synth.sample-rate", Frequence);
  fluid_settings_setint(reglages.get(), "synth.reverb.active", 0);
  fluid_settings_setint(reglages.get(), "synth.chorus.active", 0);
  fluid_settings_setint(reglages.get(), "synth.cpu-cores", 1);
  fluid_settings_setint(reglages.get(), "synth.polyphony", 16);
  const std::unique_ptr<fluid_synth_t, TLibererSynthe> synthe(new_fluid_synth(reglages.get()));
  if (!synthe || fluid_synth_sfload(synthe.get(), soundFont.c_str(), 1) == FLUID_FAILED ||
      fluid_synth_program_change(synthe.get(), 0, programme) == FLUID_FAILED) {
    return std::nullopt;
  }
  std::vector<std::vector<float>> notes;
  for (int note = premiere; note <= derniere; ++note) {
    const int cle = CleNote1 + note - NotePlusGrave;
    fluid_synth_noteon(synthe.get(), 0, cle, velocite);
    std::vector<float> son = Rendre(synthe.get(), static_cast<std::size_t>(DureeTenue * Frequence));
    fluid_synth_noteoff(synthe.get(), 0, cle);
    const std::vector<float> fin =
        Rendre(synthe.get(), static_cast<std::size_t>(DureeExtinction * Frequence));
    son.insert(son.end(), fin.begin(), fin.end());
    // The sample starts a few milliseconds after the key: the pluck is where it is heard.
    float creteNote = 0.0f;
    for (const float e : son) creteNote = std::max(creteNote, std::abs(e));
    const auto debut = std::find_if(son.begin(), son.end(),
                                    [&](float e) { return std::abs(e) >= SeuilDebut * creteNote; });
    son.erase(son.begin(), debut);
    // Whatever still sounds is cut, so that the next note starts from silence.
    fluid_synth_all_sounds_off(synthe.get(), -1);
    Rendre(synthe.get(), Frequence / 10);
    notes.push_back(std::move(son));
  }
  return notes;
}

// Scaled together, so that the loudest peaks at CreteVisee.
bool Normaliser(std::vector<std::vector<float>>& notes) {
  float crete = 0.0f;
  for (const auto& son : notes)
    for (const float e : son) crete = std::max(crete, std::abs(e));
  if (crete <= 0.0f) return false;
  for (auto& son : notes)
    for (float& e : son) e *= CreteVisee / crete;
  return true;
}
}  // namespace

std::optional<TAtelierGuitare> AtelierFluidSynth(const std::filesystem::path& soundFont,
                                                 int programme) {
  auto notes = RendreNotes(soundFont, programme, NotePlusGrave, NotePlusAigue, Velocite);
  if (!notes || !Normaliser(*notes)) return std::nullopt;
  return TAtelierGuitare("FluidR3 " + NomProgramme(programme), std::move(*notes));
}

std::optional<std::vector<std::vector<float>>> NotesFluidSynth(
    const std::filesystem::path& soundFont, int programme, TNumeroNote premiere,
    TNumeroNote derniere, int velocite) {
  auto notes = RendreNotes(soundFont, programme, premiere, derniere, velocite);
  if (!notes || !Normaliser(*notes)) return std::nullopt;
  return notes;
}
