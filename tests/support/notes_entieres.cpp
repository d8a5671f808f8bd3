#include "notes_entieres.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace {
constexpr std::size_t Frequence = 44100;
// Enough samples that a note is found nowhere else, taken 10 ms in (a sink that rewinds reshapes
// the first millisecond of a stream's sound as it starts it again) or 30 ms in (PipeWire fades a
// stream's sound in over its first 20 ms or so).
constexpr std::size_t TailleCle = 64;
constexpr std::size_t DecalagesCle[] = {Frequence / 100, Frequence * 30 / 1000};
// Zeros inserted by a server that ran dry are skipped up to this long; longer, the note stopped.
constexpr std::size_t TrouMax = Frequence * 120 / 1000;
// Frames a server may drop while the note goes on.
constexpr std::size_t Saut = Frequence * 50 / 1000;
// Notes are followed 10 ms at a time. The next note begins where this one was last found, give or
// take two such blocks (PipeWire's resampling blurs the edge), and after the frames already on
// their way.
constexpr std::size_t Bloc = Frequence / 100;
// Where a block fails, what of it still holds is followed this many frames at a time.
constexpr std::size_t PetitBloc = 64;
// PipeWire's smallest cycle here: a sound coming back after a hole is compared that far.
constexpr std::size_t Quantum = 128;
constexpr std::size_t MargeCoupure = Frequence * 30 / 1000;
// A note is looked for no further than this after where the one before it started, plus that
// one's length: a server may hold a stream's first note back by its latency (up to 2 s), and a
// note missing must not be found at a later playing of the same note.
constexpr std::size_t RetardMax = Frequence * 3;

// Up to the last sample above -40 dB of the note's peak: a fade's last whispers are heard by
// nobody, and a resampling server may reshape them beyond recognition.
std::size_t Longueur(const std::vector<std::int16_t>& note) {
  int crete = 0;
  for (const std::int16_t v : note) crete = std::max(crete, std::abs(static_cast<int>(v)));
  const auto dernier = std::find_if(note.rbegin(), note.rend(), [&](std::int16_t v) {
    return std::abs(static_cast<int>(v)) * 100 > crete;
  });
  return static_cast<std::size_t>(note.rend() - dernier);
}
// How alike the recording's frames [j, j + n) and the note's [i, i + n) are: 1 for the same
// waveform at any level (two silences included), 0 for one silent and not the other.
double Correlation(const std::vector<std::int16_t>& enregistrement, std::size_t j,
                   const std::vector<std::int16_t>& note, std::size_t i, std::size_t n) {
  double xy = 0, xx = 0, yy = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const double x = note[i + k], y = enregistrement[j + k];
    xy += x * y, xx += x * x, yy += y * y;
  }
  if (xx == 0 && yy == 0) return 1;
  return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
}

// Where in [depuis, jusqua) the recording best holds the note's 10 ms from frame `i`, when its
// samples were not found as they are (resampled); jusqua when nowhere alike.
std::size_t ParSaForme(const std::vector<std::int16_t>& enregistrement, std::size_t depuis,
                       std::size_t jusqua, const std::vector<std::int16_t>& note, std::size_t i) {
  double meilleure = 0.95;
  std::size_t position = jusqua;
  for (std::size_t j = depuis; j + Bloc <= jusqua; ++j) {
    const double correlation = Correlation(enregistrement, j, note, i, Bloc);
    if (correlation > meilleure) meilleure = correlation, position = j;
  }
  return position;
}

// Frames the recording may drift from the note between two comparisons.
constexpr long Glissement = 3;

struct TAccord {
  double Correlation = 0;
  long Decalage = 0;  // from the frame asked, within Glissement
};

// How well the recording near `j` holds the note's frames [i, i + n), at the best of the frames
// within Glissement of it (the first of equals).
TAccord MeilleurAccord(const std::vector<std::int16_t>& enregistrement, std::size_t j,
                       const std::vector<std::int16_t>& note, std::size_t i, std::size_t n) {
  TAccord meilleur;
  for (long d = -Glissement; d <= Glissement; ++d) {
    const long debut = static_cast<long>(j) + d;
    if (debut < 0 || static_cast<std::size_t>(debut) + n > enregistrement.size()) continue;
    const double correlation =
        Correlation(enregistrement, static_cast<std::size_t>(debut), note, i, n);
    if (correlation > meilleur.Correlation) meilleur = {correlation, d};
  }
  return meilleur;
}

