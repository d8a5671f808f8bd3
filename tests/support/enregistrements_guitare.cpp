/*
 * Builds recordings whose every strike is known and scores a detector's answers against them. A
 * workshop takes its notes from files or from memory, then each kind of playing lays them on one
 * track with Ajouter and writes down the note and time of each strike. Jeux gathers the standard
 * set, and Evaluer pairs answers with strikes by time before comparing notes. Positions are kept
 * in samples at 44100 Hz and turned into seconds only for the strikes.
 */
#include "enregistrements_guitare.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <sstream>

#include "filtres_audio.h"
#include "lecture_wav.h"

namespace {
constexpr int Frequence = 44100;
constexpr double Silence = 0.3;  // s between a note's end and the next strike

std::size_t Echantillon(double secondes) {
  return static_cast<std::size_t>(std::lround(secondes * Frequence));
}
}  // namespace

TAtelierGuitare::TAtelierGuitare(const std::filesystem::path& dossierSons) {
  for (const TLigneCatalogue& ligne : CatalogueNotes) {
    const TWavLu wav = LireWav(dossierSons / std::string(ligne.FichierSon));
    // A file that fails the checks still gets its entry, so that the index goes on matching the
    // catalogue, and complet_ then stays false for good.
    complet_ =
        complet_ && wav.Frequence == Frequence && wav.Canaux == 1 && !wav.Echantillons.empty();
    std::vector<float>& note = notes_.emplace_back();
    note.reserve(wav.Echantillons.size());
    for (const std::int16_t e : wav.Echantillons) note.push_back(static_cast<float>(e) / 32768.0f);
  }
}

TAtelierGuitare::TAtelierGuitare(std::string nom, std::vector<std::vector<float>> notes)
    : nom_(std::move(nom)), notes_(std::move(notes)) {
  complet_ = notes_.size() == static_cast<std::size_t>(NombreNotes) &&
             std::none_of(notes_.begin(), notes_.end(), [](const auto& n) { return n.empty(); });
}

TEnregistrement TAtelierGuitare::Nouveau(const std::string& jeu) const {
  TEnregistrement e;
  e.Nom = nom_ + ", " + jeu;
  return e;
}

void Ajouter(std::vector<float>& piste, const std::vector<float>& signal, std::size_t debut,
             float gain) {
  // The track only grows, and the signal is summed onto what is there, so overlapping notes ring
  // together.
  if (piste.size() < debut + signal.size()) piste.resize(debut + signal.size(), 0.0f);
  for (std::size_t i = 0; i < signal.size(); ++i) piste[debut + i] += gain * signal[i];
}

std::vector<float> Reechantillonner(const std::vector<float>& signal, double cents) {
  // Reading steps of 2^(cents/1200) samples: +1200 reads every other sample, an octave up and half
  // as long; +30 gives about 1.0175.
  const double pas = std::exp2(cents / 1200.0);
  // Stopping 3 short keeps i + 2, the last neighbour read, inside the signal. The signal must hold
  // at least 3 samples.
  const auto taille = static_cast<std::size_t>(static_cast<double>(signal.size() - 3) / pas);
  std::vector<float> sortie(taille);
  const auto lire = [&](std::ptrdiff_t i) {
    return i < 0 ? 0.0 : static_cast<double>(signal[static_cast<std::size_t>(i)]);
  };
  for (std::size_t k = 0; k < taille; ++k) {
    const double x = static_cast<double>(k) * pas;
    const auto i = static_cast<std::ptrdiff_t>(x);
    const double t = x - static_cast<double>(i);
    const double a = lire(i - 1), b = lire(i), c = lire(i + 1), d = lire(i + 2);
    // Catmull-Rom through the four neighbours.
    sortie[k] = static_cast<float>(
        b + 0.5 * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a))));
  }
  return sortie;
}

TEnregistrement TAtelierGuitare::ToutesLesNotes(double cents) const {
  TEnregistrement e = Nouveau(
      cents == 0.0 ? "37 notes" : "37 notes " + std::to_string(static_cast<int>(cents)) + " c");
  std::size_t position = Echantillon(Silence);
  for (TNumeroNote note = NotePlusGrave; note <= NotePlusAigue; ++note) {
    // At 0 cents the notes are copied as they are, since Reechantillonner would drop their last
    // samples.
    const std::vector<float> son = cents == 0.0 ? Note(note) : Reechantillonner(Note(note), cents);
    Ajouter(e.Echantillons, son, position);
    e.Pincements.push_back({note, static_cast<double>(position) / Frequence});
    position += son.size() + Echantillon(Silence);
  }
  // The last note ends before position; this adds the closing silence.
  e.Echantillons.resize(position, 0.0f);
  return e;
}

TEnregistrement TAtelierGuitare::AvecBruit(double rapportDb, std::uint32_t graine,
                                           bool rose) const {
  TEnregistrement e = ToutesLesNotes();
  e.Nom = Nouveau(std::string(rose ? "37 notes, bruit rose a " : "37 notes, bruit a ") +
                  std::to_string(static_cast<int>(rapportDb)) + " dB")
              .Nom;
  // The notes' power over their first half second, where they are judged.
  double puissance = 0.0;
  for (const TPincement& p : e.Pincements) {
    const std::size_t debut = Echantillon(p.Instant);
    puissance += Puissance(e.Echantillons, debut, debut + Echantillon(0.5));
  }
  puissance /= static_cast<double>(e.Pincements.size());
  std::mt19937 generateur(graine);
  std::normal_distribution<double> blanc(0.0, 1.0);
  std::vector<double> bruit(e.Echantillons.size());
  for (double& x : bruit) x = blanc(generateur);
  if (rose) Rosir(bruit);
  // Measured rather than taken as 1, because Rosir may change the noise's power.
  double puissanceBruit = 0.0;
  for (const double x : bruit) puissanceBruit += x * x;
  puissanceBruit /= static_cast<double>(std::max<std::size_t>(bruit.size(), 1));
  const double gain = std::sqrt(puissance * std::pow(10.0, -rapportDb / 10.0) / puissanceBruit);
  for (std::size_t i = 0; i < bruit.size(); ++i)
    e.Echantillons[i] += static_cast<float>(gain * bruit[i]);
  return e;
}

