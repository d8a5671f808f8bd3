#pragma once
// Keys typed on the X server through its test extension, as a keyboard types them, into the
// window given the input focus. Kept apart: X's headers define names that clash with Qt's.

#include <cstdint>
#include <memory>

enum class TTouche {
  Tab,
  TabArriere,
  Espace,
  Haut,
  Bas,
  Gauche,
  Droite,
  Fin,
  Effacement,
  Trois,
  Entree,
  Echap,
  AltO,
  AltM,
  LettreE,
  LettreP,
  LettreA,
};

class TClavierX {
 public:
  TClavierX();  // on $DISPLAY
  ~TClavierX();
  TClavierX(const TClavierX&) = delete;
  TClavierX& operator=(const TClavierX&) = delete;

  bool Pret() const;
  void DonnerFocus(std::uintptr_t fenetre);
  void Taper(TTouche touche);

 private:
  struct TAffichage;
  std::unique_ptr<TAffichage> affichage_;
};
