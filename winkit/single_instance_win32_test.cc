// SingleInstance: the named mutex tells a second copy that the first runs.
#include "single_instance_win32.h"

#include <gtest/gtest.h>

namespace winkit {
namespace {

TEST(SingleInstance, SecondCopySeesTheFirst) {
  const char* name = "WinkitTestSingleInstance";
  {
    SingleInstance first(name);
    EXPECT_FALSE(first.another_running());
    HANDLE seen = OpenMutexA(SYNCHRONIZE, FALSE, name);
    EXPECT_NE(seen, nullptr);  // visible to other programs under its name
    if (seen != nullptr) CloseHandle(seen);
    SingleInstance second(name);
    EXPECT_TRUE(second.another_running());
  }
  // Both gone: the next one is the first again.
  SingleInstance third(name);
  EXPECT_FALSE(third.another_running());
}

TEST(SingleInstance, NamesAreIndependent) {
  SingleInstance a("WinkitTestSingleInstanceA");
  SingleInstance b("WinkitTestSingleInstanceB");
  EXPECT_FALSE(a.another_running());
  EXPECT_FALSE(b.another_running());
}

}  // namespace
}  // namespace winkit
