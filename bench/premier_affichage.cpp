#include "premier_affichage.h"

#include <unistd.h>

#include <QApplication>

#include "ui/premier_affichage.h"

void SignalerAffichage() {
  // Unbuffered, for the parent stops its clock on this byte.
  [[maybe_unused]] const auto ecrit = ::write(STDOUT_FILENO, "!", 1);
  QCoreApplication::quit();
}

void SignalerPremierAffichage(QApplication& application) {
  ApresPremierAffichage(application, SignalerAffichage);
}
