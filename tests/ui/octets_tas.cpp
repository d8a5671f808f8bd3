#include "octets_tas.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/allocator_interface.h>

// Freed blocks waiting in the sanitizer's quarantine are not counted.
std::size_t OctetsTas() { return __sanitizer_get_current_allocated_bytes(); }
#else
#include <malloc.h>

std::size_t OctetsTas() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}
#endif
