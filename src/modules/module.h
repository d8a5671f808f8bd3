#pragma once
// The program's own modules, opened from where its tree puts them: the player, the note detector
// and the "Progrès" window, each mapped only once it is wanted.

#include <filesystem>
#include <string>

// The entry point `symbole` of module `fichier` (its file name) in the program's module folder,
// found relative to the executable; null with the loader's reason in `erreur`. A module once
// opened is never closed: what it made may outlive any caller.
void* EntreeModule(const char* fichier, const char* symbole, std::string& erreur);

// Whether the file at `chemin` may be mapped: an ELF file for this machine, whole, carrying this
// program's signature (src/modules/signature_module.h); false with what is wrong in `erreur`.
// A file that cannot be opened passes, for the loader to say why.
bool VerifierModule(const std::filesystem::path& chemin, std::string& erreur);
