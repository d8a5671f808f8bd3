#pragma once
// What the main window asks of the "Progrès" window. The window lives in a module of its own
// (velmora-progres), so that the charting and OpenGL libraries are mapped only once it is opened.

#include <functional>
#include <string>

#include "music/accordage.h"

class QDialog;
class QWidget;
class TJournal;

class TVueProgres {
 public:
  virtual ~TVueProgres() = default;
  // The window itself, a child of the parent it was made for, which deletes it.
  virtual QDialog* Fenetre() = 0;
  // Reads the journal afresh; the notes are named in the notation given.
  virtual void Actualiser(TNotation notation) = 0;
  // The neck drawn as the main window's: the open string on the right for a left-handed player.
  virtual void Orienter(bool gaucher) = 0;
  // The neck's notes in this tuning, from the next Actualiser; standard tuning until told.
  virtual void Accorder(const TAccordage& accordage) = 0;
};

// Makes the window for a journal that outlives it; null, with the reason in `erreur`, when the
// window's code cannot be had.
using TFabriqueProgres =
    std::function<TVueProgres*(TJournal& journal, QWidget* parent, std::string& erreur)>;

// From the program's module, opened on the first call.
TVueProgres* FenetreProgresModule(TJournal& journal, QWidget* parent, std::string& erreur);

// Named after the interfaces it uses: a module from before the journal gave the sure notes lacks
// it and is refused.
#define VELMORA_SYMBOLE_FENETRE_PROGRES "VelmoraFenetreProgresMaitrise"
// The module's entry point: a new window, child of `parent`.
using TFenetreProgresModule = TVueProgres* (*)(TJournal& journal, QWidget* parent);
