#include "exercise/maitrise.h"

#include <algorithm>

namespace {
constexpr std::int64_t DureeQuart = 900'000;
}  // namespace

int NotesSures(const TBilansNotes& bilans, TNumeroNote debut, TNumeroNote fin,
               std::int64_t instant) {
  int sures = 0;
  for (TNumeroNote n = std::max(debut, NoteAccordagePlusGrave);
       n <= std::min(fin, NoteAccordagePlusAigue); ++n)
    sures += EstSure(bilans[n], instant) ? 1 : 0;
  return sures;
}

std::vector<int> NotesSuresAuxInstants(const std::vector<TQuartNote>& quarts,
                                       const std::vector<std::int64_t>& instants,
                                       TNumeroNote debut, TNumeroNote fin) {
  TBilansNotes bilans{};
  std::int64_t numero = 0;
  std::vector<int> sures;
  sures.reserve(instants.size());
  auto quart = quarts.begin();
  for (const std::int64_t instant : instants) {
    // Every quarter that ended by then.
    for (; quart != quarts.end() && (quart->Quart + 1) * DureeQuart <= instant + 1; ++quart) {
      if (!EstNote(quart->Note)) continue;
      const std::int64_t reponses = std::clamp<std::int64_t>(quart->Reponses, 0, 100'000);
      const std::int64_t erreurs = reponses - std::clamp<std::int64_t>(quart->Justes, 0, reponses);
      const std::int64_t finQuart = (quart->Quart + 1) * DureeQuart - 1;
      for (std::int64_t k = 0; k < reponses; ++k) {
        const bool faux = (k + 1) * erreurs / reponses > k * erreurs / reponses;
        CompterReponse(bilans[quart->Note], !faux, ++numero, finQuart);
      }
    }
    sures.push_back(NotesSures(bilans, debut, fin, instant));
  }
  return sures;
}
