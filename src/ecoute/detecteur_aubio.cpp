// Plucks from aubio's onset detector and from what each strike added to the spectrum: the
// strings still ringing from before are taken out before the pitch is looked for.

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <utility>

#include "ecoute/detecteur_notes.h"
#include "ecoute/note_proche.h"

namespace {
// Hop and windows for 44.1 or 48 kHz, scaled for other rates. The onset window is short so that
// the strike is placed tightly; the pitch is looked for in the shortest window that parts the
// note's partials, so that the answer comes soon after the strike.
constexpr double DureeSaut = 0.0058;           // s, 256 samples at 44.1 kHz
constexpr double DureeFenetreAttaque = 0.023;  // s, 1024 samples
// The onset detector hears the input below this only: its high-frequency content measure would
// otherwise be swamped by broadband noise, and a soft strike (a jazz guitar's) lost in it.
constexpr double CoupureAttaque = 1500.0;     // Hz
constexpr double DureeFenetreCourte = 0.023;  // s, 1024 samples
// Below FrequenceCourteMin the short window cannot part a string's partials: the octave above
// would win. Those notes wait for the long window, three periods of the low E string.
constexpr double DureeFenetreLongue = 0.035;  // s, 1543 samples
constexpr double FrequenceCourteMin = 250.0;  // Hz
// The spectra are interpolated this many times finer than the window gives, by zero padding.
constexpr int Bourrage = 4;
// Partials counted for a candidate, up to this frequency, with weights falling as 1/h^this.
constexpr double FrequencePartielMax = 4000.0;  // Hz
constexpr int PartielsMax = 20;
constexpr double PentePoids = 0.5;
// Below this, what the strike added is a knock or mains hum, not a string.
constexpr double FrequenceMin = 60.0;  // Hz
// Candidates between semitones (cents), for the harmonic sum.
constexpr int PasCandidats = 5;
// Over a candidate's first PartielsOctave partials, its own (those the note an octave or a twelfth
// above lacks) against the ones it shares with that note, on average: below SeuilPropre it is that
// note's subharmonic, from SeuilSur it is played, between the strike is unsure. What rang before
// the strike counts MargeNeuf times against what sounds after it there, so that a string still
// ringing, beating or swelling a little, does not lend a new note its partials.
constexpr int PartielsOctave = 10;
constexpr double SeuilPropre = 0.10;
constexpr double SeuilSur = 0.30;
constexpr float MargeNeuf = 1.5f;
// The lag of the added sound's autocorrelation is searched this far (cents) around the sum's
// candidate.
constexpr double RechercheCents = 60.0;
// The added sound's autocorrelation at its period, against at lag 0: a string is periodic, a
// chord, a knock or noise is not.
constexpr double PeriodiciteMin = 0.8;
// A string struck again must sound this much louder (power) than it rang just before; a new note
// must bring this share of what sounds after the strike.
constexpr double HausseMin = 1.1;
// A note an octave or a twelfth above a ringing one reads as that one struck again; it is told
// apart by its partials: those it lays on the ringing note's grow by EcartReprise more than the
// others, which grow by less than HausseReprise (dB).
constexpr int RangsAuDessus[] = {2, 3, 4, 5};  // the octave, twelfth, two octaves, 17th
constexpr double HausseReprise = 2.5;
constexpr double EcartReprise = 7.0;
constexpr double ApportMin = 0.1;
// An unsure reading is read again, hop after hop, up to this long after the strike.
constexpr double AttenteIncertaine = 0.060;  // s
// A strike whose pitch has not settled by then is not a note (a knock, a chord, a noise burst).
constexpr double DelaiDecisionMax = 0.200;  // s
// Quieter input is not listened to (dB full scale): a muted input. A guitar heard from across a
// room or through a quiet input peaks at -40 dBFS, and its soft strikes lie 20 dB below that.
constexpr double SilenceAttaque = -80.0;
// aubio's count is started afresh only this long after the last strike, so that no strike is
// pending; and at the latest at this count, half its range, whatever the input.
constexpr double CalmeAvantRemise = 2.0;  // s
constexpr std::uint64_t LimiteCompteAubio = std::uint64_t{1} << 31;

// A neck tuned below the low E string: the long window keeps its three periods of the lowest note.
double Allongement(TEtendueEcoute etendue) {
  return std::max(1.0, FrequenceNote(NotePlusGrave) / FrequenceNote(etendue.Grave));
}

// The nearest power of two: aubio's transforms want one.
uint_t PuissanceDeDeux(double echantillons) {
  uint_t taille = 1;
  while (taille * 2 <= echantillons * 1.5) taille *= 2;
  return taille;
}

// The transform size for a window of any length, zero-padded.
uint_t PuissanceDeDeuxAuMoins(uint_t n) {
  uint_t taille = 1;
  while (taille < n) taille *= 2;
  return taille;
}

// What a window made of a strike: nothing, a note, or a note it could not be sure of.
struct THauteur {
  std::optional<TNoteProche> Note;
  bool Incertaine = false;
};

// One window length's transforms and spectra: what a strike added is looked for in a short
// window first, in a long one where the short cannot part a low string's partials.
class TAnalyse {
 public:
  TAnalyse(uint_t fenetre, int frequence, TEtendueEcoute etendue)
      : etendue_(etendue),
        fenetre_(fenetre),
        taille_(PuissanceDeDeuxAuMoins(fenetre * Bourrage)),
        frequence_(frequence),
        fft_(new_aubio_fft(taille_)),
        trame_(new_fvec(taille_)),
        spectre_(new_cvec(taille_)),
        hann_(fenetre),
        avant_(taille_ / 2 + 1),
        apres_(taille_ / 2 + 1),
        ajout_(taille_ / 2 + 1),
        neuf_(taille_ / 2 + 1),
        autoFenetre_(taille_) {
    for (uint_t i = 0; i < fenetre_; ++i)
      hann_[i] =
          static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (i + 0.5) / fenetre_));
    // The window's own autocorrelation, which tapers the signal's at long lags.
    std::fill(trame_->data, trame_->data + taille_, 0.0f);
    std::copy(hann_.begin(), hann_.end(), trame_->data);
    aubio_fft_do(fft_, trame_, spectre_);
    Autocorrelation(spectre_->norm);
    std::copy(trame_->data, trame_->data + taille_, autoFenetre_.begin());
  }
  ~TAnalyse() {
    del_cvec(spectre_);
    del_fvec(trame_);
    del_aubio_fft(fft_);
  }
  TAnalyse(const TAnalyse&) = delete;
  TAnalyse& operator=(const TAnalyse&) = delete;

  uint_t Fenetre() const { return fenetre_; }

  // The note a strike at `attaque` added, from the window ending at `fin` against the one ending
  // at the strike; `ring` holds the latest input, sample n at n modulo its size.
  THauteur Hauteur(const std::vector<float>& ring, std::uint64_t attaque, std::uint64_t fin) {
    Spectre(ring, attaque, avant_);
    Spectre(ring, fin, apres_);
    const auto binMin = static_cast<std::size_t>(FrequenceMin * taille_ / frequence_);
    for (std::size_t k = 0; k < binMin; ++k) avant_[k] = apres_[k] = 0.0f;
    double energieAvant = 0.0, energieApres = 0.0;
    for (std::size_t k = 0; k < ajout_.size(); ++k) {
      energieAvant += static_cast<double>(avant_[k]) * avant_[k];
      energieApres += static_cast<double>(apres_[k]) * apres_[k];
    }
    if (!(energieApres > 0.0)) return {};
    // The same string struck again over itself, louder than it rang: its low partials ring on,
    // and what the strike added would read as one of its harmonics. It is judged whole.
    const double fAvant = Candidat(avant_), fApres = Candidat(apres_);
    bool reprise = fAvant > 0.0 && fApres > 0.0 &&
                   std::abs(1200.0 * std::log2(fApres / fAvant)) < 50.0 &&
                   energieApres >= HausseMin * energieAvant;
    // A note an octave or a twelfth above the one ringing lays all its partials on the ringing
    // one's, which then reads as struck again: what grew says which of the two it is.
    if (reprise && std::any_of(std::begin(RangsAuDessus), std::end(RangsAuDessus),
                               [&](int k) { return NoteAuDessus(fApres, k); }))
      reprise = false;
    double energieAjout = 0.0;
    for (std::size_t k = 0; k < ajout_.size(); ++k) {
      ajout_[k] = reprise ? apres_[k] : std::max(0.0f, apres_[k] - avant_[k]);
      // What rang before and merely beats or swells a little is not the new note's: its octave
      // is judged on what clearly grew.
      neuf_[k] = reprise ? apres_[k] : std::max(0.0f, apres_[k] - MargeNeuf * avant_[k]);
      energieAjout += static_cast<double>(ajout_[k]) * ajout_[k];
    }
    // A strike adds sound; a ringing note merely fading past a false onset adds none.
    if (energieAjout < ApportMin * energieApres) return {};
    // The harmonic sum's best, then the octave or twelfth its partials say it is.
    const auto [f0, incertaine] = Octave(reprise ? fApres : Candidat(ajout_));
    // Its period, in the autocorrelation of what the strike added.
    Autocorrelation(ajout_.data());
    const auto periode = Periode(f0);
    if (!periode || periode->second < PeriodiciteMin) return {};
    // The period gives the cents; the note is the harmonic sum's when they part, as a string
    // still ringing pulls the period of a new note a little.
    const double frequence = frequence_ / periode->first;
    const auto parPeriode = NoteProche(frequence, etendue_.Grave, etendue_.Aigue);
    const auto parSomme = NoteProche(f0, etendue_.Grave, etendue_.Aigue);
    // A period between two semitones, or off the fretboard, is no string's.
    if (!parPeriode) return {};
    if (!parSomme || parPeriode->Note == parSomme->Note) return {parPeriode, incertaine};
    const double cents = 1200.0 * std::log2(frequence / FrequenceNote(parSomme->Note));
    return {TNoteProche{parSomme->Note, std::clamp(cents, -EcartMaxCents, EcartMaxCents)},
            incertaine};
  }

 private:
  // Near f0, the lag (samples, interpolated) where the autocorrelation in trame_ peaks, and how
  // high against lag 0, once the window's own taper is taken out.
  std::optional<std::pair<double, double>> Periode(double f0) const {
    if (f0 <= 0.0) return std::nullopt;
    const auto correle = [&](std::size_t tau) {
      return trame_->data[tau] / std::max(autoFenetre_[tau], 1e-6f * autoFenetre_[0]);
    };
    const double zero = correle(0);
    if (!(zero > 0.0)) return std::nullopt;
    const double periode = frequence_ / f0;
    const auto tauMin = static_cast<std::size_t>(periode * std::exp2(-RechercheCents / 1200.0));
    const auto tauMax = std::min<std::size_t>(
        static_cast<std::size_t>(periode * std::exp2(RechercheCents / 1200.0)) + 1, fenetre_ - 2);
    std::size_t tau = 0;
    double pic = -1e30;
    for (std::size_t t = std::max<std::size_t>(tauMin, 2); t <= tauMax; ++t) {
      if (correle(t) > pic) {
        pic = correle(t);
        tau = t;
      }
    }
    if (tau == 0) return std::nullopt;
    const double a = correle(tau - 1), b = correle(tau), c = correle(tau + 1);
    const double d = a - 2.0 * b + c;
    const double decalage = d < 0.0 ? std::clamp(0.5 * (a - c) / d, -0.5, 0.5) : 0.0;
    return std::pair{static_cast<double>(tau) + decalage, pic / zero};
  }

  // The magnitude spectrum of the window of input ending at `fin`.
  void Spectre(const std::vector<float>& ring, std::uint64_t fin, std::vector<float>& sortie) {
    std::fill(trame_->data, trame_->data + taille_, 0.0f);
    for (uint_t i = 0; i < fenetre_; ++i) {
      // Before the first sample, silence.
      if (fin + i < fenetre_) continue;
      trame_->data[i] = hann_[i] * ring[(fin + i - fenetre_) % ring.size()];
    }
    aubio_fft_do(fft_, trame_, spectre_);
    std::copy(spectre_->norm, spectre_->norm + taille_ / 2 + 1, sortie.begin());
  }

  // Into trame_: the autocorrelation of the signal whose magnitude spectrum is `magnitudes`.
  void Autocorrelation(const float* magnitudes) {
    for (uint_t k = 0; k <= taille_ / 2; ++k) {
      spectre_->norm[k] = magnitudes[k] * magnitudes[k];
      spectre_->phas[k] = 0.0f;
    }
    aubio_fft_rdo(fft_, spectre_, trame_);
  }

  static double Lire(const std::vector<float>& spectre, double bin) {
    const auto k = static_cast<std::size_t>(bin);
    if (k + 1 >= spectre.size()) return 0.0;
    const double t = bin - static_cast<double>(k);
    return (1.0 - t) * spectre[k] + t * spectre[k + 1];
  }

  // Harmonic sum at f0, less what lies between its partials: the octave above a note loses its
  // odd partials there, the octave below gains nothing.
  double SommeHarmonique(const std::vector<float>& spectre, double f0) const {
    const double bin = f0 * taille_ / frequence_;
    double somme = 0.0;
    for (int h = 1; h <= PartielsMax && h * f0 <= FrequencePartielMax; ++h) {
      somme += (Lire(spectre, h * bin) - Lire(spectre, (h - 0.5) * bin)) / std::pow(h, PentePoids);
    }
    return somme;
  }

  // The peak nearest `f`, within 2 % (inharmonicity and detuning).
  double Pic(const std::vector<float>& spectre, double f) const {
    const double bin = f * taille_ / frequence_;
    const double largeur = std::max(2.0, 0.02 * bin);
    double pic = 0.0;
    for (double b = bin - largeur; b <= bin + largeur; b += 1.0)
      pic = std::max(pic, Lire(spectre, b));
    return pic;
  }

  // The strength of the partial nearest `f` of a note at `g`: its peak less the floor halfway to
  // its neighbours.
  double Partiel(const std::vector<float>& spectre, double f, double g) const {
    const double bin = f * taille_ / frequence_;
    const double demi = 0.5 * g * taille_ / frequence_;
    const double fond = 0.5 * (Lire(spectre, bin - demi) + Lire(spectre, bin + demi));
    return std::max(0.0, Pic(spectre, f) - fond);
  }

  // Over the first PartielsOctave partials of a note at f, the mean of `valeur` on its own ones
  // (those the note k times higher lacks) and on those it shares with that note; `valeur` may
  // leave a partial out. Nothing when either kind has none.
  template <typename TValeur>
  std::optional<std::pair<double, double>> PropresCommuns(double f, int k, TValeur valeur) const {
    double propre = 0.0, commun = 0.0;
    int propres = 0, communs = 0;
    for (int h = 1; h <= PartielsOctave && h * f <= FrequencePartielMax; ++h) {
      const std::optional<double> v = valeur(h * f);
      if (!v) continue;
      if (h % k != 0) {
        propre += *v;
        ++propres;
      } else {
        commun += *v;
        ++communs;
      }
    }
    if (propres == 0 || communs == 0) return std::nullopt;
    return std::pair{propre / propres, commun / communs};
  }

  // Whether, of a note at f ringing before the strike, only the partials it shares with the note
  // k times higher grew: that note was struck over it, not f again. A string struck again grows
  // in all its partials, the highs most.
  bool NoteAuDessus(double f, int k) const {
    if (k * f > FrequenceNote(etendue_.Aigue, 50.0)) return false;
    const auto hausses = PropresCommuns(f, k, [this](double partiel) -> std::optional<double> {
      const double avant = Pic(avant_, partiel), apres = Pic(apres_, partiel);
      if (!(avant > 0.0) || !(apres > 0.0)) return std::nullopt;
      return 20.0 * std::log10(apres / avant);  // dB
    });
    return hausses && hausses->first < HausseReprise &&
           hausses->second - hausses->first >= EcartReprise;
  }

  // How strong g's own partials are against the ones it shares with the note k times higher, on
  // average: about one for the note played, next to nothing for a subharmonic of it.
  double PartPropre(const std::vector<float>& spectre, double g, int k) const {
    const auto forces = PropresCommuns(g, k, [&](double partiel) -> std::optional<double> {
      return Partiel(spectre, partiel, g);
    });
    if (!forces || !(forces->second > 0.0)) return 1.0;
    return forces->first / forces->second;
  }

  // From the harmonic sum's best, up to the note whose own partials are there (a subharmonic's
  // are not), then down to a lower one whose own are. Unsure when a share lies between.
  std::pair<double, bool> Octave(double f) const {
    if (f <= 0.0) return {f, false};
    const double fMin = FrequenceNote(etendue_.Grave, -50.0);
    const double fMax = FrequenceNote(etendue_.Aigue, 50.0);
    // Partials closer than this lie within each other's main lobe: their shares mean nothing.
    const double resolution = 2.6 * frequence_ / fenetre_;
    double g = f;
    for (int pas = 0; pas < 4; ++pas) {
      bool change = false;
      for (const int k : {2, 3}) {
        if (g * k <= fMax && g >= resolution && PartPropre(neuf_, g, k) < SeuilPropre) {
          g *= k;
          change = true;
          break;
        }
        if (g / k >= fMin && g / k >= resolution && PartPropre(neuf_, g / k, k) >= SeuilSur) {
          g /= k;
          change = true;
          break;
        }
      }
      if (!change) break;
    }
    bool incertaine = false;
    for (const int k : {2, 3}) {
      if (g * k <= fMax && g >= resolution && PartPropre(neuf_, g, k) < SeuilSur) incertaine = true;
      if (g / k >= fMin && g / k >= resolution && PartPropre(neuf_, g / k, k) >= SeuilPropre)
        incertaine = true;
    }
    return {g, incertaine};
  }

  // The fretboard pitch (Hz) with the strongest harmonic sum, 0 when none has any.
  double Candidat(const std::vector<float>& spectre) const {
    double meilleure = 0.0, f0 = 0.0;
    for (TNumeroNote note = etendue_.Grave; note <= etendue_.Aigue; ++note) {
      for (int c = -50; c <= 50; c += PasCandidats) {
        const double f = FrequenceNote(note, c);
        const double s = SommeHarmonique(spectre, f);
        if (s > meilleure) {
          meilleure = s;
          f0 = f;
        }
      }
    }
    return f0;
  }

  const TEtendueEcoute etendue_;
  const uint_t fenetre_;
  const uint_t taille_;
  const int frequence_;
  aubio_fft_t* fft_;
  fvec_t* trame_;
  cvec_t* spectre_;
  std::vector<float> hann_;
  std::vector<float> avant_, apres_, ajout_, neuf_;  // magnitude spectra
  std::vector<float> autoFenetre_;
};

