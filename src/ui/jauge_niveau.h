#pragma once
// A level meter that a screen reader reads when it asks, and that tells it of a new value at most
// twice a second and only while it has the focus: a meter refreshed at every listening tick kept
// a screen reader too busy to follow the keyboard.

#include <QElapsedTimer>
#include <QWidget>

class QTimer;

class TJaugeNiveau : public QWidget {
  Q_OBJECT

 public:
  // `nom` is what it is called; its accessible name adds the value: "<nom> : 13 %".
  TJaugeNiveau(const QString& nom, QWidget* parent);

  // 0..100.
  void setValue(int valeur);
  int value() const { return valeur_; }
  QString NomAvecValeur() const;
  // Another name, in another language: its accessible name follows at once.
  void Nommer(const QString& nom);
  // How many new values it has told assistive technologies of.
  int Avis() const { return avis_; }

  static constexpr int IntervalleAvisMs = 500;

 protected:
  void paintEvent(QPaintEvent* evenement) override;
  void focusInEvent(QFocusEvent* evenement) override;

 private:
  void Aviser();

  QString nom_;
  int valeur_ = 0;
  int valeurDite_ = -1;  // told to assistive technologies last
  int avis_ = 0;
  QElapsedTimer dernierAvis_;
  QTimer* rappel_;  // tells the last value once the interval is over
};

// Its interface for assistive technologies; made by the window's accessibility factory.
class QAccessibleInterface;
QAccessibleInterface* CreerAccessibleJauge(TJaugeNiveau* jauge);
