/*
 * Turns the argument list into Options in one pass; extra folder arguments are ignored.
 */
#include "args.h"

namespace fetmaker {

Options ParseArguments(const std::vector<std::string>& args) {
  Options options;
  for (const std::string& arg : args) {
    if (arg.empty()) continue;
    // rfind from position 0 can only match at the start, so this is a prefix test.
    if (arg == "/2" || arg.rfind("/2=", 0) == 0) {
      options.format2 = true;
    } else if (!options.folder) {
      options.folder = arg;
    }
  }
  return options;
}

}  // namespace fetmaker
