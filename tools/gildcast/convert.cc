/*
 * Parses a converter command into a Job, derives its output path, and runs it. The source picture
 * is read and decoded, then made fully opaque. It is then optionally colour-keyed or given alpha
 * from a second picture. Finally, after an optional wait, it is written as a GAO file with its
 * offsets.
 */
#include "convert.h"

#include <cstdio>
#include <cstdlib>

#include "picture.h"

namespace gildcast {

void RecordCommandLine(const std::string& line) {
  const char* log = std::getenv("GILDCAST_LOG");
  // An unset or empty GILDCAST_LOG records nothing.
  if (!log || !*log) return;
  if (FILE* f = std::fopen(log, "ab")) {
    std::fputs((line + "\n").c_str(), f);
    std::fclose(f);
  }
}

namespace {

bool Number(const std::string& text, long lo, long hi, int* out) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // Rejects empty text, trailing characters and values outside [lo, hi]: "12x" fails, and so does
  // "-5" for the range 0 to 60000.
  if (text.empty() || *end || v < lo || v > hi) return false;
  *out = static_cast<int>(v);
  return true;
}

}  // namespace

bool ParseJob(const std::vector<std::string>& args, Job* job, std::string* error) {
  if (args.empty()) {
    *error = "no source file";
    return false;
  }
  job->source = args[0];
  std::vector<std::string> numbers;
  bool have_out = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-lb") {
      job->lower_left = true;
    } else if (a.rfind("-a", 0) == 0 && a.size() > 2) {
      job->alpha = a.substr(2);
    } else if (a.rfind("-o", 0) == 0 && a.size() > 2) {
      job->out_dir = a.substr(2);
      have_out = true;
    } else if (a.rfind("-w", 0) == 0 && a.size() > 2) {
      if (!Number(a.substr(2), 0, 60000, &job->wait_ms)) {
        *error = "bad wait " + a;
        return false;
      }
    } else if (!a.empty() && a[0] == '-' && (a.size() < 2 || a[1] < '0' || a[1] > '9')) {
      *error = "unknown option " + a;
      return false;
    } else {
      numbers.push_back(a);
    }
  }
  if (!have_out) {
    *error = "no output folder (-o)";
    return false;
  }
  if (!job->alpha.empty() && job->lower_left) {
    *error = "-a and -lb cannot be given together";
    return false;
  }
  // Requires exactly two numbers, each fitting 16 signed bits.
  if (numbers.size() != 2 || !Number(numbers[0], -32768, 32767, &job->x) ||
      !Number(numbers[1], -32768, 32767, &job->y)) {
    *error = "expected the offsets X Y";
    return false;
  }
  return true;
}

std::string OutputPath(const Job& job) {
  size_t sep = job.source.find_last_of("\\/");
  std::string name = sep == std::string::npos ? job.source : job.source.substr(sep + 1);
  // The name is cut at its first dot: "art\hero.walk.bmp" gives "hero".
  name = name.substr(0, name.find('.'));
  std::string dir = job.out_dir;
  // A separator is added in the style already used in the folder, otherwise the native one; an
  // empty folder gets none.
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') {
    if (dir.find('\\') != std::string::npos) dir += '\\';
    else if (dir.find('/') != std::string::npos) dir += '/';
    else dir += NativeSeparator();
  }
  return dir + name + ".GAO";
}

bool Run(const Job& job, std::string* error) {
  std::string bytes;
  standin::Picture p;
  if (!standin::ReadFile(job.source, &bytes)) {
    *error = "cannot read " + job.source;
    return false;
  }
  if (!standin::Decode(bytes, &p, error)) {
    *error = job.source + ": " + *error;
    return false;
  }
  // Every fourth byte is alpha, so all pixels start fully opaque.
  for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  if (job.lower_left) {
    // The key is the lower-left pixel's low 24 bits; every matching pixel is rewritten as the bare
    // key, with its upper 8 bits cleared.
    uint32_t key = p.At(0, p.height - 1) & 0xFFFFFFu;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if ((p.At(x, y) & 0xFFFFFFu) == key) p.Set(x, y, key);
  }
  if (!job.alpha.empty()) {
    standin::Picture a;
    // bytes is reused to hold the alpha file.
    if (!standin::ReadFile(job.alpha, &bytes) || !standin::Decode(bytes, &a, error)) {
      *error = "cannot read the alpha picture " + job.alpha;
      return false;
    }
    if (a.width != p.width || a.height != p.height) {
      *error = "the alpha picture differs in size";
      return false;
    }
    // The red byte of each alpha-picture pixel becomes the alpha byte of the matching pixel in p.
    for (size_t i = 0; i < p.rgba.size(); i += 4) p.rgba[i + 3] = a.rgba[i];
  }
  if (job.wait_ms > 0) SleepMs(job.wait_ms);
  std::string out = OutputPath(job);
  // Offsets are masked to 16 bits, so -1 is written as 0xFFFF.
  if (!standin::WriteFile(out, standin::EncodeGao(p, job.x & 0xFFFF, job.y & 0xFFFF))) {
    *error = "cannot write " + out;
    return false;
  }
  return true;
}

}  // namespace gildcast
