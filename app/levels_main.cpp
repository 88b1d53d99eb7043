// gridora-levels: the content pipeline's command line (solve, import, mosaic, catalogue build,
// web packs, catalogue check, CNF export, contact sheet).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/levels/Cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return levels::runCli(args);
}