// Second-order Butterworth low-pass (RBJ's biquad), in place.
class TPasseBas {
 public:
  TPasseBas(double coupure, int frequence) {
    const double w = 2.0 * std::numbers::pi * std::min(coupure, 0.45 * frequence) / frequence;
    const double alpha = std::sin(w) / std::sqrt(2.0);
    const double a0 = 1.0 + alpha;
    b0_ = (1.0 - std::cos(w)) / 2.0 / a0;
    b1_ = 2.0 * b0_;
    a1_ = -2.0 * std::cos(w) / a0;
    a2_ = (1.0 - alpha) / a0;
  }
  void Filtrer(float* echantillons, uint_t taille) {
    for (uint_t i = 0; i < taille; ++i) {
      const double x = echantillons[i];
      const double y = b0_ * (x + x2_) + b1_ * x1_ - a1_ * y1_ - a2_ * y2_;
      x2_ = x1_;
      x1_ = x;
      y2_ = y1_;
      y1_ = y;
      echantillons[i] = static_cast<float>(y);
    }
  }

 private:
  double b0_, b1_, a1_, a2_;
  double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

class TDetecteurAubio final : public TDetecteurNotes {
 public:
  TDetecteurAubio(int frequence, std::uint64_t periodeRemise, TEtendueEcoute etendue)
      : etendue_(etendue),
        frequence_(frequence),
        periodeRemise_(std::min(periodeRemise, LimiteCompteAubio)),
        saut_(PuissanceDeDeux(DureeSaut * frequence)),
        entree_(new_fvec(saut_)),
        sortieAttaque_(new_fvec(1)),
        attaque_(new_aubio_onset("hfc", PuissanceDeDeux(DureeFenetreAttaque * frequence), saut_,
                                 static_cast<uint_t>(frequence))),
        passeBas_(CoupureAttaque, frequence),
        courte_(PuissanceDeDeux(DureeFenetreCourte * frequence), frequence, etendue),
        longue_(static_cast<uint_t>(DureeFenetreLongue * Allongement(etendue) * frequence),
                frequence, etendue) {
    aubio_onset_set_silence(attaque_, SilenceAttaque);
    aubio_onset_set_minioi_s(attaque_, 0.080);
    reste_.reserve(saut_);
    // Enough past for the window before a strike decided at the latest.
    std::size_t capacite = 1;
    while (capacite < DelaiDecisionMax * frequence + 2 * longue_.Fenetre() + 4 * saut_)
      capacite *= 2;
    historique_.assign(capacite, 0.0f);
  }

