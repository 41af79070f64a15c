// fetmaker FOLDER [/2]: writes the update index of FOLDER into FOLDER.
#include <string>

#include "args.h"
#include "command_line.h"
#include "console.h"
#include "index.h"
#include "texts.h"

int main(int argc, char** argv) {
  const fetmaker::Options options = fetmaker::ParseArguments(kit::ProgramArguments(argc, argv));
  // Without a folder the program ends with 1 before anything is written.
  if (!options.folder) return 1;
  std::string index;
  // The /2 switch selects format 2, otherwise format 1. WriteIndex fills index, and the error
  // lines below put it in front of their message text.
  switch (fetmaker::WriteIndex(*options.folder, options.format2 ? fetmaker::Format::k2 : fetmaker::Format::k1,
                               &index)) {
    case fetmaker::WriteResult::kDone:
      return 0;
    case fetmaker::WriteResult::kCannotCreate:
      kit::Err(index + fetmaker::text::kCannotCreate);
      return 1;
    case fetmaker::WriteResult::kWriteFailed:
      kit::Err(index + fetmaker::text::kWriteFailed);
      return 1;
  }
  // Reached only for a result value the switch does not list.
  return 1;
}
