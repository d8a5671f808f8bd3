#pragma once
// Writes the 43 note files (the standard neck's 37 and the six other tunings reach), named as the
// catalogue names them.

#include <filesystem>

// Creates the folder if needed. Returns false when a file cannot be written.
bool GenererSons(const std::filesystem::path& dossier);
