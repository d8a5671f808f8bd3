#include "ui/demarrage.h"

#include <exception>

#include "ui/application.h"
#include "ui/form1.h"

int LancerVelmora(TApplication& application, const TFabriqueFenetre& creerFenetre) {
  try {
    const std::unique_ptr<TForm1> fenetre = creerFenetre();
    fenetre->show();
    TApplication::exec();
  } catch (const std::exception& erreur) {
    // A constructor that threw never ran its destructor to clear this.
    Form1 = nullptr;
    application.AfficherErreur(erreur);
  }
  return 0;
}