TEnregistrement TAtelierGuitare::Legato(double espacement) const {
  TEnregistrement e = Nouveau("legato " + std::to_string(std::lround(espacement * 1000.0)) + " ms");
  std::size_t position = Echantillon(Silence);
  // Every note once, leaping by fourths as a melody across strings does; a finger lifts each
  // note as the one after next is struck.
  for (int i = 0; i < NombreNotes; ++i) {
    // A step of 5 shares no factor with 37, so each note comes up once: offsets 0, 5 and so on to
    // 35, then 40 % 37 = 3.
    const TNumeroNote note = NotePlusGrave + (i * 5) % NombreNotes;
    std::vector<float> son = Note(note);
    // At most two notes overlap: at a spacing of 250 ms each is cut at 500 ms, when the one after
    // next starts.
    son.resize(std::min(son.size(), Echantillon(2.0 * espacement)));
    const std::size_t fondu = Echantillon(0.010);
    // Works back from the end: the last sample is multiplied by 0 and the gain rises over 441
    // samples, so the cut makes no click.
    for (std::size_t k = 0; k < fondu && k < son.size(); ++k)
      son[son.size() - 1 - k] *= static_cast<float>(k) / static_cast<float>(fondu);
    Ajouter(e.Echantillons, son, position);
    e.Pincements.push_back({note, static_cast<double>(position) / Frequence});
    position += Echantillon(espacement);
  }
  e.JustesMin = 0.95;
  return e;
}

TEnregistrement TAtelierGuitare::Repinces() const {
  TEnregistrement e = Nouveau("repince 400 ms");
  std::size_t position = Echantillon(Silence);
  for (const TNumeroNote note : {1, 6, 11, 16, 20, 25, 30, 37}) {
    for (int coup = 0; coup < 4; ++coup) {
      // The new strike stops the string: what rang of the last one ends here.
      e.Echantillons.resize(position, 0.0f);
      Ajouter(e.Echantillons, Note(note), position);
      e.Pincements.push_back({note, static_cast<double>(position) / Frequence});
      position += Echantillon(0.400);
    }
    // position is already 400 ms past the last strike, so adding a whole note lets it ring out and
    // leaves 400 ms of silence.
    position += Note(note).size();
  }
  return e;
}

std::vector<TEnregistrement> TAtelierGuitare::Jeux() const {
  std::vector<TEnregistrement> jeux;
  jeux.push_back(ToutesLesNotes());
  jeux.push_back(AvecBruit(20.0, 18));
  jeux.push_back(AvecBruit(30.0, 19, true));
  jeux.push_back(ToutesLesNotes(+30.0));
  jeux.push_back(ToutesLesNotes(-30.0));
  jeux.push_back(ToutesLesNotes(-20.0));
  jeux.push_back(Legato(0.250));
  jeux.push_back(Legato(0.400));
  jeux.push_back(Repinces());
  return jeux;
}

TScore Evaluer(const TEnregistrement& enregistrement, const std::vector<TEntendu>& entendus,
               double tolerance) {
  TScore score;
  std::ostringstream detail;
  const auto& pincements = enregistrement.Pincements;
  score.Pincements = static_cast<int>(pincements.size());
  std::vector<int> reponses(pincements.size(), 0);
  for (const TEntendu& entendu : entendus) {
    // The strike just before the answer's time (an answer is dated at its strike).
    std::ptrdiff_t meilleur = -1;
    // Runs through every strike without stopping, so the last one within tolerance wins: for an
    // answer at 1.2 s and strikes at 1.0 and 1.4 s, a tolerance of 0.25 picks 1.4.
    for (std::size_t i = 0; i < pincements.size(); ++i) {
      if (std::abs(entendu.Instant - pincements[i].Instant) <= tolerance) {
        meilleur = static_cast<std::ptrdiff_t>(i);
      }
    }
    // The first answer uses up its strike, right or wrong; a second one there counts as extra even
    // with the right note.
    if (meilleur < 0 || reponses[static_cast<std::size_t>(meilleur)]++ > 0) {
      ++score.EnTrop;
      detail << " en trop: " << entendu.Note << " a " << entendu.Instant << " s;";
      continue;
    }
    const TPincement& p = pincements[static_cast<std::size_t>(meilleur)];
    if (entendu.Note == p.Note) {
      ++score.Justes;
    } else {
      ++score.Fausses;
      // A remainder of 0 catches octaves below as well, -12 % 12 being 0; equal notes were handled
      // above.
      if ((entendu.Note - p.Note) % 12 == 0) ++score.Octaves;
      detail << " faux: " << entendu.Note << " pour " << p.Note << " a " << p.Instant << " s;";
    }
  }
  // Strikes left without an answer. Each strike thus ends up in exactly one of Justes, Fausses and
  // Manquees.
  for (std::size_t i = 0; i < pincements.size(); ++i) {
    if (reponses[i] == 0) {
      ++score.Manquees;
      detail << " manquee: " << pincements[i].Note << " a " << pincements[i].Instant << " s;";
    }
  }
  score.Detail = detail.str();
  return score;
}
