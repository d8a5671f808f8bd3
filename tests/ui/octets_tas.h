#pragma once
// How much of the heap is in use, to tell a steady state from a leak.

#include <cstddef>

// Bytes handed out by the allocator and not yet given back. Under AddressSanitizer this counts
// every thread; otherwise only the main thread's arena, where the window does all its work.
std::size_t OctetsTas();
