#pragma once
// The one way captured sound comes in: the sound server's capture device, or a test's recording.

#include <string>
#include <vector>

// A capture device as the sound server lists it.
struct TEntreeMicro {
  std::string Nom;          // the server's name for it, kept in the settings
  std::string Description;  // what the user is shown
  bool ParDefaut = false;   // the desktop's default input
};

// The rates a source opens its device at: the highest the note detector serves
// (CreerDetecteurNotes takes 8000..192000 Hz), and the lowest at which it keeps its timing (below
// 16 kHz, a headset's 8 kHz microphone, noise made a pluck answer twice). The sound server
// resamples an input outside them.
inline constexpr int FrequenceCaptureMinimale = 16'000;
inline constexpr int FrequenceCaptureMaximale = 192'000;

class TSourceMicro {
 public:
  virtual ~TSourceMicro() = default;

  // Opens the chosen capture device, or the default one when none is chosen or the chosen one is
  // absent; false when there is none (Raison says why). A source that opens in the background
  // answers false with Prete() false until its opening has ended: asked again, it answers.
  virtual bool Ouvrir() = 0;
  virtual void Fermer() = 0;
  // Of the open device, in Hz.
  virtual int Frequence() const = 0;
  // Appends what was captured since the last call, mono at ±1. False once the device is lost:
  // the caller closes it and looks for one again later.
  virtual bool Lire(std::vector<float>& echantillons) = 0;

  // The capture devices on offer, outputs' monitors left out; empty without a server. May wait on
  // the server: not for the window's thread.
  virtual std::vector<TEntreeMicro> Entrees() { return {}; }
  // The device Ouvrir takes from now on, by its Nom; empty for the default.
  virtual void Choisir(const std::string& nom) { (void)nom; }
  // Whether the device open is the default one because the chosen one was absent.
  virtual bool Remplacee() const { return false; }
  // Why the last Ouvrir failed or the device was lost, for a developer.
  virtual std::string Raison() const { return {}; }
  // False while the capture code is still being loaded, or an opening runs in the background:
  // worth asking again soon.
  virtual bool Prete() const { return true; }
  // While the device open is the default one for want of the chosen one: opens the chosen one
  // in its place if it is on offer again (an interface plugged back in), true once it is open
  // (at its own Frequence). A source that looks in the background answers false with Prete()
  // false while it looks.
  virtual bool RevenirChoisie() { return false; }
};

// No capture device at all.
class TSourceAbsente final : public TSourceMicro {
 public:
  bool Ouvrir() override { return false; }
  void Fermer() override {}
  int Frequence() const override { return 0; }
  bool Lire(std::vector<float>&) override { return false; }
  std::string Raison() const override { return "no capture code in this program"; }
};
