#pragma once
// Reads a typed integer the way the length box accepts it.

#include <cstdint>
#include <string_view>

// Accepts, after leading spaces only: an optional sign and decimal digits within the signed
// 32-bit range, or one of the prefixes "$", "x", "X", "0x", "0X" and hexadecimal digits fitting
// in 32 bits (read as a signed pattern, so "$FFFFFFFF" is -1). Anything else gives `defaut`.
std::int32_t LireEntierOuDefaut(std::string_view texte, std::int32_t defaut);
