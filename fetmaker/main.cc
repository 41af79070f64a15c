// fetmaker FOLDER [/2]: writes the update index of FOLDER into FOLDER.
#include <string>

#include "args.h"
#include "command_line.h"
#include "console.h"
#include "index.h"

namespace {

// " を作成できません。"
constexpr char kCannotCreate[] = " \x82\xf0\x8d\xec\x90\xac\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81\x42\n";
// " の書き込みに失敗しました。"
constexpr char kWriteFailed[] =
    " \x82\xcc\x8f\x91\x82\xab\x8d\x9e\x82\xdd\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42\n";

}  // namespace

int main(int argc, char** argv) {
  const fetmaker::Options options = fetmaker::ParseArguments(kit::ProgramArguments(argc, argv));
  if (!options.folder) return 1;
  std::string index;
  switch (fetmaker::WriteIndex(*options.folder, options.format2 ? fetmaker::Format::k2 : fetmaker::Format::k1,
                               &index)) {
    case fetmaker::WriteResult::kDone:
      return 0;
    case fetmaker::WriteResult::kCannotCreate:
      kit::Err(index + kCannotCreate);
      return 1;
    case fetmaker::WriteResult::kWriteFailed:
      kit::Err(index + kWriteFailed);
      return 1;
  }
  return 1;
}
