#include "ui/instance_unique.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QLoggingCategory>
#include <QWidget>

// Off unless QT_LOGGING_RULES turns it on.
Q_LOGGING_CATEGORY(JournalInstance, "velmora.instance", QtInfoMsg)

namespace {
const QString Chemin = u"/"_qs;
// A copy that holds the name but takes longer than this to answer is stuck or ending.
constexpr int AttenteReponseMs = 3000;
}  // namespace

bool TInstanceUnique::Prendre() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    qCDebug(JournalInstance) << "no session bus: this copy runs on its own";
    return true;
  }
  bus.registerObject(Chemin, this, QDBusConnection::ExportScriptableSlots);
  // Queued behind no one: the name is this copy's at once, or it is another's.
  if (bus.interface()->registerService(QString::fromLatin1(NomService),
                                       QDBusConnectionInterface::DontQueueService,
                                       QDBusConnectionInterface::DontAllowReplacement) ==
      QDBusConnectionInterface::ServiceRegistered) {
    qCDebug(JournalInstance) << "this copy holds the name";
    return true;
  }
  bus.unregisterObject(Chemin);
  const QDBusMessage reponse =
      bus.call(QDBusMessage::createMethodCall(QString::fromLatin1(NomService), Chemin,
                                              QString::fromLatin1(NomService), u"Montrer"_qs),
               QDBus::Block, AttenteReponseMs);
  if (reponse.type() == QDBusMessage::ErrorMessage) {
    // The other copy holds the name but does not answer (stuck, or ending): this one runs.
    qCWarning(JournalInstance).noquote()
        << u"another copy holds the name but did not answer: "_qs + reponse.errorMessage();
    return true;
  }
  qCDebug(JournalInstance) << "another copy runs: its window was brought forward";
  return false;
}

void TInstanceUnique::Montrer() {
  qCDebug(JournalInstance) << "brought forward at another start's request";
  if (!fenetre_) return;
  // Back from the taskbar if minimised, and as large as it was.
  fenetre_->setWindowState(fenetre_->windowState() & ~Qt::WindowMinimized);
  fenetre_->show();
  fenetre_->raise();
  fenetre_->activateWindow();
}
