#include "premier_affichage.h"

#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
class TGuetteur : public QObject {
 protected:
  bool eventFilter(QObject* destinataire, QEvent* evenement) override {
    if (!vu_ && evenement->type() == QEvent::Paint && destinataire->isWidgetType() &&
        static_cast<QWidget*>(destinataire)->isWindow()) {
      vu_ = true;
      // The window's own paint event comes before its children's: report once the whole
      // frame is drawn. Unbuffered, for the parent stops its clock on this byte.
      QTimer::singleShot(0, QCoreApplication::instance(), [] {
        [[maybe_unused]] const auto ecrit = ::write(STDOUT_FILENO, "!", 1);
        QCoreApplication::quit();
      });
    }
    return false;
  }

 private:
  bool vu_ = false;
};
}  // namespace

void SignalerPremierAffichage(QApplication& application) {
  application.installEventFilter(new TGuetteur);
}
