#pragma once
// Writes the 37 note files, named as the catalogue names them.

#include <filesystem>

// Creates the folder if needed. Returns false when a file cannot be written.
bool GenererSons(const std::filesystem::path& dossier);
