// Plucks from aubio: its onset detector says when a string was struck, its YIN pitch detector
// (difference function by FFT) what it sounds; one decision per onset.

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>

#include "ecoute/detecteur_notes.h"
#include "ecoute/note_proche.h"

namespace {
// Hop and windows for 44.1 or 48 kHz, scaled for other rates. The pitch window holds four
// periods of the low E string; the onset window is short so that the strike is placed tightly.
constexpr double DureeSaut = 0.0058;           // s, 256 samples at 44.1 kHz
constexpr double DureeFenetreHauteur = 0.046;  // s, 2048 samples
constexpr double DureeFenetreAttaque = 0.023;  // s, 1024 samples

// A pitch frame counts once at least this share of its window lies after the strike: before,
// the string still ringing from the previous pluck would be judged instead of the new one.
constexpr double PartApresAttaque = 0.5;
// YIN's confidence below which a frame is noise, a chord or a transient.
constexpr float ConfianceMin = 0.45f;
// Frames in a row that must agree, and how closely (semitones), before the pluck is decided.
constexpr int TramesAccord = 3;
constexpr double AccordMax = 0.25;
// A strike whose pitch has not settled by then is not a note (a knock, a chord, a noise burst).
constexpr double DelaiDecisionMax = 0.200;  // s
// Quieter input is not listened to (dB full scale).
constexpr double SilenceAttaque = -50.0;
constexpr double SilenceHauteur = -55.0;
// aubio's YIN with its difference function by FFT. Its spectrally weighted "yinfft" reports no
// confidence in aubio 0.4.9 (always 0), and without one a chord reads as one of its notes.
constexpr const char* MethodeHauteur = "yinfast";
// The nearest power of two: aubio's transforms want one.
uint_t PuissanceDeDeux(double echantillons) {
  uint_t taille = 1;
  while (taille * 2 <= echantillons * 1.5) taille *= 2;
  return taille;
}

// One of aubio's pitch detectors and its output.
class TVoieHauteur {
 public:
  TVoieHauteur(uint_t fenetre, uint_t saut, int frequence)
      : hauteur_(new_aubio_pitch(MethodeHauteur, fenetre, saut, static_cast<uint_t>(frequence))),
        sortie_(new_fvec(1)) {
    aubio_pitch_set_silence(hauteur_, SilenceHauteur);
    aubio_pitch_set_unit(hauteur_, "midi");
  }
  ~TVoieHauteur() {
    del_fvec(sortie_);
    del_aubio_pitch(hauteur_);
  }
  TVoieHauteur(const TVoieHauteur&) = delete;
  TVoieHauteur& operator=(const TVoieHauteur&) = delete;

  // The MIDI pitch of the window ending with this hop, or NaN when it is not confident.
  double Estimer(const fvec_t* saut) {
    aubio_pitch_do(hauteur_, saut, sortie_);
    const double demiTons = sortie_->data[0];
    return aubio_pitch_get_confidence(hauteur_) >= ConfianceMin && demiTons > 0.0 ? demiTons : NAN;
  }

