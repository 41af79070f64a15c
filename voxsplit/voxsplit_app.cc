#include "voxsplit_app.h"

#include <cstdio>
#include <limits>
#include <memory>

#include "archive_file.h"
#include "console.h"
#include "koe_decoder.h"
#include "path_text.h"
#include "texts.h"
#include "wav_file.h"

namespace voxsplit {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// RIFF sizes are 32-bit: the data chunk never grows past this.
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - 64;

void Progress(const std::string& archive, uint64_t index) {
  kit::Out(archive + ":" + std::to_string(index) + "\n");
}

// Blocks decoded and written at a time.
constexpr std::size_t kRunBlocks = 64;

// Opens the archive for each clip, as a clip may be asked for at any time.
class ClipReader {
 public:
  // Starts a clip; false when it yields nothing (a damaged clip is reported).
  bool Start(const std::string& archive, uint64_t index) {
    std::unique_ptr<ArchiveSource> source = OpenArchive(archive);
    if (!source) return false;
    const ClipStatus status = decoder_.Start(*source, index);
    if (status == ClipStatus::kDamaged) {
      kit::Err(archive + ":" + std::to_string(index) + text::kDamaged);
    }
    return status == ClipStatus::kOk;
  }
  ClipDecoder& clip() { return decoder_; }

  // Writes the started clip to wav a run of blocks at a time.
  bool WriteTo(WavFile& wav) {
    while (decoder_.Next(kRunBlocks)) {
      if (!wav.Write(decoder_.data(), decoder_.bytes())) return false;
    }
    return true;
  }

 private:
  ClipDecoder decoder_;
};

int ExtractAll(const std::string& archive) {
  ClipReader reader;
  int written = 0;
  for (uint64_t index = 0;; ++index) {
    Progress(archive, index);
    if (!reader.Start(archive, index)) break;
    if (reader.clip().clip_bytes() == 0) continue;
    char name[32];
    std::snprintf(name, sizeof name, "%05llu.wav", static_cast<unsigned long long>(index));
    WavFile wav;
    if (!wav.Create(name)) {
      kit::Err(std::string(name) + text::kCannotOpen);
      break;
    }
    if (!reader.WriteTo(wav) || !wav.Close()) {
      kit::Err(text::kWriteFailed);
      break;
    }
    ++written;
  }
  return written > 0 ? 0 : 1;
}

class Joiner {
 public:
  explicit Joiner(const std::string& output) {
    const std::string name = WavNameFor(output);
    created_ = wav_.Create(name);
    if (!created_) kit::Err(name + text::kCannotOpen);
  }

  // Appends the clip if it decodes; false after a short write.
  bool Append(const std::string& archive, uint64_t index, bool& decoded) {
    Progress(archive, index);
    decoded = reader_.Start(archive, index);
    if (!decoded) return true;
    const uint64_t bytes = reader_.clip().clip_bytes();
    if (bytes > kMaxDataBytes - data_bytes_ || !reader_.WriteTo(wav_)) {
      kit::Err(text::kWriteFailed);
      failed_ = true;
      return false;
    }
    data_bytes_ += bytes;
    ++written_;
    return true;
  }

  // A file with a failed write is not kept: it would look complete.
  int Finish() {
    if (wav_.Close()) return written_ > 0 ? 0 : 1;
    if (created_ && !failed_) kit::Err(text::kWriteFailed);
    return 1;
  }

 private:
  WavFile wav_;
  bool created_ = false;
  bool failed_ = false;
  ClipReader reader_;
  uint64_t data_bytes_ = 0;
  int written_ = 0;
};

int Join(const std::vector<std::string>& args) {
  Joiner joiner(args[0]);
  for (std::size_t a = 1; a < args.size(); ++a) {
    const ArchiveArg arg = ParseArchiveArg(args[a]);
    bool decoded = false;
    if (arg.all) {
      for (uint64_t index = 0;; ++index) {
        if (!joiner.Append(arg.archive, index, decoded) || !decoded) break;
      }
    } else {
      for (const uint64_t index : arg.indexes) {
        if (!joiner.Append(arg.archive, index, decoded)) break;
      }
    }
  }
  return joiner.Finish();
}

}  // namespace

std::string WavNameFor(const std::string& output) { return kit::ReplaceExtension(output, ".wav"); }

ArchiveArg ParseArchiveArg(const std::string& arg) {
  ArchiveArg result;
  const std::size_t comma = arg.find(',');
  if (comma == std::string::npos) {
    result.archive = arg;
    return result;
  }
  result.archive = arg.substr(0, comma);
  result.all = false;
  std::size_t i = comma + 1;
  while (i < arg.size() && IsDigit(arg[i])) {
    uint64_t index = 0;
    for (; i < arg.size() && IsDigit(arg[i]); ++i) {
      const auto digit = static_cast<uint64_t>(arg[i] - '0');
      const uint64_t max = std::numeric_limits<uint64_t>::max();
      index = index > (max - digit) / 10 ? max : index * 10 + digit;
    }
    result.indexes.push_back(index);
    if (i < arg.size() && arg[i] == ',') ++i;
  }
  return result;
}

int RunVoxsplit(const std::vector<std::string>& args) {
  kit::Err(text::kBanner);
  if (args.empty()) {
    kit::Err(text::kUsage);
    return 1;
  }
  if (args.size() == 1) return ExtractAll(args[0]);
  return Join(args);
}

}  // namespace voxsplit
