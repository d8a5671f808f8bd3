// exporter_voix DIR: writes, as 16-bit WAV files, the notes the voice classifier learns from
// (tools/classer_voix.py): the 37 generated notes of the standard neck in DIR/velmora, and the
// same notes from the SoundFont's four guitars (programs 24 to 27) struck at three velocities, in
// DIR/fluidr3-PROGRAM-VELOCITY; then the guitars of the other General MIDI SoundFonts Debian
// packages, which nothing in the project was tuned on, at velocity 90, in
// DIR/inconnu-NAME-PROGRAM (those not installed are said and left out). NN.wav is note NN, from
// its pluck.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "guitare_fluidsynth.h"
#include "music/catalogue_notes.h"
#include "sons/ecriture_wav.h"
#include "sons/generer_sons.h"

namespace fs = std::filesystem;

namespace {
constexpr int Velocites[] = {60, 90, 120};

struct TAutreSoundFont {
  const char* Nom;
  const char* Chemin;
};
// Packages timgm6mb-soundfont and musescore-general-soundfont-small.
constexpr TAutreSoundFont AutresSoundFonts[] = {
    {"timgm6mb", "/usr/share/sounds/sf2/TimGM6mb.sf2"},
    {"musescore", "/usr/share/sounds/sf3/MuseScore_General.sf3"},
};
constexpr int VelociteAutres = 90;

bool Ecrire(const fs::path& chemin, const std::vector<float>& son) {
  std::vector<std::int16_t> echantillons(son.size());
  std::transform(son.begin(), son.end(), echantillons.begin(), [](float e) {
    return static_cast<std::int16_t>(std::lround(std::clamp(e, -1.0f, 1.0f) * 32767.0f));
  });
  return EcrireWav(chemin, echantillons);
}

std::string Nom(int note) {
  char nom[16];
  std::snprintf(nom, sizeof nom, "%02d.wav", note);
  return nom;
}
bool EcrireNotes(const fs::path& sortie, const std::vector<std::vector<float>>& notes) {
  fs::create_directories(sortie);
  for (std::size_t i = 0; i < notes.size(); ++i)
    if (!Ecrire(sortie / Nom(static_cast<int>(i) + NotePlusGrave), notes[i])) return false;
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: exporter_voix DIR\n");
    return 2;
  }
  const fs::path dossier = argv[1];
  const fs::path generes = dossier / "generes";
  fs::create_directories(generes);
  fs::create_directories(dossier / "velmora");
  if (!GenererSons(generes)) {
    std::fprintf(stderr, "exporter_voix: the notes could not be generated\n");
    return 1;
  }
  // The generated files are named after the catalogue; the classifier reads them by number.
  for (TNumeroNote note = NotePlusGrave; note <= NotePlusAigue; ++note)
    fs::copy_file(generes / std::string(FichierSon(note)), dossier / "velmora" / Nom(note),
                  fs::copy_options::overwrite_existing);
  for (int programme = ProgrammeNylon; programme <= ProgrammeElectrique; ++programme) {
    for (const int velocite : Velocites) {
      const auto notes =
          NotesFluidSynth(VELMORA_SOUNDFONT, programme, NotePlusGrave, NotePlusAigue, velocite);
      if (!notes) {
        std::fprintf(stderr, "exporter_voix: cannot render program %d from %s\n", programme,
                     VELMORA_SOUNDFONT);
        return 1;
      }
      const fs::path sortie =
          dossier / ("fluidr3-" + std::to_string(programme) + "-" + std::to_string(velocite));
      if (!EcrireNotes(sortie, *notes)) return 1;
    }
  }
  for (const TAutreSoundFont& autre : AutresSoundFonts) {
    if (!fs::exists(autre.Chemin)) {
      std::fprintf(stderr, "exporter_voix: %s is not installed, its guitars are left out\n",
                   autre.Chemin);
      continue;
    }
    for (int programme = ProgrammeNylon; programme <= ProgrammeElectrique; ++programme) {
      const auto notes =
          NotesFluidSynth(autre.Chemin, programme, NotePlusGrave, NotePlusAigue, VelociteAutres);
      if (!notes) {
        std::fprintf(stderr, "exporter_voix: cannot render program %d from %s\n", programme,
                     autre.Chemin);
        return 1;
      }
      if (!EcrireNotes(
              dossier / ("inconnu-" + std::string(autre.Nom) + "-" + std::to_string(programme)),
              *notes))
        return 1;
    }
  }
  return 0;
}