  ~TDetecteurAubio() override {
    del_aubio_onset(attaque_);
    del_fvec(sortieAttaque_);
    del_fvec(entree_);
  }

  TDetecteurAubio(const TDetecteurAubio&) = delete;
  TDetecteurAubio& operator=(const TDetecteurAubio&) = delete;

  std::vector<TNoteEntendue> Analyser(std::span<const float> echantillons) override {
    std::vector<TNoteEntendue> notes;
    double somme = 0.0;
    for (float e : echantillons) {
      if (!std::isfinite(e)) e = 0.0f;
      e = std::clamp(e, -1.0f, 1.0f);
      somme += static_cast<double>(e) * e;
      reste_.push_back(e);
      historique_[recus_ % historique_.size()] = e;
      ++recus_;
      if (reste_.size() == saut_) {
        Sauter(notes);
        reste_.clear();
      }
    }
    if (!echantillons.empty()) {
      niveau_ = static_cast<float>(std::sqrt(somme / static_cast<double>(echantillons.size())));
    }
    return notes;
  }

  void Inhiber() override { inhibe_ = true; }

  void Liberer() override {
    if (!inhibe_) return;
    inhibe_ = false;
    finInhibition_ = recus_ + static_cast<std::uint64_t>(DureeGarde * frequence_);
  }