// Whether the recording holds the note's frames [i, i + n) at `j`, give or take a few frames:
// the same samples, or, where the server resamples (PipeWire matching clocks), the same
// waveform drifting a little. `j` follows the drift.
bool MemeSon(const std::vector<std::int16_t>& enregistrement, std::size_t& j,
             const std::vector<std::int16_t>& note, std::size_t i, std::size_t n) {
  const TAccord accord = MeilleurAccord(enregistrement, j, note, i, n);
  if (accord.Correlation <= 0.9) return false;
  j = static_cast<std::size_t>(static_cast<long>(j) + accord.Decalage);
  return true;
}

// Where the note goes on when the recording at `j` no longer follows it at frame `i`: the frames
// a server or recorder dropped (PipeWire's quanta, some of them rendered as silence), from
// `premier` on, up to Saut. The drop lies within the recording's next `ecart` frames, which are
// left out of the comparison; `taille` frames are compared after them. The best match wins: a
// note's waveform repeats, and the first one alike may be whole periods off. Its last
// milliseconds are compared as far as they go.
bool MeilleurSaut(const std::vector<std::int16_t>& enregistrement, std::size_t& j,
                  const std::vector<std::int16_t>& note, std::size_t& i, std::size_t longueur,
                  std::size_t premier, std::size_t ecart, std::size_t taille) {
  // Of thousands of places tried, some are alike by chance; the note itself is all but the same.
  TAccord meilleur{0.97, 0};
  std::size_t meilleurSaut = 0;
  bool trouve = false;
  for (std::size_t saut = premier; saut <= Saut && i + saut + ecart + PetitBloc <= longueur;
       ++saut) {
    const std::size_t n = std::min(taille, longueur - i - saut - ecart);
    const TAccord accord = MeilleurAccord(enregistrement, j + ecart, note, i + ecart + saut, n);
    if (accord.Correlation > meilleur.Correlation) {
      meilleur = accord, meilleurSaut = saut, trouve = true;
    }
  }
  if (!trouve) return false;
  i += meilleurSaut + ecart;
  j = static_cast<std::size_t>(static_cast<long>(j + ecart) + meilleur.Decalage);
  return true;
}

// Digital silence starts at `j`: a run of zeros no note holds while it sounds.
bool Silence(const std::vector<std::int16_t>& enregistrement, std::size_t j) {
  constexpr std::size_t Zeros = 32;
  if (j + Zeros > enregistrement.size()) return false;
  return std::all_of(enregistrement.begin() + static_cast<long>(j),
                     enregistrement.begin() + static_cast<long>(j + Zeros),
                     [](std::int16_t v) { return v == 0; });
}

// Frames of the note from its frame `i` on, found in the recording from its frame `j`, 10 ms at
// a time, skipping short runs of inserted zeros.
std::size_t Entendues(const std::vector<std::int16_t>& enregistrement, std::size_t j,
                      const std::vector<std::int16_t>& note, std::size_t i, std::size_t longueur) {
  const std::size_t premiere = i;
  // After a hole, the zeros may have been inserted or may stand for frames of the note, and the
  // sound may come back a quantum at a time, each from a different place in the note.
  bool apresTrou = false;
  while (i < longueur && j < enregistrement.size()) {
    const std::size_t n = std::min({Bloc, longueur - i, enregistrement.size() - j});
    if (apresTrou) {
      apresTrou = false;
      if (n >= PetitBloc && MeilleurSaut(enregistrement, j, note, i, longueur, 0, 0, Quantum))
        continue;
    } else {
      if (MemeSon(enregistrement, j, note, i, n)) {
        i += n, j += n;
        continue;
      }
      // A block that straddles a drop or the note's end: as far as it holds, a little at a time.
      std::size_t avance = 0, k = j;
      while (avance + PetitBloc <= n && MemeSon(enregistrement, k, note, i + avance, PetitBloc)) {
        avance += PetitBloc;
        k += PetitBloc;
      }
      if (avance > 0) {
        i += avance, j = k;
        continue;
      }
    }
    // A hole, starting within this block: the note goes on once the sound is back.
    std::size_t trou = j;
    while (trou < j + n && !Silence(enregistrement, trou)) ++trou;
    if (trou < j + n) {
      std::size_t zeros = 0;
      while (trou + zeros < enregistrement.size() && enregistrement[trou + zeros] == 0) ++zeros;
      if (zeros > TrouMax) break;
      i += trou - j;
      j = trou + zeros;
      apresTrou = true;
      continue;
    }
    if (n < PetitBloc || !MeilleurSaut(enregistrement, j, note, i, longueur, 1, PetitBloc, Bloc))
      break;
  }
  return i - premiere;
}
}  // namespace

