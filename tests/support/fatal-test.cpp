// The fatal-error exit: its line, its exit code, the callbacks it runs, and a nested
// call that exits without a second line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include "kw-text/support/aux-util.h"

namespace {

using ::testing::HasSubstr;

// The abort line goes to standard output; the death test only sees standard error.
void StdoutToStderr() { dup2(2, 1); }

void RestoreScreen() { std::fputs("[restore]", stderr); }

BOOL DestroyQueue()
{
    std::fputs("[queue]", stderr);
    return TRUE;
}

BOOL DestroyQueueThatFailsAgain()
{
    std::fputs("[queue]", stderr);
    WinFatalError("device", 7, "second failure");
}

TEST(WinFatalError, PrintsTheAbortLineAndExitsWith255)
{
    EXPECT_EXIT(
        {
            StdoutToStderr();
            AuxSetFatalCallbacks(nullptr, nullptr);
            WinFatalError("orx", 42, "Cannot start");
        },
        ::testing::ExitedWithCode(255), "^\r\nABORT AT orx\\(42\\) Cannot start\a\r\n$");
}

TEST(WinFatalError, RestoresTheScreenBeforeTheLineAndDestroysTheQueueAfter)
{
    EXPECT_EXIT(
        {
            StdoutToStderr();
            setvbuf(stderr, nullptr, _IONBF, 0);
            AuxSetFatalCallbacks(RestoreScreen, DestroyQueue);
            WinFatalError("win-msgq", 65535, "bad handle");
        },
        ::testing::ExitedWithCode(255), "^\\[restore\\]\r\nABORT AT win-msgq\\(65535\\) bad handle\a\r\n\\[queue\\]$");
}

TEST(WinFatalError, NestedCallExitsWithoutPrintingTwice)
{
    EXPECT_EXIT(
        {
            StdoutToStderr();
            AuxSetFatalCallbacks(nullptr, DestroyQueueThatFailsAgain);
            WinFatalError("first", 1, "first failure");
        },
        ::testing::ExitedWithCode(255),
        ::testing::AllOf(HasSubstr("ABORT AT first(1) first failure"), HasSubstr("[queue]"),
                         ::testing::Not(HasSubstr("second failure"))));
}

}  // namespace
