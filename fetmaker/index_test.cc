/*
 * Tests the index writer on real temporary trees. TempTree makes and removes a randomly named
 * folder and writes files with set UTC times; Stamp formats a time as EntryLine does, and
 * InListingOrder puts expected lines in the order the platform lists a folder, so the expectations
 * hold whatever the file system's enumeration order. The tests cover the whole output in both
 * formats, EntryLine's fields, a file of more than 4 GB, and a folder path that does not exist.
 */
#include "index.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace fetmaker {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// Builds a file time from a UTC calendar minute through system_clock, since file_clock has its own
// epoch.
fs::file_time_type Utc(int y, unsigned m, unsigned d, int h, int min) {
  return file_clock::from_sys(time_point_cast<system_clock::duration>(sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min}));
}

// "%04d%02d%02d%02d%02d" of a file time, in UTC.
std::string Stamp(fs::file_time_type t) {
  const auto sys = file_clock::to_sys(t);
  const auto days = floor<std::chrono::days>(sys);
  const year_month_day ymd{days};
  // Seconds are dropped by flooring to minutes, as the index keeps only minutes.
  const hh_mm_ss hms{floor<minutes>(sys - days)};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02u%02u%02d%02d", int(ymd.year()), unsigned(ymd.month()),
                unsigned(ymd.day()), int(hms.hours().count()), int(hms.minutes().count()));
  return buf;
}

// Reads the whole file as bytes, so "\r\n" endings are compared as written.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class TempTree : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("fetmaker_test_" + std::to_string(rd()));
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // The stream closes at the end of its statement, before the time is set, so the write does not
  // move the time afterwards.
  void File(const fs::path& rel, const std::string& content, fs::file_time_type when) {
    std::ofstream(root_ / rel, std::ios::binary) << content;
    fs::last_write_time(root_ / rel, when);
  }

  fs::path root_;
};

// Lines of the entries of `folder` in the order the system lists them, so the
// expectation follows the platform's enumeration order.
std::vector<std::string> InListingOrder(const fs::path& folder,
                                        const std::map<std::string, std::vector<std::string>>& lines_by_name) {
  std::vector<std::string> out;
  // Each name's lines are added as one block, so a folder's own line stays right before its
  // contents.
  for (const auto& e : fs::directory_iterator(folder)) {
    auto it = lines_by_name.find(e.path().filename().string());
    if (it != lines_by_name.end()) out.insert(out.end(), it->second.begin(), it->second.end());
  }
  return out;
}

TEST_F(TempTree, WholeIndexInBothFormats) {
  const auto t1 = Utc(2002, 3, 4, 5, 6);
  const auto t2 = Utc(2019, 12, 31, 23, 59);
  fs::create_directories(root_ / "sub");
  File("a.txt", std::string(2048, 'a'), t1);
  File("sub/b.dat", std::string(1023, 'b'), t2);
  // install.txt is only skipped at the top level, so this one must be listed.
  File("sub/install.txt", "sub install", t2);  // listed below the top
  File("sub/empty", "", t1);
  // Each of these top-level names must be left out of both indexes.
  for (const char* skipped : {"install.txt", "LastUpdate", "indextmp.fet", "index.fet", "index_v2.fet"})
    File(skipped, "x", t1);

  // 1023 bytes rounds down to 0 KB, as does the empty file.
  const std::map<std::string, std::vector<std::string>> sub1 = {
      {"b.dat", {"201912312359f00000|+b.dat"}},
      {"install.txt", {"201912312359f00000|+install.txt"}},
      {"empty", {"200203040506f00000|+empty"}}};
  const std::map<std::string, std::vector<std::string>> sub2 = {
      {"b.dat", {"201912312359f00000|+b.dat,1023,0556f7ed0e2018787f7f263d48fa33ac"}},
      {"install.txt", {"201912312359f00000|+install.txt,11,bc4a023a2e1544e25d13506ef8a9f735"}},
      {"empty", {"200203040506f00000|+empty,0,d41d8cd98f00b204e9800998ecf8427e"}}};

  for (Format format : {Format::k1, Format::k2}) {
    const auto& sub = format == Format::k1 ? sub1 : sub2;
    // The folder's time is read back rather than set, because creating files inside it changes it;
    // a folder's size field is always 00000.
    std::vector<std::string> sub_lines = {Stamp(fs::last_write_time(root_ / "sub")) + "d00000+sub"};
    for (auto& l : InListingOrder(root_ / "sub", sub)) sub_lines.push_back(l);
    const std::map<std::string, std::vector<std::string>> top = {
        {"a.txt",
         {format == Format::k1 ? "200203040506f00002+a.txt"
                               : "200203040506f00002+a.txt,2048,b7ea2d21ad2ef3e28085d30247603e0b"}},
        {"sub", sub_lines}};
    std::string expected = "#NextUpdate \r\n";
    expected += format == Format::k1 ? "#FieldInfo date 12 attr 1 size 5\r\n"
                                     : "#FieldInfo date 12 attr 1 size 5 depth,filename,filesize,md5\r\n";
    for (const auto& l : InListingOrder(root_, top)) expected += l + "\r\n";

    // Twice: the index of the first run is not listed by the second.
    for (int run = 0; run < 2; ++run) {
      std::string path;
      // WriteIndex must report the path of the index it wrote.
      ASSERT_EQ(WriteIndex(root_.string(), format, &path), WriteResult::kDone);
      EXPECT_EQ(fs::path(path), root_ / IndexFileName(format));
      EXPECT_EQ(Slurp(path), expected) << "format " << (format == Format::k1 ? 1 : 2) << " run " << run;
    }
  }
}

