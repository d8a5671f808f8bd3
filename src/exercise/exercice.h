#pragma once
// The state and every rule of the ear-training exercise: length, range, draw, listening, judging.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "exercise/tirage_pondere.h"
#include "music/accordage.h"

constexpr int LongueurSequenceMax = 10;
constexpr int NombreEntreesEtendue = 6;

// Lowest and highest note that may be drawn in standard tuning, by the index selected in the start
// and end lists.
inline constexpr std::array<TNumeroNote, NombreEntreesEtendue> EtendueDebut{1, 6, 11, 16, 20, 25};
inline constexpr std::array<TNumeroNote, NombreEntreesEtendue> EtendueFin{6, 11, 16, 20, 25, 37};
static_assert(NombreEntreesEtendue == NombreCordes);

struct TReponse {
  int Rang;                // position judged, 1..10
  bool Juste;              // the answer equals the drawn note at Rang
  bool NouvelleTentative;  // the answer opened an attempt (Rang is 1)
};

class TExercice {
 public:
  // Current calendar time in whole seconds since 1970-01-01 UTC.
  using THorloge = std::function<std::int64_t()>;

  static std::int64_t HorlogeSysteme();

  explicit TExercice(THorloge horloge = HorlogeSysteme);

  int ValiderLongueur(std::string_view texte);
  int ChoisirDebut(int indexDebut, int indexFin);
  int ChoisirFin(int indexDebut, int indexFin);
  // The lists now stand for this tuning's strings: the range keeps its indexes, its notes follow.
  void Accorder(const TAccordage& accordage);
  // Weights for the next draws, to aim at the player's weak notes; none: the uniform draw. Either
  // way each note of a sequence takes one value of the generator. `tirees`: what a note weighs
  // for the rest of a sequence once drawn in it (see TTiragePondere::Preparer).
  void FixerPoids(std::optional<TPoidsNotes> poids, std::optional<TPoidsNotes> tirees = {}) {
    poids_ = poids;
    tirees_ = tirees;
  }
  void NouvelleSequence();
  std::vector<TNumeroNote> Ecouter();
  TReponse Repondre(TNumeroNote note);
  void Effacer();

  int LongueurSequence() const { return longueurSequence_; }
  TNumeroNote NoteDebut() const { return noteDebut_; }
  TNumeroNote NoteFin() const { return noteFin_; }
  int Position() const { return position_; }
  std::uint64_t EtatGenerateur() const { return etatGenerateur_; }
  // Drawn note at position 1..10; 0 where nothing was drawn, or for a position out of range.
  TNumeroNote Sequence(int position) const;

 private:
  THorloge horloge_;
  std::int32_t longueurSequence_ = 1;
  TEtendues etendues_{EtendueDebut, EtendueFin};
  int indexDebut_ = 0;  // the rows the bounds were last taken from
  int indexFin_ = NombreEntreesEtendue - 1;
  std::int32_t noteDebut_ = EtendueDebut.front();
  std::int32_t noteFin_ = EtendueFin.back();
  std::array<std::int32_t, LongueurSequenceMax> sequence_{};  // position k at index k - 1
  std::int32_t position_ = 0;
  std::uint64_t etatGenerateur_ = 0;
  std::optional<TPoidsNotes> poids_;
  std::optional<TPoidsNotes> tirees_;
};
