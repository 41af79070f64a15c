#include <windows.h>

#include <gtest/gtest.h>

// The kit's Wine prefix must give the process the Japanese ANSI code page.
TEST(Win32Environment, AnsiCodePageIs932) { EXPECT_EQ(GetACP(), 932u); }
