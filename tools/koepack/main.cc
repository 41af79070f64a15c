// koepack: packs 16-bit mono WAV clips into a KOE voice archive.
//   koepack [--level | --delta] [--rate HZ] ARCHIVE CLIP.wav...
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "console.h"
#include "koe_encoder.h"
#include "wav_reader.h"

namespace {

// Prints the message to the error stream with the program prefix and returns exit status 1 for
// main to pass on.
int Fail(const std::string& message) {
  kit::Err("koepack: " + message + "\n");
  return 1;
}

bool ReadFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  bytes = all.str();
  // Only a hard stream error makes the read fail.
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  koepack::Coding coding = koepack::Coding::kBest;
  // -1 means no --rate was given; the first clip's WAV rate is used instead, and with no clips the
  // rate written is 0.
  long long rate = -1;
  std::size_t a = 0;
  // Options are read while arguments start with "--"; the first other argument is the archive
  // path, and a --rate with no value after it counts as an unknown option.
  for (; a < args.size() && args[a].rfind("--", 0) == 0; ++a) {
    if (args[a] == "--level") {
      coding = koepack::Coding::kLevel;
    } else if (args[a] == "--delta") {
      coding = koepack::Coding::kDelta;
    } else if (args[a] == "--rate" && a + 1 < args.size()) {
      // strtoll gives 0 for text that is not a number; a negative value acts as if --rate were
      // absent.
      rate = std::strtoll(args[++a].c_str(), nullptr, 10);
    } else {
      return Fail("unknown option " + args[a]);
    }
  }
  // Only the archive path is required; with no clips an archive of zero clips is written.
  if (args.size() - a < 1) {
    kit::Err("usage: koepack [--level | --delta] [--rate HZ] ARCHIVE CLIP.wav...\n");
    return 1;
  }
  const std::string out_path = args[a++];
  std::vector<std::vector<int16_t>> clips;
  for (; a < args.size(); ++a) {
    std::string bytes, error;
    if (!ReadFile(args[a], bytes)) return Fail("cannot read " + args[a]);
    koepack::WavSamples wav;
    if (!koepack::ParseWav(bytes, wav, error)) return Fail(args[a] + ": " + error);
    if (rate < 0) rate = wav.sample_rate;
    clips.push_back(std::move(wav.samples));
  }
  std::string archive, error;
  if (!koepack::EncodeArchive(clips, static_cast<uint32_t>(rate < 0 ? 0 : rate), coding, archive, error)) {
    return Fail(error);
  }
  std::ofstream out(out_path, std::ios::binary | std::ios::trunc);
  out.write(archive.data(), static_cast<std::streamsize>(archive.size()));
  out.close();
  // Checked after close, so a failure while flushing is reported too.
  if (!out) return Fail("cannot write " + out_path);
  return 0;
}
