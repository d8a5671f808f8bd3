// Built into each module (cmake/Disposition.cmake): the section the loader checks.

#include "modules/signature_module.h"

#ifndef VELMORA_VERSION
#error "VELMORA_VERSION comes from the project version"
#endif

#define VELMORA_TEXTE(x) #x
#define VELMORA_CHIFFRES(x) VELMORA_TEXTE(x)

extern "C" __attribute__((section(VELMORA_SECTION_SIGNATURE), used))
const char VelmoraSignatureModule[] =
    "velmora " VELMORA_VERSION " interface " VELMORA_CHIFFRES(VELMORA_INTERFACE_MODULES);
