// GILDCAST.EXE stand-in: SOURCE [-lb | -aALPHA] -oDIR X Y  writes DIR\NAME.GAO.
#include "command_line.h"
#include "console.h"
#include "convert.h"

int main(int argc, char** argv) {
  gildcast::RecordCommandLine(gildcast::RawCommandLine(argc, argv));
  gildcast::Job job;
  std::string error;
  if (!gildcast::ParseJob(kit::ProgramArguments(argc, argv), &job, &error) || !gildcast::Run(job, &error)) {
    kit::Err("GILDCAST: " + error + "\n");
    return 1;
  }
  return 0;
}
