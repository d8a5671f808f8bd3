/*
 * Draws a level from 0 to 100 and exposes it to assistive technologies as a read-only progress
 * bar. Each changed value is stored and repainted at once, while its announcement goes through a
 * single-shot timer that spaces out name changes. The accessible object keeps no copy of the
 * level: it reads the widget whenever it is queried.
 */
#include "ui/jauge_niveau.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPainter>
#include <QStyleOptionProgressBar>
#include <QTimer>
#include <algorithm>

namespace {
class TAccessibleJauge : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TAccessibleJauge(TJaugeNiveau* jauge)
      : QAccessibleWidget(jauge, QAccessible::ProgressBar) {}

  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Name) return Jauge()->NomAvecValeur();
    return QAccessibleWidget::text(type);
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters: with two base classes, a bare this turned into void* would not point at
    // the value interface part.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QVariant currentValue() const override { return Jauge()->value(); }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return 100; }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  TJaugeNiveau* Jauge() const { return static_cast<TJaugeNiveau*>(widget()); }
};
}  // namespace

QAccessibleInterface* CreerAccessibleJauge(TJaugeNiveau* jauge) {
  return new TAccessibleJauge(jauge);
}

TJaugeNiveau::TJaugeNiveau(const QString& nom, QWidget* parent)
    : QWidget(parent), nom_(nom), rappel_(new QTimer(this)) {
  rappel_->setSingleShot(true);
  connect(rappel_, &QTimer::timeout, this, &TJaugeNiveau::Aviser);
  // Started here because elapsed() is undefined on a timer that never ran, and setValue relies on
  // it.
  dernierAvis_.start();
}

QString TJaugeNiveau::NomAvecValeur() const {
  return QCoreApplication::translate("TJaugeNiveau", "%1 : %2 %").arg(nom_).arg(valeur_);
}

// Read by the accessible interface when asked: nothing is told, as for a new value unfocused.
void TJaugeNiveau::Nommer(const QString& nom) {
  nom_ = nom;
}

void TJaugeNiveau::setValue(int valeur) {
  valeur = std::clamp(valeur, 0, 100);
  // Compared after clamping, so 130 followed by 150 counts as 100 twice and the second call does
  // nothing.
  if (valeur == valeur_) return;
  valeur_ = valeur;
  update();
  // A pending timer needs no restart, since Aviser reads valeur_ when it fires. With an
  // announcement at 0 ms, a change at 200 ms arms it for 300 ms; another at 350 ms is only stored,
  // and is the one told at 500 ms.
  if (!hasFocus() || rappel_->isActive()) return;
  const qint64 attente = IntervalleAvisMs - dernierAvis_.elapsed();
  if (attente > 0)
    rappel_->start(static_cast<int>(attente));
  else
    Aviser();
}

void TJaugeNiveau::focusInEvent(QFocusEvent* evenement) {
  QWidget::focusInEvent(evenement);
  // Qt's focus event makes the screen reader read the name, value included.
  valeurDite_ = valeur_;
  dernierAvis_.restart();
}

// The name carries the value, so that the screen reader says what it measures with it.
void TJaugeNiveau::Aviser() {
  // Checked again because focus may have left, or the level returned to the one last told, while
  // the timer ran.
  if (!hasFocus() || valeurDite_ == valeur_) return;
  valeurDite_ = valeur_;
  dernierAvis_.restart();
  ++avis_;
  QAccessibleEvent evenement(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&evenement);
}

// Drawn as the desktop's style draws a progress bar.
void TJaugeNiveau::paintEvent(QPaintEvent*) {
  QStyleOptionProgressBar option;
  option.initFrom(this);
  option.minimum = 0;
  option.maximum = 100;
  option.progress = valeur_;
  option.textVisible = false;
  QPainter peintre(this);
  style()->drawControl(QStyle::CE_ProgressBar, &option, &peintre, this);
}
