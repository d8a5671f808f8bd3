// velmora: the ear trainer's entry point.

#include "ui/programme.h"

int main(int argc, char* argv[]) {
  return ExecuterVelmora(argc, argv);
}
