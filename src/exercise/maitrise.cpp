/*
 * Rebuilds each note's figures from daily totals, because sureness depends on the order and time
 * of answers. One pass over the lines feeds CompterReponse, and the figures carry over from day to
 * day. After each day, NotesSures counts the range as of that day's end.
 */
#include "exercise/maitrise.h"

#include <algorithm>

int NotesSures(const TBilansNotes& bilans, TNumeroNote debut, TNumeroNote fin,
               std::int64_t instant) {
  int sures = 0;
  for (TNumeroNote n = std::max(debut, NoteAccordagePlusGrave);
       n <= std::min(fin, NoteAccordagePlusAigue); ++n)
    sures += EstSure(bilans[n], instant) ? 1 : 0;
  return sures;
}

std::vector<int> NotesSuresParJour(const std::vector<TJourNote>& lignes,
                                   const std::vector<TFinJour>& jours, TNumeroNote debut,
                                   TNumeroNote fin) {
  TBilansNotes bilans{};
  std::int64_t numero = 0;
  std::vector<int> sures;
  sures.reserve(jours.size());
  auto ligne = lignes.begin();
  for (std::size_t j = 0; j < jours.size(); ++j) {
    const TFinJour& jour = jours[j];
    const bool dernier = j + 1 == jours.size();
    for (; ligne != lignes.end() && (ligne->Jour <= jour.Jour || dernier); ++ligne) {
      if (!EstNote(ligne->Note)) continue;
      // The clamps keep errors within 0..reponses and bound the replay loop.
      const std::int64_t reponses = std::clamp<std::int64_t>(ligne->Reponses, 0, 100'000);
      const std::int64_t erreurs = reponses - std::clamp<std::int64_t>(ligne->Justes, 0, reponses);
      // An answer is wrong where the rounded running error total steps up: with 4 answers and 1
      // error it reads 0, 1, 1, 1, so only k = 1 is wrong.
      for (std::int64_t k = 0; k < reponses; ++k) {
        // The errors centred among the answers: none of them last unless most answers were wrong.
        const bool faux = ((2 * k + 2) * erreurs + reponses) / (2 * reponses) >
                          (2 * k * erreurs + reponses) / (2 * reponses);
        CompterReponse(bilans[ligne->Note], !faux, ++numero, jour.Instant);
      }
    }
    sures.push_back(NotesSures(bilans, debut, fin, jour.Instant));
  }
  return sures;
}
