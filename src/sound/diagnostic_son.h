#pragma once
// Why a note was not heard, told to a sink the program installs; the user is never told.

#include <string_view>

enum class TCauseSilence {
  ModuleAbsent,        // the player module could not be loaded
  PeripheriqueAbsent,  // no audio device could be opened
  FichierAbsent,       // no file of the note's name where the player looks
  FichierRefuse,       // a file was found but is not a playable WAV
};

// "no player module", "no audio device", ...: for a line of a log.
std::string_view NomCause(TCauseSilence cause);

class TDiagnosticSon {
 public:
  // `raison` says what failed in words a developer can act on (the library's own message,
  // the file and what is wrong with it).
  virtual void Signaler(TCauseSilence cause, std::string_view raison) = 0;

 protected:
  ~TDiagnosticSon() = default;
};

// Passes the cause on to the installed sink the first time it occurs in the process, and drops
// it afterwards: a cause that silences every click is told once, not once per click.
void SignalerSilence(TCauseSilence cause, std::string_view raison);

// Null (the default) tells no one. Installing a sink also forgets which causes were told.
void RemplacerDiagnosticSon(TDiagnosticSon* diagnostic);
TDiagnosticSon* DiagnosticSon();
