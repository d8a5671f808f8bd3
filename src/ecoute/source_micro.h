#pragma once
// The one way captured sound comes in: the desktop's default capture device, or a test's
// recording.

#include <vector>

class TSourceMicro {
 public:
  virtual ~TSourceMicro() = default;

  // Opens the default capture device; false when there is none (a developer is told why).
  virtual bool Ouvrir() = 0;
  virtual void Fermer() = 0;
  // Of the open device, in Hz.
  virtual int Frequence() const = 0;
  // Appends what was captured since the last call, mono at ±1. False once the device is lost:
  // the caller closes it and looks for one again later.
  virtual bool Lire(std::vector<float>& echantillons) = 0;
};

// No capture device at all.
class TSourceAbsente final : public TSourceMicro {
 public:
  bool Ouvrir() override { return false; }
  void Fermer() override {}
  int Frequence() const override { return 0; }
  bool Lire(std::vector<float>&) override { return false; }
};
