#pragma once
// "Entrée du micro": the sound server's inputs by their description, the default one marked,
// with a live level meter for the one selected; the choice is the input's name.

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ecoute/source_micro.h"

class QLabel;
class QListWidget;
class TJaugeNiveau;
class QTimer;

// The level in words for a recent peak (full scale at 1).
QString AvisNiveau(double crete);

// Shown, and said to a screen reader, when no input is on offer: outputs' monitors are left out.
QString PhraseSansEntree();

class TDialogueEntreeMicro final : public QDialog {
  Q_OBJECT

 public:
  using TNouvelleSource = std::function<std::unique_ptr<TSourceMicro>()>;

  // `choisie` is selected when listed, the default input otherwise. `nouvelle` gives a capture
  // for the meter; without one the meter stays at zero.
  TDialogueEntreeMicro(QWidget* parent, std::vector<TEntreeMicro> entrees,
                       const std::string& choisie, TNouvelleSource nouvelle);
  ~TDialogueEntreeMicro() override;

  // The name of the input selected; empty when the list is.
  std::string Choix() const;

  // Closed, it hears nothing more: its meter's input is closed.
  void done(int resultat) override;

  QListWidget* ListeEntrees;
  TJaugeNiveau* NiveauEntree;
  QLabel* AvisEntree;  // the level in words: too low, right, or clipping
  QLabel* AvisListe;   // shown when the list is empty, and why

 private:
  void Selectionnee();
  void Mesurer();

  std::vector<TEntreeMicro> entrees_;
  TNouvelleSource nouvelle_;
  std::unique_ptr<TSourceMicro> mesure_;  // the input selected, open for the meter
  bool ouverte_ = false;
  std::vector<float> lus_;
  double crete_ = 0.0;  // the recent peak, full scale at 1
  QTimer* minuterie_;
};
