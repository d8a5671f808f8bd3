// comparer_voix: synthesises the 37 notes, reads the files back and prints, register by register,
// their timbre against the sampled guitar's, then their tuning and loudness.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "estimation_hauteur.h"
#include "lecture_wav.h"
#include "mesure_timbre.h"
#include "music/catalogue_notes.h"
#include "sons/generer_sons.h"
#include "sons/note_guitare.h"
#include "voix_guitare.h"

namespace fs = std::filesystem;

namespace {
constexpr double Fe = 44100.0;

// B is shown in units of 1e-4, as it is usually quoted; the centroid in whole hertz, T60 to
// the hundredth of a second.
std::string Affichee(const TBande& bande, double valeur) {
  char texte[32];
  // The member pointer tells which figure this is, so a new TTimbre field falls through to one
  // decimal unless it is named here. An inharmonicity of 0.00012 prints as "1.20".
  if (bande.Champ == &TTimbre::Inharmonicite)
    std::snprintf(texte, sizeof texte, "%.2f", valeur * 1e4);
  else if (bande.Champ == &TTimbre::Centroide)
    std::snprintf(texte, sizeof texte, "%.0f", valeur);
  else
    std::snprintf(texte, sizeof texte, "%.*f",
                  bande.Champ == &TTimbre::T60 || bande.Champ == &TTimbre::IrregulariteDeclins ||
                          bande.Champ == &TTimbre::RapportCentroides
                      ? 2
                      : 1,
                  valeur);
  return texte;
}
}  // namespace

int main() {
  // The process id keeps two runs at once from sharing a folder.
  const fs::path dossier =
      fs::temp_directory_path() / ("velmora-voix-" + std::to_string(::getpid()));
  if (!GenererSons(dossier)) {
    std::fprintf(stderr, "comparer_voix: cannot write the notes into %s\n", dossier.c_str());
    return 1;
  }
  std::vector<std::vector<std::int16_t>> notes;
  // Kept in catalogue order: the loop below takes index i as note i + 1, so the catalogue must
  // start at note 1 and skip none.
  for (const TLigneCatalogue& ligne : CatalogueNotes)
    notes.push_back(LireWav(dossier / std::string(ligne.FichierSon)).Echantillons);
  // The samples are in memory by now; nothing below reads the files.
  fs::remove_all(dossier);

  std::vector<TTimbre> mesures;
  // The minima start very high and the maxima very low, so that the first note replaces both.
  double pireCents = 0.0, sonieMin = 1e9, sonieMax = -1e9, creteMin = 1e9, creteMax = -1e9;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const double frequence = FrequenceNote(static_cast<TNumeroNote>(i + 1));
    mesures.push_back(MesurerTimbre(notes[i], Fe, frequence));
    // Keeps the largest deviation of any note, sharp or flat, without its sign.
    for (const double cents : EcartsEnCents(notes[i], Fe, frequence))
      pireCents = std::max(pireCents, std::abs(cents));
    const double sonie = SonieIntegree(notes[i], Fe);
    sonieMin = std::min(sonieMin, sonie);
    sonieMax = std::max(sonieMax, sonie);
    int crete = 0;
    // Widened to int because the lowest sample, -32768, has a magnitude that 16 bits cannot hold.
    for (const std::int16_t e : notes[i]) crete = std::max(crete, std::abs(static_cast<int>(e)));
    // Relative to full scale: a peak of 16384 gives about -6.02 dBFS. An all-zero note would give
    // minus infinity and become the minimum.
    creteMin = std::min(creteMin, 20.0 * std::log10(crete / 32768.0));
    creteMax = std::max(creteMax, 20.0 * std::log10(crete / 32768.0));
  }

  const std::array<TTimbre, 3> medianes = MedianesParRegistre(mesures);
  std::printf(
      "| median per register | low: ours / guitar | middle: ours / guitar | high: ours / guitar "
      "|\n");
  std::printf("|---|---|---|---|\n");
  // One row per figure, one column per register. The row's name comes from the first register, so
  // Bandes must list the same figures in the same order for all of them.
  for (std::size_t f = 0; f < Bandes(Registres[0]).size(); ++f) {
    std::printf("| %s |", std::string(Bandes(Registres[0])[f].Figure).c_str());
    for (std::size_t r = 0; r < Registres.size(); ++r) {
      const TBande bande = Bandes(Registres[r])[f];
      // NaN marks a figure without a guitar reference; its cell gets a dash, which keeps the
      // columns aligned.
      if (std::isnan(Registres[r].Guitare.*bande.Champ)) {
        std::printf(" — |");
        continue;
      }
      const double mediane = medianes[r].*bande.Champ;
      // Both bounds are included. A NaN median fails the comparisons and so shows as out of band.
      const bool dedans = mediane >= bande.Bas && mediane <= bande.Haut;
      std::printf(" %s / %s%s |", Affichee(bande, mediane).c_str(),
                  Affichee(bande, Registres[r].Guitare.*bande.Champ).c_str(),
                  dedans ? "" : " (out of band)");
    }
    std::printf("\n");
  }
  std::printf(
      "\nworst tuning error %.3f cent; gated loudness %.2f to %.2f LUFS (spread %.2f LU); peaks "
      "%.2f to %.2f dBFS\n",
      pireCents, sonieMin, sonieMax, sonieMax - sonieMin, creteMin, creteMax);
  // Figures out of band are only printed; the exit status stays 0.
  return 0;
}
