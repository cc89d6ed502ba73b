// What the document window tests share: a work area on an 80 x 25 in-memory screen with
// the frame, menu and control classes and the built resource file, and a scratch
// folder for the files the windows open.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "desk/desk.h"
#include "kw-text/controls/controls.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/kw-text.h"
#include "tests/res/built-resources.h"

// Builds a fresh windowing environment around each test and takes it down again. SetUp goes from
// the screen device through the message queue and window classes to the work area, then makes the
// folder. TearDown starts with the work area and ends with the screen and folder. Derived fixtures
// call both.
inline constexpr ScreenSize kSize{80, 25};

inline MRESULT WorkAreaProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class DocumentWindowTest : public ::testing::Test {
protected:
    // A failed ASSERT returns from this function only, so an overriding SetUp must check
    // HasFatalFailure() before it goes on.
    void SetUp() override
    {
        DeskSetResFile(BuiltResourceFile());
        ASSERT_NE(*DeskResFile(), 0) << "ORX_BINARY is not set (run the tests through ctest)";
        VioSetDevice(&display_);
        ASSERT_TRUE(VioOpen());
        ASSERT_TRUE(WinCreateMsgQueue(nullptr, 32));
        WinProvideFrameClasses();
        WinProvideMenuClass();
        WinProvideControlClasses();
        ASSERT_TRUE(WinInitialize(0x08));
        ASSERT_TRUE(WinRegisterClass("WorkArea", WorkAreaProc, 0, 0));
        DeskSetWorkArea(WinCreateWindow(nullptr, "WorkArea", nullptr, WS_VISIBLE, 0, 0, kSize.cx, kSize.cy, nullptr,
                                        HWND_TOP, 0, nullptr));
        ASSERT_TRUE(DeskWorkArea());
        // mkdtemp overwrites the X characters in place, so this has to be a writable array.
        char szTemplate[] = "/tmp/orx-document-XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        szDir_ = szTemplate;
    }
    void TearDown() override
    {
        WinDestroyWindow(DeskWorkArea());
        DeskSetWorkArea(nullptr);
        DeskSetActiveDoc(nullptr, 0);
        WinDestroyMsgQueue();
        WinTerminate(0x08);
        VioClose();
        VioSetDevice(nullptr);
        // GoogleTest runs TearDown even after SetUp failed, and the name is still empty if it
        // stopped before mkdtemp.
        if (!szDir_.empty())
            std::system(("rm -rf '" + szDir_ + "'").c_str());
    }

    std::string Path(const char *pszName) const { return szDir_ + "/" + pszName; }

    HeadlessDisplay display_{kSize};
    std::string szDir_;
};