 private:
  aubio_pitch_t* hauteur_;
  fvec_t* sortie_;
};

struct TTrame {
  std::uint64_t Fin;  // sample just after the hop
  double DemiTons;    // NaN when not confident
};

double FrequenceMidi(double midi) {
  return 440.0 * std::exp2((midi - 69.0) / 12.0);
}

class TDetecteurAubio final : public TDetecteurNotes {
 public:
  explicit TDetecteurAubio(int frequence)
      : frequence_(frequence),
        saut_(PuissanceDeDeux(DureeSaut * frequence)),
        fenetreHauteur_(PuissanceDeDeux(DureeFenetreHauteur * frequence)),
        entree_(new_fvec(saut_)),
        sortieAttaque_(new_fvec(1)),
        attaque_(new_aubio_onset("hfc", PuissanceDeDeux(DureeFenetreAttaque * frequence), saut_,
                                 static_cast<uint_t>(frequence))),
        hauteur_(fenetreHauteur_, saut_, frequence) {
    aubio_onset_set_silence(attaque_, SilenceAttaque);
    aubio_onset_set_minioi_s(attaque_, 0.080);
    reste_.reserve(saut_);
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
  // One hop of input: look for a strike, estimate the pitch, decide a pending strike.
  void Sauter(std::vector<TNoteEntendue>& notes) {
    std::copy(reste_.begin(), reste_.end(), entree_->data);
    aubio_onset_do(attaque_, entree_, sortieAttaque_);
    const double demiTons = hauteur_.Estimer(entree_);
    analyses_ += saut_;
    if (sortieAttaque_->data[0] > 0.0f) {
      // Placed back in time by aubio's own delay; a new strike replaces an undecided one.
      attaqueEnCours_ = std::min<std::uint64_t>(aubio_onset_get_last(attaque_), analyses_);
    }
    trames_.push_back({analyses_, demiTons});
    const auto garde = static_cast<std::uint64_t>(DelaiDecisionMax * frequence_) + fenetreHauteur_;
    while (!trames_.empty() && trames_.front().Fin + garde < analyses_) trames_.pop_front();
    if (attaqueEnCours_) Decider(*attaqueEnCours_, notes);
  }

  // The pitch of the last TramesAccord confident frames in a row since the strike's window,
  // when they agree.
  std::optional<double> Stable(std::uint64_t attaque) const {
    const auto debutValide =
        attaque + static_cast<std::uint64_t>(PartApresAttaque * fenetreHauteur_);
    std::vector<double> suite;
    for (const TTrame& trame : trames_) {
      if (trame.Fin < debutValide) continue;
      if (std::isnan(trame.DemiTons)) {
        suite.clear();
      } else {
        suite.push_back(trame.DemiTons);
      }
    }
    if (suite.size() < TramesAccord) return std::nullopt;
    std::vector<double> dernieres(suite.end() - TramesAccord, suite.end());
    std::sort(dernieres.begin(), dernieres.end());
    if (dernieres.back() - dernieres.front() > AccordMax) return std::nullopt;
    return dernieres[TramesAccord / 2];
  }

  void Decider(std::uint64_t attaque, std::vector<TNoteEntendue>& notes) {
    const bool tropTard = static_cast<double>(analyses_ - std::min(analyses_, attaque)) >
                          DelaiDecisionMax * frequence_;
    const auto midi = Stable(attaque);
    // Just after a strike the window may still hold the cut-off ring of the last pluck and
    // read an octave below the fretboard: wait for a playable pitch until the delay runs out.
    const auto proche = midi ? NoteProche(FrequenceMidi(*midi)) : std::nullopt;
    if (!proche) {
      if (tropTard) attaqueEnCours_.reset();
      return;
    }
    attaqueEnCours_.reset();
    if (inhibe_ || attaque < finInhibition_) return;
    notes.push_back({proche->Note, proche->Cents, static_cast<double>(attaque) / frequence_});
  }

  const int frequence_;
  const uint_t saut_;
  const uint_t fenetreHauteur_;
  fvec_t* entree_;
  fvec_t* sortieAttaque_;
  aubio_onset_t* attaque_;
  TVoieHauteur hauteur_;

  std::vector<float> reste_;                     // input not yet a whole hop
  std::uint64_t recus_ = 0;                      // samples fed
  std::uint64_t analyses_ = 0;                   // samples analysed, whole hops
  std::deque<TTrame> trames_;                    // the recent hops, oldest first
  std::optional<std::uint64_t> attaqueEnCours_;  // a strike not yet decided
  bool inhibe_ = false;
  std::uint64_t finInhibition_ = 0;
  float niveau_ = 0.0f;
};
}  // namespace

std::unique_ptr<TDetecteurNotes> CreerDetecteurNotes(int frequence) {
  return std::make_unique<TDetecteurAubio>(std::clamp(frequence, 8000, 192000));
}
