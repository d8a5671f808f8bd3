#pragma once
// How one note was played: no guitarist plucks two notes alike, nor do two strings and frets ring
// alike. Each note gets its own draw, the same at every run.

#include "music/catalogue_notes.h"

struct TJeu {
  double PositionMediator;   // pick distance from the bridge, fraction of the vibrating length
  double Tranchant;          // times the pick's usual sharpness
  double Frottement;         // times the usual scrape
  double Pertes;             // times the usual rise of the partials' losses
  double Extinction;         // times the usual ringing time
  double Glissement;         // cents sharp at the pluck
  double DureeGlissement;    // s
  double Desaccord;          // cents between the two ways of swinging
  double PartTravers;        // level of the way across the top against the way along it
  double ExtinctionTravers;  // its ringing time against the other's
  double Caisse;             // times the body's usual answer
  double Rayonnement;        // Hz, below which the top radiates poorly
  double Montee;             // times the usual rise time
};

TJeu TirerJeu(TNumeroNote note);
