#pragma once
// What each module carries to say which program it belongs to: the program's version and the
// number of the interfaces between them, in an ELF section of its own that the loader reads from
// the file before mapping anything.

#include <string>

// Raised whenever an interface a module implements or uses changes shape.
#define VELMORA_INTERFACE_MODULES 4

#define VELMORA_SECTION_SIGNATURE ".velmora_signature"

#define VELMORA_TEXTE(x) #x
#define VELMORA_CHIFFRES(x) VELMORA_TEXTE(x)
// The signature itself, where VELMORA_VERSION (the project's version) is defined.
#define VELMORA_SIGNATURE_MODULES \
  "velmora " VELMORA_VERSION " interface " VELMORA_CHIFFRES(VELMORA_INTERFACE_MODULES)

// "velmora 1.2.0 interface 4": what a module of this very program carries.
std::string SignatureAttendue();