  float Niveau() const override { return niveau_; }
  int Frequence() const override { return frequence_; }

 private:
  // One hop of input: look for a strike, decide a pending one.
  void Sauter(std::vector<TNoteEntendue>& notes) {
    std::copy(reste_.begin(), reste_.end(), entree_->data);
    passeBas_.Filtrer(entree_->data, saut_);
    aubio_onset_do(attaque_, entree_, sortieAttaque_);
    analyses_ += saut_;
    // aubio takes the first hop after its count restarts for the start of a file: a strike there
    // is its own invention.
    const bool debutRemis = remis_ && analyses_ - origineAubio_ == saut_;
    // Nor is one in the first hops of the stream: sound already there (mains hum, a fan) starts
    // abruptly when the input opens.
    const bool debutFlux = analyses_ <= 2 * saut_;
    if (sortieAttaque_->data[0] > 0.0f && !debutRemis && !debutFlux) {
      // Placed back in time by aubio's own delay; a new strike replaces an undecided one.
      attaqueEnCours_ =
          std::min<std::uint64_t>(origineAubio_ + aubio_onset_get_last(attaque_), analyses_);
      derniereAttaque_ = analyses_;
      incertaine_ = false;
      proposition_.reset();
    }
    if (attaqueEnCours_) Decider(*attaqueEnCours_, notes);
    RemettreCompteAubio();
  }

