// The capture as the window drives it: every opening is made in the background, and what the
// window calls only looks at where that opening has got to, so that no call made from the window
// waits on the sound server.
#include "sound/source_pulse.h"

#include <future>
#include <mutex>
#include <optional>
#include <vector>

#include "sound/capture_pulse.h"

namespace {
struct TOuverture {
  std::unique_ptr<TCapturePulse> Capture;
  std::string Raison;
};

// Openings still under way when their source went: kept here, each running to its end (a frozen
// server holds one for about a second), and waited for when the program ends.
void Confier(std::future<TOuverture> ouverture) {
  static std::mutex mutex;
  static std::vector<std::future<TOuverture>> enCours;
  const std::lock_guard verrou(mutex);
  std::erase_if(enCours, [](const std::future<TOuverture>& o) {
    return o.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  enCours.push_back(std::move(ouverture));
}

class TSourcePulse final : public TSourceMicro {
 public:
  ~TSourcePulse() override {
    capture_.reset();
    if (ouverture_.valid()) Confier(std::move(ouverture_));
  }

  bool Ouvrir() override {
    capture_.reset();
    if (std::optional<TOuverture> fin = Recueillir()) {
      if (!demande_.Abandonnee && demande_.Repli && demande_.Choisie == choisie_) {
        raison_ = std::move(fin->Raison);
        capture_ = std::move(fin->Capture);
        return capture_ != nullptr;
      }
    }
    if (!ouverture_.valid()) Lancer(true);
    return false;
  }

  void Fermer() override {
    capture_.reset();
    // An opening under way opens for nothing now: what it gives is dropped.
    demande_.Abandonnee = true;
  }

  int Frequence() const override { return capture_ != nullptr ? capture_->Frequence() : 0; }

  bool Lire(std::vector<float>& echantillons) override {
    return capture_ != nullptr && capture_->Lire(echantillons, raison_);
  }

  std::vector<TEntreeMicro> Entrees() override { return EntreesPulse(); }

  void Choisir(const std::string& nom) override { choisie_ = nom; }

  bool RevenirChoisie() override {
    if (!Remplacee() || choisie_.empty()) return false;
    if (std::optional<TOuverture> fin = Recueillir()) {
      if (!demande_.Abandonnee && !demande_.Repli && demande_.Choisie == choisie_ &&
          fin->Capture != nullptr) {
        capture_ = std::move(fin->Capture);
        raison_.clear();
        return true;
      }
      return false;
    }
    if (!ouverture_.valid()) Lancer(false);
    return false;
  }

  bool Remplacee() const override { return capture_ != nullptr && capture_->Remplacee(); }
  std::string Raison() const override { return raison_; }
  // An opening or a look for the chosen input under way, or done and not yet taken.
  bool Prete() const override { return !ouverture_.valid(); }

 private:
  // What the opening under way was asked for.
  struct TDemande {
    std::string Choisie;
    bool Repli = true;
    bool Abandonnee = false;
  };

  void Lancer(bool repli) {
    demande_ = {choisie_, repli, false};
    ouverture_ = std::async(std::launch::async, [choisie = choisie_, repli] {
      TOuverture ouverture;
      ouverture.Capture = TCapturePulse::Ouvrir(choisie, repli, ouverture.Raison);
      return ouverture;
    });
  }

  // The opening's result once it has ended; nullopt while it runs or when there is none.
  std::optional<TOuverture> Recueillir() {
    if (!ouverture_.valid() ||
        ouverture_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
      return std::nullopt;
    return ouverture_.get();
  }

  std::unique_ptr<TCapturePulse> capture_;  // while open
  std::future<TOuverture> ouverture_;
  TDemande demande_;
  std::string choisie_;
  std::string raison_;
};
}  // namespace

// The source starts closed: the server is first contacted by Ouvrir or Entrees.
std::unique_ptr<TSourceMicro> CreerSourcePulse() {
  return std::make_unique<TSourcePulse>();
}
