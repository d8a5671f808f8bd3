/*
 * Draws voices and listening conditions from seeds, so that the same arguments give the same bench
 * again. The voices of the two halves differ by their seed's parity, the conditions by the
 * constant added to the generator's seed.
 */
#include "banc_ecoute.h"

#include <random>

#include "tirage.h"

std::vector<TVoix> VoixDeMoitie(TMoitie moitie, int nombre) {
  std::vector<TVoix> voix;
  for (int i = 0; i < nombre; ++i)
    voix.push_back(
        VoixTiree(static_cast<std::uint32_t>(2 * i + (moitie == TMoitie::Reglage ? 1 : 2))));
  return voix;
}

TConditions ConditionsTirees(TDifficulte difficulte, TMicro micro, TMoitie moitie,
                             std::uint32_t graine) {
  std::mt19937 g(graine * 2654435761u + (moitie == TMoitie::Reglage ? 1u : 2u));
  TConditions c;
  c.Micro = micro;
  // Both seeds come first and each draw advances g, so a draw added or moved changes everything
  // drawn after it.
  c.Graine = g();
  c.Salle.Graine = g();
  if (difficulte == TDifficulte::Difficile) {
    c.Salle.Rt60 = 0.8;
    c.Salle.DirectSurReverbereDb = -5.0;
    c.Bruit = g() % 2 == 0 ? TBruit::Rose : TBruit::Ventilateur;
    c.BruitSousNotesDb = 25.0;
    c.Parle = true;
    c.ParoleSousNotesDb = 25.0;
  } else {
    // About one draw in five leaves Rt60 at 0, a dry recording.
    if (g() % 5 != 0) {
      c.Salle.Rt60 = Uniforme(g, 0.2, 0.6);
      c.Salle.DirectSurReverbereDb = Uniforme(g, 0.0, 10.0);
    }
    constexpr TBruit Bruits[] = {TBruit::Aucun, TBruit::Rose, TBruit::Ventilateur, TBruit::Secteur};
    c.Bruit = Bruits[g() % 4];
    c.BruitSousNotesDb = Uniforme(g, 30.0, 40.0);
  }
  // From a quiet input to one clipping by 3 dB.
  constexpr double Cretes[] = {-40.0, -30.0, -20.0, -12.0, -6.0, -3.0, -1.0, 3.0};
  c.CreteDb = Cretes[g() % 8];
  return c;
}

const char* NomDifficulte(TDifficulte difficulte) {
  return difficulte == TDifficulte::Ordinaire ? "ordinaire" : "difficile";
}