  // Before aubio's 32-bit count wraps: past it, every strike would be taken for one too close to
  // the last and the detector would go deaf. Between strikes, so that none is pending; aubio then
  // hears no new strike for its minimum interval (80 ms), once per period.
  void RemettreCompteAubio() {
    const std::uint64_t compte = analyses_ - origineAubio_;
    const bool calme = !attaqueEnCours_ && static_cast<double>(analyses_ - derniereAttaque_) >=
                                               CalmeAvantRemise * frequence_;
    if (compte < periodeRemise_ || (!calme && compte < LimiteCompteAubio)) return;
    aubio_onset_reset(attaque_);
    origineAubio_ = analyses_;
    remis_ = true;
  }

  // Every hop from the moment the short window after the strike is in (the long one for a low
  // string, whose partials the short cannot part), until two readings in a row name the same
  // note: a single reading can be the strike's noise or a string still ringing. Readings that
  // agree on an unsure note, or were unsure once and never agreed, make an unsure strike; sure
  // readings that never agree, a knock or a chord, make nothing.
  void Decider(std::uint64_t attaque, std::vector<TNoteEntendue>& notes) {
    THauteur hauteur;
    if (analyses_ >= attaque + courte_.Fenetre()) {
      hauteur = courte_.Hauteur(historique_, attaque, analyses_);
      if (hauteur.Note && FrequenceNote(hauteur.Note->Note) < FrequenceCourteMin) hauteur = {};
    }
    if (!hauteur.Note && analyses_ >= attaque + longue_.Fenetre()) {
      hauteur = longue_.Hauteur(historique_, attaque, analyses_);
    }
    const double age = static_cast<double>(analyses_ - std::min(analyses_, attaque));
    const bool confirmee = hauteur.Note && proposition_ && proposition_->Note == hauteur.Note->Note;
    if (hauteur.Note) {
      incertaine_ = incertaine_ || hauteur.Incertaine;
      proposition_ = hauteur.Note;
    }
    const bool sure = confirmee && !hauteur.Incertaine;
    if (!sure && age <= DelaiDecisionMax * frequence_ &&
        !(confirmee && age >= AttenteIncertaine * frequence_))
      return;
    attaqueEnCours_.reset();
    proposition_.reset();
    const bool incertaine = !sure && incertaine_;
    incertaine_ = false;
    if (inhibe_ || attaque < finInhibition_) return;
    if (sure) {
      notes.push_back({hauteur.Note->Note, hauteur.Note->Cents,
                       static_cast<double>(attaque) / frequence_, false});
    } else if (incertaine || confirmee) {
      // Heard as a string, never settled: the player is told to play it again.
      notes.push_back({hauteur.Note ? hauteur.Note->Note : etendue_.Grave, 0.0,
                       static_cast<double>(attaque) / frequence_, true});
    }
  }

