#pragma once
// The draw's pseudo-random generator: a 32-bit seeding step, then a 64-bit congruential step.

#include <cstdint>

// One step of the 32-bit generator on the clock seconds (taken modulo 2^32).
constexpr std::uint64_t EtatInitialGenerateur(std::int64_t secondes) {
  const auto s = static_cast<std::uint32_t>(secondes);
  return static_cast<std::uint32_t>(s * 22695477u + 1u);
}

// Advances the state and returns the next value, 0..2^31-1.
constexpr std::uint32_t TirerValeur(std::uint64_t& etat) {
  // Each 16-bit half of 22695477 (0x15A, 0x4E35) in a 32-bit word of its own.
  constexpr std::uint64_t multiplicateur = 0x0000015A00004E35u;
  etat = etat * multiplicateur + 1u;
  return static_cast<std::uint32_t>(etat >> 32) & 0x7FFFFFFFu;
}
