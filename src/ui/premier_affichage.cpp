#include "ui/premier_affichage.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
class TGuetteurAffichage : public QObject {
  Q_OBJECT

 public:
  TGuetteurAffichage(QObject* parent, std::function<void()> action)
      : QObject(parent), action_(std::move(action)) {}

 protected:
  bool eventFilter(QObject* destinataire, QEvent* evenement) override {
    if (evenement->type() == QEvent::Paint && destinataire->isWidgetType() &&
        static_cast<QWidget*>(destinataire)->isWindow()) {
      QCoreApplication::instance()->removeEventFilter(this);
      // The window's own paint event comes before its children's: act once the whole frame
      // is drawn.
      QTimer::singleShot(0, QCoreApplication::instance(), std::move(action_));
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> action_;
};
}  // namespace

void ApresPremierAffichage(QApplication& application, std::function<void()> action) {
  application.installEventFilter(new TGuetteurAffichage(&application, std::move(action)));
}

// The watcher is declared here, not in a header: its meta-object is generated from this file.
#include "premier_affichage.moc"
