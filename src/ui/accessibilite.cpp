#include "ui/accessibilite.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QPushButton>

#include "ui/lecture_protegee.h"

namespace {
// Qt's own interface for buttons presses them on a timer, so a press asked for while a sequence
// plays would land afterwards. This one refuses it at once.
class TAccessibleBouton : public QAccessibleWidget {
 public:
  explicit TAccessibleBouton(QAbstractButton* bouton)
      : QAccessibleWidget(bouton, QAccessible::Button) {}

  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return Bouton()->text().remove(u'&');
    }
    return QAccessibleWidget::text(type);
  }

  QAccessible::State state() const override {
    QAccessible::State etat = QAccessibleWidget::state();
    etat.pressed = Bouton()->isDown();
    if (const auto* bouton = qobject_cast<const QPushButton*>(Bouton())) {
      etat.defaultButton = bouton->isDefault();
    }
    return etat;
  }

  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action != pressAction()) {
      QAccessibleWidget::doAction(action);
      return;
    }
    if (Bouton()->isEnabled() && !TLectureProtegee::EnCours()) Bouton()->animateClick();
  }

 private:
  QAbstractButton* Bouton() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* FabriqueAccessible(const QString&, QObject* objet) {
  if (auto* annonce = qobject_cast<TAnnonce*>(objet)) {
    return new QAccessibleWidget(annonce, QAccessible::Notification);
  }
  if (auto* bouton = qobject_cast<QPushButton*>(objet)) return new TAccessibleBouton(bouton);
  return nullptr;
}
}  // namespace

void InstallerAccessibilite() {
  static const bool installe = (QAccessible::installFactory(&FabriqueAccessible), true);
  (void)installe;
}

TAnnonce::TAnnonce(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(0, 0);
  hide();
}

// Shown afresh for every message: the showing state changes each time, even for the same text.
void TAnnonce::Annoncer(const QString& texte) {
  hide();
  setAccessibleName(texte);
  show();
}
