#include "ui/application.h"

#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QResource>

// The icon is compiled into this static library; Qt registers such resources only on request.
static void ChargerRessources() {
  Q_INIT_RESOURCE(icone);
}

namespace {
// Raw pixels, so that no image decoder has to be looked for before the window shows.
QIcon IconeProgramme() {
  QIcon icone;
  for (const int taille : {32, 64}) {
    const QResource pixels(u":/velmora/icone-%1.rgba"_qs.arg(taille));
    const QImage image(pixels.data(), taille, taille, QImage::Format_RGBA8888);
    icone.addPixmap(QPixmap::fromImage(image));
  }
  return icone;
}

void MessageErreur(const QString& message) {
  QMessageBox::critical(nullptr, QApplication::applicationName(), message);
}
}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), afficheur_(MessageErreur) {
  // Before anything reads a setting (TParametres) or looks for the program's data.
  setOrganizationName(u"Velmora"_qs);
  setApplicationName(u"velmora"_qs);
  ChargerRessources();
  setWindowIcon(IconeProgramme());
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

void AfficherErreurGestionnaire(const std::exception& erreur) {
  if (const auto* application = qobject_cast<const TApplication*>(QCoreApplication::instance())) {
    application->AfficherErreur(erreur);
  } else {
    MessageErreur(QString::fromUtf8(erreur.what()));
  }
}