TEST(EntryLine, Fields) {
  struct Case {
    bool folder;
    std::uint64_t size;
    int depth;
    const char* expected;
  };
  // Sizes around the KB boundaries and the five-digit width, with depth shown as bars.
  const Case cases[] = {
      {false, 0, 0, "200203040506f00000+n"},
      {false, 1023, 0, "200203040506f00000+n"},
      {false, 1024, 1, "200203040506f00001|+n"},
      {false, 99999ull * 1024 + 1023, 0, "200203040506f99999+n"},
      {false, 100000ull * 1024, 3, "200203040506f100000|||+n"},
      {false, 5ull << 30, 0, "200203040506f5242880+n"},  // past 4 GB: the true size
      {true, 0, 2, "200203040506d00000||+n"},
  };
  for (const Case& c : cases) {
    Entry e;
    e.name = "n";
    e.is_folder = c.folder;
    e.size = c.size;
    e.year = 2002, e.month = 3, e.day = 4, e.hour = 5, e.minute = 6;
    EXPECT_EQ(EntryLine(e, c.depth, "n"), c.expected) << c.size;
  }
}

TEST_F(TempTree, FileOf4GBOrMoreKeepsItsTrueSizeAndByteCount) {
  const auto when = Utc(2020, 2, 29, 12, 0);
  {
    // The scope closes the stream before the file is resized.
    std::ofstream(root_ / "big.bin", std::ios::binary);
  }
  // 4 GiB + 1024 bytes is 4294968320 bytes, or 4194305 KB; both must appear in full, without
  // 32-bit wraparound.
  fs::resize_file(root_ / "big.bin", (4ull << 30) + 1024);  // sparse on most file systems
  fs::last_write_time(root_ / "big.bin", when);

  ASSERT_EQ(WriteIndex(root_.string(), Format::k1), WriteResult::kDone);
  EXPECT_EQ(Slurp(root_ / "index.fet"),
            "#NextUpdate \r\n#FieldInfo date 12 attr 1 size 5\r\n202002291200f4194305+big.bin\r\n");

  ASSERT_EQ(WriteIndex(root_.string(), Format::k2), WriteResult::kDone);
  EXPECT_EQ(Slurp(root_ / "index_v2.fet"),
            "#NextUpdate \r\n#FieldInfo date 12 attr 1 size 5 depth,filename,filesize,md5\r\n"
            "202002291200f4194305+big.bin,4294968320,f558a0a8d92230b37296f06e1e0800c1\r\n");
}

TEST(WriteIndex, MissingFolderCannotBeCreated) {
  // Two levels that do not exist: creation must fail and no folder may be made.
  const fs::path missing = fs::temp_directory_path() / "fetmaker_no_such_folder" / "deeper";
  EXPECT_EQ(WriteIndex(missing.string(), Format::k1), WriteResult::kCannotCreate);
  EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
}  // namespace fetmaker
