// scribal-pkg list|verify PACKAGE, scribal-pkg extract PACKAGE FOLDER [--force]
#include "pkg_app.h"

int main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return scribal::RunPackageTool(args);
}
