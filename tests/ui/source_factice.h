#pragma once
// A capture device whose sound the test provides, for the window's guitar tests.

#include <deque>
#include <vector>

#include "ecoute/source_micro.h"

// A capture device whose sound the test provides: each read hands over one block of what was
// queued, or of silence.
class TSourceFactice final : public TSourceMicro {
 public:
  bool Present = true;
  bool Ouverte = false;

  bool Ouvrir() override { return Ouverte = Present; }
  void Fermer() override { Ouverte = false; }
  int Frequence() const override { return 44100; }
  bool Lire(std::vector<float>& echantillons) override {
    // What a device hands over every 10 ms.
    for (std::size_t i = 0; i < 441; ++i) {
      echantillons.push_back(attente_.empty() ? 0.0f : attente_.front());
      if (!attente_.empty()) attente_.pop_front();
    }
    return Present;
  }
  void Jouer(const std::vector<float>& son) {
    attente_.insert(attente_.end(), son.begin(), son.end());
  }
  bool Vide() const { return attente_.empty(); }

 private:
  std::deque<float> attente_;
};
