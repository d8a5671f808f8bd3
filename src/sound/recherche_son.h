#pragma once
// Finds a note's sound file: in the current directory first, then in the folders the program
// ships its sounds in.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// The regular file in `dossier` whose name is `nom` but for the case of ASCII letters; digits,
// '_', '#', '.' and every other character must match as they stand. The exact spelling is tried
// first with one stat; other spellings of the catalogue's names come from a listing of the
// folder kept until the folder changes.
std::optional<std::filesystem::path> TrouverDansDossier(const std::filesystem::path& dossier,
                                                        std::string_view nom);

// The current directory, then each fallback folder in turn.
std::optional<std::filesystem::path> TrouverSon(std::string_view nom);

// By default: the program's own notes, at the same place relative to its executable whether it
// runs installed or from the build tree.
std::vector<std::filesystem::path> DossiersSecours();

// Replaces the fallback folders; an empty list confines the search to the current directory.
// Lets tests decide exactly which files exist.
void RemplacerDossiersSecours(std::vector<std::filesystem::path> dossiers);
void RetablirDossiersSecours();
