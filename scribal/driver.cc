/*
 * Runs the command line: options and source paths are gathered, -SD and -SW act on the catalog at
 * once, and otherwise each queued source, includes added as they are found, is compiled into a
 * PackageWriter that writes a file beside the target. That file takes the target's place only
 * after every unit is written; any error removes it and the run returns 1, success returns 0.
 */
#include "driver.h"

#include <new>

#include "catalog.h"
#include "compile.h"
#include "console.h"
#include "errors.h"
#include "file.h"
#include "ordered_pool.h"
#include "package.h"
#include "path.h"
#include "text_format.h"
#include "version.h"

namespace scribal {
namespace {

// ASCII letters only; other bytes pass through unchanged.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

std::string Usage(const std::string& program) { return FormatText(LoadMessage(100), {program}); }

}  // namespace

int Run(const std::vector<std::string>& args) {
  kit::Err("Duv Encoder ver." + BuildVersionString() + "\n");
  std::string program_path = ProgramPath();
  // args[0] serves when the program's own path is unknown.
  if (program_path.empty() && !args.empty()) program_path = args[0];
  const std::string program(FileNamePart(program_path));

  // Only the program name given: usage and exit code 1.
  if (args.size() <= 1) {
    kit::Err(" default message catalog was written by ivo.\n");
    kit::Err(Usage(program));
    return 1;
  }

  std::string out_path;
  bool out_given = false;
  ScanOptions options;
  SourceQueue queue;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty argument is queued as a source.
    if (arg.empty() || !IsOptionMark(arg[0])) {
      queue.push_back({arg, {}});
      continue;
    }
    // A lone option mark gives '\0' and is reported as unknown.
    const char letter = arg.size() > 1 ? Upper(arg[1]) : '\0';
    switch (letter) {
      case 'H':
        kit::Out(Usage(program));
        return 1;
      case 'M':
        options.multibyte_identifiers = true;
        break;
      case 'O':
        // A second -O is refused even when it names the same file.
        if (out_given) {
          kit::Out(FormatText(LoadMessage(201), {}) + Usage(program));
          return 1;
        }
        out_given = true;
        // "-Oout" becomes "out.duv"; a bare "-O" leaves the path empty, later "rue.duv".
        out_path = arg.substr(2);
        if (!out_path.empty() && !HasExtension(out_path)) out_path += ".duv";
        break;
      case 'P':
        // The whole word must match in any case; any other -P word is ignored.
        if (EqualNoCase(std::string_view(arg).substr(1), "PermitCrInString")) options.permit_cr_in_string = true;
        break;
      case 'S':
        // Ends the run before any source is compiled; only the third character is checked.
        if (arg.size() > 2 && Upper(arg[2]) == 'D') return DumpCatalog() ? 0 : 1;
        if (arg.size() > 2 && Upper(arg[2]) == 'W') return WriteCatalog() ? 0 : 1;
        [[fallthrough]];
      default:
        kit::Out(FormatText(LoadMessage(200), {arg}) + Usage(program));
        return 1;
    }
  }
  if (out_path.empty()) out_path = "rue.duv";
  if (queue.empty()) {
    kit::Err(FormatText(LoadMessage(202), {}));
    return 1;
  }

  // The package is written under a new name beside its target and put in its
  // place only when complete: a failed run leaves the target as it was.
  const kit::OutputTarget target = kit::InspectOutput(out_path);
  if (target.refusal != 0) {
    kit::Out(FormatText(LoadMessage(300), {out_path, target.refusal}));
    return 1;
  }
  // An existing target's mode is passed on; a new one gets 0.
  FileHandle out = FileHandle::CreateBeside(target.write_path, target.exists ? target.mode : 0);
  if (!out.valid()) {
    kit::Out(FormatText(LoadMessage(300), {out_path, out.error()}));
    return 1;
  }
  const std::string temp_path = out.path();
  try {
    const OutputGuard guard{out_path, {target.id, out.id()}};
    PackageWriter writer(out, out_path, kit::CoreCount());
    while (!queue.empty()) {
      CompileSource(queue, options, ReadSourceFile, guard, writer);
      // Each unit is closed after compiling, the writer told whether it is the last; includes
      // queued meanwhile keep the loop going.
      writer.End(queue.empty());
    }
    writer.Finish();
    // Closed before the replace, a close failure being reported as 301.
    if (!out.Close()) throw TVask::TFileErrorNumber(out_path, 301, out.error());
    unsigned long error = 0;
    if (!kit::ReplaceTarget(temp_path, target.write_path, &error)) throw TVask::TFileErrorNumber(out_path, 301, error);
  } catch (const TVask::TError& error) {
    out.Close();
    // The temporary file is removed, so the target stays untouched.
    RemoveFile(temp_path);
    error.Show();
    return 1;
  } catch (const std::bad_alloc&) {
    // Memory ran out (what was held is given back by now): the package cannot be made.
    out.Close();
    RemoveFile(temp_path);
    // Running out of memory is reported as a 301 write failure of the package.
    TVask::TFileErrorNumber(out_path, 301, OutOfMemoryError()).Show();
    return 1;
  }
  return 0;
}

}  // namespace scribal
