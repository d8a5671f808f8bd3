// Built into each module (cmake/Disposition.cmake): the section the loader checks.

#include "modules/signature_module.h"

#ifndef VELMORA_VERSION
#error "VELMORA_VERSION comes from the project version"
#endif

extern "C" __attribute__((section(VELMORA_SECTION_SIGNATURE), used))
const char VelmoraSignatureModule[] = VELMORA_SIGNATURE_MODULES;
