#include "ui/diagnostic_qt.h"

#include <QCoreApplication>
#include <QString>

// Debug messages are off unless a rule enables them: the user never sees these lines.
Q_LOGGING_CATEGORY(JournalSon, "velmora.son", QtInfoMsg)

namespace {
QString Texte(std::string_view texte) {
  return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}
}  // namespace

void TDiagnosticQt::Signaler(TCauseSilence cause, std::string_view raison) {
  qCDebug(JournalSon).noquote() << Texte(NomCause(cause)) + u": "_qs + Texte(raison);
  if (Avertir && QCoreApplication::instance() != nullptr) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [avertir = Avertir, cause] { avertir(cause); },
        Qt::QueuedConnection);
  }
}
