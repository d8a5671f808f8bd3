// What the module loader checks in a file before mapping it, each refusal saying what is wrong:
// a real module of this build, then copies of it made wrong one way each.

#include "modules/module.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "modules/signature_module.h"

namespace fs = std::filesystem;

namespace {
std::vector<char> Octets(const fs::path& chemin) {
  std::ifstream fichier(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(fichier), std::istreambuf_iterator<char>()};
}

void Ecrire(const fs::path& chemin, const std::vector<char>& octets) {
  std::ofstream(chemin, std::ios::binary)
      .write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

// Replaces the only occurrence of `avant` by `apres`, of the same length.
void Remplacer(std::vector<char>& octets, const std::string& avant, const std::string& apres) {
  ASSERT_EQ(avant.size(), apres.size());
  const auto trouve = std::search(octets.begin(), octets.end(), avant.begin(), avant.end());
  ASSERT_NE(trouve, octets.end()) << avant;
  ASSERT_EQ(std::search(trouve + 1, octets.end(), avant.begin(), avant.end()), octets.end())
      << avant;
  std::copy(apres.begin(), apres.end(), trouve);
}

class ModuleTest : public testing::Test {
 protected:
  void SetUp() override {
    dossier_ = fs::temp_directory_path() / ("velmora-module-" + std::to_string(::getpid()));
    fs::create_directories(dossier_);
    module_ = Octets(VELMORA_MODULE_TEMOIN);
    ASSERT_GT(module_.size(), 4096u);
  }
  void TearDown() override { fs::remove_all(dossier_); }

  // What the loader says of these bytes; empty when it accepts them.
  std::string Verdict(const std::vector<char>& octets) {
    const fs::path chemin = dossier_ / "libvelmora-essai.so";
    Ecrire(chemin, octets);
    std::string erreur;
    const bool accepte = VerifierModule(chemin, erreur);
    EXPECT_EQ(accepte, erreur.empty()) << erreur;
    return erreur.empty() ? std::string() : erreur.substr(chemin.string().size() + 2);
  }

  fs::path dossier_;
  std::vector<char> module_;
};

TEST_F(ModuleTest, EachRefusalSaysWhatIsWrong) {
  EXPECT_EQ(Verdict(module_), "");

  const std::string texte = "#!/bin/sh\necho this is a script, not a module\n";
  EXPECT_EQ(Verdict({texte.begin(), texte.end()}), "not an ELF file");
  EXPECT_EQ(Verdict({}), "not an ELF file");

  std::vector<char> bits32 = module_;
  bits32[4] = 1;  // EI_CLASS: ELFCLASS32
  EXPECT_EQ(Verdict(bits32), "a 32-bit file, the program is 64-bit");

  std::vector<char> ailleurs = module_;
  ailleurs[18] = static_cast<char>(183);  // e_machine: EM_AARCH64, little-endian
  ailleurs[19] = 0;
  const std::string machine = Verdict(ailleurs);
  EXPECT_EQ(machine.rfind("built for another machine (ELF machine 183, the program's is ", 0), 0u)
      << machine;

  std::vector<char> coupe(module_.begin(), module_.begin() + static_cast<long>(module_.size() / 2));
  EXPECT_EQ(Verdict(coupe), "cut short (" + std::to_string(coupe.size()) + " bytes, " +
                                std::to_string(module_.size()) + " expected)");
  EXPECT_EQ(Verdict({module_.begin(), module_.begin() + 20}),
            "cut short (20 bytes, shorter than an ELF header)");

  // Another version of the program, or one from before modules said which they belong to.
  const std::string signature = SignatureAttendue();
  std::string autre = signature;
  autre[8] = autre[8] == '9' ? '8' : '9';  // the version's first digit
  std::vector<char> autreVersion = module_;
  Remplacer(autreVersion, signature, autre);
  EXPECT_EQ(Verdict(autreVersion), "is from " + autre + ", the program running is " + signature +
                                       " (installed over it: start the program again)");
  std::vector<char> sansSignature = module_;
  Remplacer(sansSignature, VELMORA_SECTION_SIGNATURE, ".velmora_anonymous");
  EXPECT_EQ(Verdict(sansSignature), "carries no program version: not a module of " + signature);
}

// A file that cannot be opened is left to the loader, whose own message says why.
TEST_F(ModuleTest, AFileThatCannotBeOpenedIsLeftToTheLoader) {
  std::string erreur;
  EXPECT_TRUE(VerifierModule(dossier_ / "absent.so", erreur));
  EXPECT_EQ(erreur, "");
}
}  // namespace
