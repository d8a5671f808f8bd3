#include "ui/application.h"

#include <QIcon>
#include <QMessageBox>

// The icon is compiled into this static library; Qt registers such resources only on request.
static void ChargerRessources() { Q_INIT_RESOURCE(icone); }

namespace {
void MessageErreur(const QString& message) {
  QMessageBox::critical(nullptr, QApplication::applicationName(), message);
}
}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), afficheur_(MessageErreur) {
  ChargerRessources();
  QIcon icone;
  icone.addFile(u":/velmora/icone-32.png"_qs, {32, 32});
  icone.addFile(u":/velmora/icone-256.png"_qs, {256, 256});
  setWindowIcon(icone);
}

bool TApplication::notify(QObject* destinataire, QEvent* evenement) {
  try {
    return QApplication::notify(destinataire, evenement);
  } catch (const std::exception& erreur) {
    AfficherErreur(erreur);
    return false;
  }
}

void TApplication::AfficherErreur(const std::exception& erreur) const {
  afficheur_(QString::fromUtf8(erreur.what()));
}
