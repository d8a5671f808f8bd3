/*
 * Starts the requested number of endless shell loops, one process each.
 */
#include "charge_cpu.h"

TChargeCpu::TChargeCpu(int processus) {
  for (int i = 0; i < processus; ++i) {
    enfants_.push_back(std::make_unique<TProcessus>());
    enfants_.back()->Lancer({.Arguments = {"sh", "-c", "while :; do :; done"}});
  }
}
