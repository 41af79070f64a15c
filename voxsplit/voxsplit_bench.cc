// Decode throughput on a large generated archive.
//   voxsplit_bench ARCHIVE [CLIPS]   writes ARCHIVE (CLIPS clips of 30 s), then decodes it
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "archive_file.h"
#include "koe_decoder.h"
#include "koe_encoder.h"

namespace {

// Speech-like clip: voiced bursts of a few harmonics with noise, and pauses.
std::vector<int16_t> MakeClip(std::mt19937& rng, std::size_t samples) {
  // Uses the 22050 Hz rate that is also passed to the encoder.
  std::vector<int16_t> clip(samples);
  std::normal_distribution<double> noise(0.0, 300.0);
  double pitch = 120;
  for (std::size_t i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) / 22050.0;
    // Every 4410 samples (0.2 s) a new pitch between 90 and 249 Hz is drawn.
    if (i % 4410 == 0) pitch = 90 + static_cast<double>(rng() % 160);
    // The negative half of this slow sine is clamped to 0, which gives the pauses between voiced
    // stretches.
    const double envelope = std::max(0.0, std::sin(t * 2.7)) * 0.9;
    double v = 0;
    // Five harmonics with amplitude 6000 / h.
    for (int h = 1; h <= 5; ++h) v += std::sin(2 * 3.141592653589793 * pitch * h * t) * 6000.0 / h;
    v = (v + noise(rng)) * envelope;
    // Clamped before the cast so sums beyond 16 bits saturate rather than wrap.
    clip[i] = static_cast<int16_t>(std::max(-32768.0, std::min(32767.0, v)));
  }
  return clip;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: voxsplit_bench ARCHIVE [CLIPS]\n");
    return 1;
  }
  const std::string path = argv[1];
  // 40 clips by default.
  const std::size_t clips = argc > 2 ? std::stoul(argv[2]) : 40;
  std::mt19937 rng(1);
  std::vector<std::vector<int16_t>> data;
  // 30 s at 22050 Hz is 661500 samples per clip.
  for (std::size_t c = 0; c < clips; ++c) data.push_back(MakeClip(rng, 22050 * 30));
  std::string archive, error;
  if (!koepack::EncodeArchive(data, 22050, koepack::Coding::kBest, archive, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Source samples are freed before timing starts; only the encoded archive is kept.
  data.clear();
  std::ofstream(path, std::ios::binary).write(archive.data(), static_cast<std::streamsize>(archive.size()));

  voxsplit::ClipDecoder decoder;
  uint64_t samples = 0;
  // Timing covers only opening and decoding, not encoding or writing the archive.
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t c = 0; c < clips; ++c) {
    auto source = voxsplit::OpenArchive(path);  // one open per clip, as the program does
    if (!source || decoder.Decode(*source, c) != voxsplit::ClipStatus::kOk) {
      std::fprintf(stderr, "clip %zu did not decode\n", c);
      return 1;
    }
    samples += decoder.samples();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("archive: %zu clips, %.1f MB, %llu samples\n", clips, static_cast<double>(archive.size()) / 1e6,
              static_cast<unsigned long long>(samples));
  // Output bytes are samples * 4 because the decoder stores each sample twice.
  std::printf("decode: %.3f s, %.1f M samples/s, %.1f MB of WAV data/s\n", seconds, static_cast<double>(samples) / seconds / 1e6,
              static_cast<double>(samples) * 4 / seconds / 1e6);
  return 0;
}
