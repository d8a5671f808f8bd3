#include "octets_tas.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; GCC installs no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

// Freed blocks waiting in the sanitizer's quarantine are not counted.
std::size_t OctetsTas() {
  return __sanitizer_get_current_allocated_bytes();
}
#else
#include <malloc.h>

std::size_t OctetsTas() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}
#endif
