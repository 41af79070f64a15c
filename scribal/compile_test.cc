/*
 * Drives CompileSource through an in-memory reader: checks the unit's layout, that each include is
 * queued with the lines of the directives that led to it, the ".dde" fallback, and that a
 * self-include raises a cycle while a missing include raises the reader's error only when its turn
 * comes.
 */
#include "compile.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "errors.h"
#include "path.h"

namespace scribal {
namespace {

// Sources held in memory, as an editor holds unsaved text.
struct Memory {
  std::map<std::string, std::string> files;
  // Looks names up in the order ReadSourceFile opens them: as given, then with ".dde".
  SourceText operator()(const std::string& path) const {
    for (const std::string& name : {path, path + ".dde"}) {
      const auto it = files.find(name);
      if (it != files.end()) return {name, it->second, {}};
    }
    // 302 with a system error number of 2.
    throw TVask::TFileErrorNumber(path, 302, 2);
  }
};

TEST(CompileSource, ReadsThroughTheGivenReaderAndRecordsTheDirectiveLines) {
  const std::string root = JoinInclude("", "main.dde");
  const std::string lib = JoinInclude(root, "lib.dde");
  const std::string deep = JoinInclude(lib, "deep");
  // "deep" has no entry of its own and is found as "deep.dde"; #import is queued as an include.
  Memory memory{{{root, "x\r\n#include \"lib.dde\"\r\n"}, {lib, "\r\n\r\n#import \"deep\"\r\n"}, {deep + ".dde", "y"}}};
  SourceQueue queue{{root, {}}};

  // The unit is the name, a NUL, the text and a NUL.
  EXPECT_EQ(CompileSource(queue, {}, memory), root + std::string(1, '\0') + "x\r\n#include \"lib.dde\"\r\n" + '\0');
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue.front().path, lib);
  ASSERT_EQ(queue.front().includers().size(), 1u);
  EXPECT_EQ(queue.front().includers()[0].line, 2);

  CompileSource(queue, {}, memory);
  ASSERT_EQ(queue.size(), 1u);
  ASSERT_EQ(queue.front().includers().size(), 2u);
  EXPECT_EQ(queue.front().includers()[0].name, root);
  EXPECT_EQ(queue.front().includers()[0].line, 2);
  EXPECT_EQ(queue.front().includers()[1].name, lib);
  EXPECT_EQ(queue.front().includers()[1].line, 3);

  EXPECT_EQ(CompileSource(queue, {}, memory), deep + ".dde" + '\0' + "y" + '\0');
  EXPECT_TRUE(queue.empty());
}

TEST(CompileSource, ReaderErrorsAndCyclesRaise) {
  const std::string root = JoinInclude("", "main.dde");
  Memory memory{{{root, "#include \"missing.dde\"\r\n#include \"main.dde\"\r\n"}}};
  SourceQueue queue{{root, {}}};
  try {
    CompileSource(queue, {}, memory);
    FAIL() << "no cycle raised";
  } catch (const TVask::TErrorIncludeCycle& e) {
    EXPECT_EQ(e.Line(), 2);
  }
  // The missing include is queued by hand under a node for main, so the reader's error surfaces.
  SourceQueue missing{{JoinInclude("", "missing.dde"), std::make_shared<SourceNode>(root, FileId{}, nullptr, 0), 1}};
  EXPECT_THROW(CompileSource(missing, {}, memory), TVask::TFileErrorNumber);
}

}  // namespace
}  // namespace scribal
