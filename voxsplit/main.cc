// voxsplit: decodes the clips of KOE voice archives into WAV files.
#include <string>
#include <vector>

#include "voxsplit_app.h"

int main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return voxsplit::RunVoxsplit(args);
}