std::vector<TNoteRetrouvee> RetrouverNotes(const std::vector<std::int16_t>& enregistrement,
                                           const std::vector<TNoteAttendue>& notes) {
  std::vector<TNoteRetrouvee> retrouvees;
  // Where the next note may begin: after the one before it began, and about where it stopped.
  std::size_t debutMin = 0, debutMax = enregistrement.size();
  for (const TNoteAttendue& attendue : notes) {
    const std::vector<std::int16_t>& note = attendue.Echantillons;
    TNoteRetrouvee r;
    r.Longueur = Longueur(note);
    const auto ouverture = static_cast<std::size_t>(
        std::find_if(note.begin(), note.end(), [](std::int16_t v) { return v != 0; }) -
        note.begin());
    // The earliest start at which one of its keys is found as it is.
    std::size_t debut = debutMax, decalage = ouverture + DecalagesCle[0];
    for (const std::size_t d : DecalagesCle) {
      const std::size_t cle = ouverture + d;
      if (r.Longueur < cle + TailleCle || debutMin + cle >= enregistrement.size()) continue;
      const auto fin =
          enregistrement.begin() + static_cast<long>(std::min(debut + cle, enregistrement.size()));
      const auto trouve =
          std::search(enregistrement.begin() + static_cast<long>(debutMin + cle), fin,
                      std::boyer_moore_searcher(note.begin() + static_cast<long>(cle),
                                                note.begin() + static_cast<long>(cle + TailleCle)));
      if (trouve != fin) {
        debut = static_cast<std::size_t>(trouve - enregistrement.begin()) - cle;
        decalage = cle;
      }
    }
    if (debut == debutMax && r.Longueur >= decalage + Bloc && debutMin + decalage < debutMax) {
      const std::size_t fin = std::min(debutMax + decalage, enregistrement.size());
      debut = ParSaForme(enregistrement, debutMin + decalage, fin, note, decalage) - decalage;
      if (debut + decalage == fin) debut = debutMax;
    }
    if (debut < debutMax) {
      r.Trouvee = true;
      r.Debut = debut;
      const std::size_t position = debut + decalage;
      // Its opening sounded where the sink was not silent (PipeWire may start a stream a few
      // silent cycles late).
      const auto silence =
          std::count(enregistrement.begin() + static_cast<long>(debut + ouverture),
                     enregistrement.begin() + static_cast<long>(position), std::int16_t{0});
      r.Entendues = Entendues(enregistrement, position, note, decalage, r.Longueur) + decalage -
                    static_cast<std::size_t>(silence);
      debutMin = debut + std::max(PetitBloc, r.Entendues > 3 * Bloc ? r.Entendues - 3 * Bloc : 0);
      debutMax = std::min(enregistrement.size(), debut + note.size() + RetardMax);
    }
    retrouvees.push_back(r);
  }
  return retrouvees;
}

std::string NotesNonEntieres(const std::vector<std::int16_t>& enregistrement,
                             const std::vector<TNoteAttendue>& notes) {
  const std::vector<TNoteRetrouvee> retrouvees = RetrouverNotes(enregistrement, notes);
  std::string fautes;
  const auto secondes = [](std::size_t frames) {
    return std::to_string(static_cast<double>(frames) / Frequence).substr(0, 5) + " s";
  };
  for (std::size_t k = 0; k < notes.size(); ++k) {
    const TNoteRetrouvee& r = retrouvees[k];
    const std::string nom = "note " + std::to_string(k + 1) + " of " + std::to_string(notes.size());
    // The next note heard, past notes cut before they could be told apart (PipeWire fades a
    // stream in over its first 20 ms, so a note cut as soon may leave nothing to find).
    std::size_t suivante = k + 1;
    while (suivante < notes.size() && !retrouvees[suivante].Trouvee &&
           notes[suivante].CoupeeParLaSuivante) {
      ++suivante;
    }
    const bool suivanteEntendue = suivante < notes.size() && retrouvees[suivante].Trouvee;
    // Cut by the next note before the server began it: the user asked for the next at once.
    if (!r.Trouvee && notes[k].CoupeeParLaSuivante && suivanteEntendue) continue;
    if (!r.Trouvee) {
      fautes += nom + ": never heard\n";
      continue;
    }
    // Followed 10 ms at a time: on a short note, one block is more than its 5 %.
    if (r.Entendues * 100 >= r.Longueur * 95 || r.Entendues + 2 * Bloc >= r.Longueur) continue;
    if (notes[k].CoupeeParLaSuivante && suivanteEntendue &&
        retrouvees[suivante].Debut + 2 * Bloc >= r.Debut + r.Entendues &&
        retrouvees[suivante].Debut <= r.Debut + r.Entendues + MargeCoupure) {
      continue;
    }
    fautes += nom + " (at " + secondes(r.Debut) + "): heard " + secondes(r.Entendues) + " of " +
              secondes(r.Longueur) + "\n";
  }
  return fautes;
}
