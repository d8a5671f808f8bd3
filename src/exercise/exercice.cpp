/*
 * Keeps one drawn sequence and a cursor, position_, that counts the answers given in the current
 * attempt. Rows and tuning set the two note bounds, NouvelleSequence fills the first
 * longueurSequence_ places from them, and Repondre judges one place per answer. A new draw,
 * Ecouter and Effacer put the cursor back to 0, so the next answer opens an attempt. Changing
 * bounds or weights leaves the notes already drawn untouched.
 */
#include "exercise/exercice.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "exercise/generateur.h"
#include "exercise/lecture_entier.h"

namespace {
constexpr bool EstIndexEtendue(int index) {
  return index >= 0 && index < NombreEntreesEtendue;
}
constexpr std::size_t Case(int position) {
  return static_cast<std::size_t>(position - 1);
}
}  // namespace

std::int64_t TExercice::HorlogeSysteme() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

TExercice::TExercice(THorloge horloge) : horloge_(std::move(horloge)) {}

int TExercice::ValiderLongueur(std::string_view texte) {
  longueurSequence_ = std::clamp(LireEntierOuDefaut(texte, 1), 1, LongueurSequenceMax);
  return longueurSequence_;
}

// The list just used gives way: a start past the end falls back to the end's index.
int TExercice::ChoisirDebut(int indexDebut, int indexFin) {
  const int index = indexDebut > indexFin ? indexFin : indexDebut;
  // An index outside 0..5, such as -1, is handed back, but the last valid row and note stay in
  // force.
  if (EstIndexEtendue(index)) {
    indexDebut_ = index;
    noteDebut_ = etendues_.Debut[static_cast<std::size_t>(index)];
  }
  return index;
}

// ... and an end before the start is pushed up to the start's index.
int TExercice::ChoisirFin(int indexDebut, int indexFin) {
  const int index = indexDebut > indexFin ? indexDebut : indexFin;
  if (EstIndexEtendue(index)) {
    indexFin_ = index;
    noteFin_ = etendues_.Fin[static_cast<std::size_t>(index)];
  }
  return index;
}

// By the rows last chosen, not by their notes: strings in unison list one note twice.
void TExercice::Accorder(const TAccordage& accordage) {
  etendues_ = EtenduesAccordage(accordage);
  noteDebut_ = etendues_.Debut[static_cast<std::size_t>(indexDebut_)];
  noteFin_ = etendues_.Fin[static_cast<std::size_t>(indexFin_)];
}

void TExercice::NouvelleSequence() {
  // The generator restarts from the clock at each draw, so the same second, settings and weights
  // give the same sequence.
  etatGenerateur_ = EtatInitialGenerateur(horloge_());
  const auto etendue = static_cast<std::uint32_t>(noteFin_ - noteDebut_ + 1);
  auto pondere =
      poids_ ? TTiragePondere::Preparer(*poids_, noteDebut_, noteFin_, tirees_) : std::nullopt;
  for (int k = 1; k <= longueurSequence_; ++k) {
    const std::uint32_t v = TirerValeur(etatGenerateur_);
    if (pondere) {
      sequence_[Case(k)] = pondere->Note(v);
      pondere->Tiree(sequence_[Case(k)]);
    } else {
      // Both bounds can come up: for 1..37, etendue is 37 and v = 40 gives 1 + 3 = 4.
      sequence_[Case(k)] = noteDebut_ + static_cast<std::int32_t>(v % etendue);
    }
  }
  position_ = 0;
}

std::vector<TNumeroNote> TExercice::Ecouter() {
  position_ = 0;
  return {sequence_.begin(), sequence_.begin() + longueurSequence_};
}

TReponse TExercice::Repondre(TNumeroNote note) {
  ++position_;
  const TReponse reponse{position_, note == sequence_[Case(position_)], position_ == 1};
  // The >= also covers a length shortened mid-attempt: cut to 2 after four answers, the next is
  // judged at 5, then the cursor wraps.
  if (position_ >= longueurSequence_) position_ = 0;
  return reponse;
}

void TExercice::Effacer() {
  position_ = 0;
}

TNumeroNote TExercice::Sequence(int position) const {
  return position >= 1 && position <= LongueurSequenceMax ? sequence_[Case(position)] : 0;
}