  const TEtendueEcoute etendue_;
  const int frequence_;
  const std::uint64_t periodeRemise_;
  const uint_t saut_;
  fvec_t* entree_;
  fvec_t* sortieAttaque_;
  aubio_onset_t* attaque_;
  TPasseBas passeBas_;
  TAnalyse courte_, longue_;

  std::vector<float> reste_;        // input not yet a whole hop
  std::vector<float> historique_;   // the latest input, sample n at n % size
  std::uint64_t recus_ = 0;         // samples fed
  std::uint64_t analyses_ = 0;      // samples analysed, whole hops
  std::uint64_t origineAubio_ = 0;  // samples analysed when aubio's count last started from 0
  std::uint64_t derniereAttaque_ = 0;
  bool remis_ = false;
  std::optional<std::uint64_t> attaqueEnCours_;  // a strike not yet decided
  bool incertaine_ = false;                      // the pending strike read unsure at least once
  std::optional<TNoteProche> proposition_;       // its last reading, to be confirmed by the next
  bool inhibe_ = false;
  std::uint64_t finInhibition_ = 0;
  float niveau_ = 0.0f;
};
}  // namespace

std::unique_ptr<TDetecteurNotes> CreerDetecteurNotes(int frequence, std::uint64_t periodeRemise,
                                                     TEtendueEcoute etendue) {
  etendue.Grave = std::clamp(etendue.Grave, NoteAccordagePlusGrave, NoteAccordagePlusAigue);
  etendue.Aigue = std::clamp(etendue.Aigue, etendue.Grave, NoteAccordagePlusAigue);
  return std::make_unique<TDetecteurAubio>(std::clamp(frequence, 8000, 192000), periodeRemise,
                                           etendue);
}
