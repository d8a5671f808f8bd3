/*
 * Opens one connection to the X server and turns each value of TTouche into key events sent
 * through the XTest extension. The constructor opens the connection and the object closes it when
 * destroyed. Pret must return true before the other two calls, which work on that open connection.
 * DonnerFocus chooses the window that takes the input, and Taper then types into whichever window
 * holds the focus.
 */
#include "clavier_x.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

struct TClavierX::TAffichage {
  Display* x = XOpenDisplay(nullptr);
  // XOpenDisplay gives null when it cannot connect, and there is then nothing to close.
  ~TAffichage() {
    if (x != nullptr) XCloseDisplay(x);
  }
};

TClavierX::TClavierX() : affichage_(std::make_unique<TAffichage>()) {}
// Defaulted here, where TAffichage is complete, because unique_ptr needs the full type to delete
// it.
TClavierX::~TClavierX() = default;

bool TClavierX::Pret() const {
  return affichage_->x != nullptr;
}

void TClavierX::DonnerFocus(std::uintptr_t fenetre) {
  XSetInputFocus(affichage_->x, static_cast<Window>(fenetre), RevertToParent, CurrentTime);
  // Waits until the server has handled the request, so a key typed next finds the focus already
  // moved.
  XSync(affichage_->x, False);
}

void TClavierX::Taper(TTouche touche) {
  KeySym symbole = XK_Tab;
  bool majuscule = false;
  bool alt = false;
  switch (touche) {
    case TTouche::Tab:
      break;
    case TTouche::TabArriere:
      majuscule = true;
      break;
    case TTouche::Espace:
      symbole = XK_space;
      break;
    case TTouche::Haut:
      symbole = XK_Up;
      break;
    case TTouche::Bas:
      symbole = XK_Down;
      break;
    case TTouche::Gauche:
      symbole = XK_Left;
      break;
    case TTouche::Droite:
      symbole = XK_Right;
      break;
    case TTouche::Fin:
      symbole = XK_End;
      break;
    case TTouche::Effacement:
      symbole = XK_BackSpace;
      break;
    case TTouche::Trois:
      symbole = XK_3;
      break;
    case TTouche::Entree:
      symbole = XK_Return;
      break;
    case TTouche::Echap:
      symbole = XK_Escape;
      break;
    case TTouche::AltO:
      symbole = XK_o;
      alt = true;
      break;
    case TTouche::AltM:
      symbole = XK_m;
      alt = true;
      break;
    case TTouche::LettreE:
      symbole = XK_e;
      break;
    case TTouche::LettreP:
      symbole = XK_p;
      break;
    case TTouche::LettreA:
      symbole = XK_a;
      break;
  }
  Display* x = affichage_->x;
  const KeyCode shift = XKeysymToKeycode(x, XK_Shift_L);
  const KeyCode altGauche = XKeysymToKeycode(x, XK_Alt_L);
  const KeyCode code = XKeysymToKeycode(x, symbole);
  // Modifiers go down before the key and come up after it; one left down would alter the keys
  // typed later.
  if (majuscule) XTestFakeKeyEvent(x, shift, True, CurrentTime);
  if (alt) XTestFakeKeyEvent(x, altGauche, True, CurrentTime);
  XTestFakeKeyEvent(x, code, True, CurrentTime);
  XTestFakeKeyEvent(x, code, False, CurrentTime);
  if (alt) XTestFakeKeyEvent(x, altGauche, False, CurrentTime);
  if (majuscule) XTestFakeKeyEvent(x, shift, False, CurrentTime);
  XSync(x, False);
}
