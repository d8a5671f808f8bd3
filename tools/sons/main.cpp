// velmora-sons DIR: synthesises the guitar note files into DIR, every note a tuning reaches.

#include <iostream>

#include "sons/generer_sons.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velmora-sons DIR\n";
    return 2;
  }
  if (!GenererSons(argv[1])) {
    std::cerr << "velmora-sons: cannot write the sound files into " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
