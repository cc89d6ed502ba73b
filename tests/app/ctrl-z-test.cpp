// Ctrl+Z as the terminal types it, through the queue and the accelerator tables: a text
// window undoes with it (Ctrl+Y redoes) and the program goes on; where no window takes
// it (the bare desktop, another document) the desktop stops the program for the shell.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/orx-dtop.h"
#include "app/status.h"
#include "desk/boxes.h"
#include "desk/desk.h"
#include "kw-text/core/input/route-playback.h"
#include "kw-text/device/headless/headless-input.h"
#include "kw-text/kw-text.h"
#include "tests/app/test-document.h"
#include "tests/tools/document-fixture.h"
#include "tools/text-window.h"

namespace {

class CtrlZ : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        InpSetDevice(&input_);
        DocumentWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(RegisterTextWindow());
        ASSERT_TRUE(MainRegisterClass());
        ASSERT_TRUE(StatusRegisterClass());
        ASSERT_TRUE(DesktopRegisterClass());
        ASSERT_TRUE(TestDocumentRegisterClass());
        // The fixture's stand-in work area gives way to the desktop's own.
        WinDestroyWindow(DeskWorkArea());
        DeskSetWorkArea(nullptr);
        FRAMECDATA fcd{kFrameCDataSize, FCF_MENU | FCF_ACCELTABLE, 1, DeskResFile()};
        hwndDtop_ = WinCreateWindow(nullptr, "=Dtop", nullptr, WS_VISIBLE, 0, 0, 0, 0, nullptr, HWND_BOTTOM, 0, &fcd);
        ASSERT_TRUE(hwndDtop_);
        WinSetWindowPos(hwndDtop_, nullptr, 0, 0, kSize.cx, kSize.cy, SWP_SIZE);
        ASSERT_TRUE(DeskWorkArea());
    }
    void TearDown() override
    {
        if (hwndDtop_)
            WinDestroyWindow(hwndDtop_);
        DeskSetWorkArea(nullptr);
        DocumentWindowTest::TearDown();
        InpSetDevice(nullptr);
    }

    // The terminal's bytes, taken by the windows as the program's loop takes them.
    void Type(std::string_view svBytes)
    {
        input_.Type(svBytes);
        QMSG qmsg;
        while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
            WinDispatchMsg(&qmsg);
    }

    static std::string Text(HWND hwnd)
    {
        std::string sz(static_cast<size_t>(WinSendMsg(hwnd, MLM_QUERYTEXTLENGTH, 0, 0)) + 16, '\0');
        WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, MPFROMP(sz.data()), MPFROMLONG(uint32_t(sz.size())));
        WinSendMsg(hwnd, MLM_FORMAT, MPFROMSHORT(MLFIE_NOTRANS), 0);
        IPT ipt = 0;
        uint32_t cb = 0xFFFFFFFF;
        sz.resize(static_cast<size_t>(WinSendMsg(hwnd, MLM_EXPORT, MPFROMP(&ipt), MPFROMP(&cb))));
        WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, 0, 0);
        return sz;
    }

    HeadlessInput input_;
    HWND hwndDtop_ = nullptr;
};

constexpr std::string_view kCtrlZ = "\x1a";
constexpr std::string_view kCtrlY = "\x19";
constexpr std::string_view kKittyCtrlZ = "\x1b[122;5u\x1b[122;5:3u";  // press and release

TEST_F(CtrlZ, InAChangedTextItUndoesAndCtrlYRedoesWithoutStopping)
{
    const std::string szPath = Path("undo.txt");
    std::ofstream(szPath, std::ios::binary) << "text\n";
    ASSERT_TRUE(TextOpen(szPath.c_str()));
    const HWND hwnd = WinQueryFocus();
    ASSERT_TRUE(hwnd);
    Type("new ");
    ASSERT_EQ(Text(hwnd), "new text\n");
    ASSERT_EQ(TextQueryState(hwnd) & kTextChanged, kTextChanged);

    Type(kCtrlZ);
    EXPECT_EQ(Text(hwnd), "text\n");
    EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, 0) << "back to the text as read";
    EXPECT_EQ(input_.Stops(), 0);
    Type(kCtrlY);
    EXPECT_EQ(Text(hwnd), "new text\n");
    // Nothing left to undo: Ctrl+Z is still the text's, never a stop.
    Type(kCtrlZ);
    Type(kCtrlZ);
    EXPECT_EQ(Text(hwnd), "text\n");
    input_.Settings().fKitty = true;
    Type(kCtrlY);
    Type(kKittyCtrlZ);
    EXPECT_EQ(Text(hwnd), "text\n") << "the kitty form undoes too";
    EXPECT_EQ(input_.Stops(), 0);
    // Alt+Backspace stays a second undo key.
    input_.Settings().fKitty = false;
    Type(kCtrlY);
    Type("\x1b\x7f");
    EXPECT_EQ(Text(hwnd), "text\n");
    EXPECT_EQ(input_.Stops(), 0);
}

// With no document, or with one that has no undo, a typed Ctrl+Z stops the program once
// for each press (a release is no second stop); the other keys with Ctrl do not.
TEST_F(CtrlZ, WhereNoWindowTakesItTheDesktopStopsTheProgram)
{
    ASSERT_FALSE(DeskActiveDoc());
    Type(kCtrlZ);
    EXPECT_EQ(input_.Stops(), 1) << "the bare desktop";
    Type("\x0b\x1b\x1a");  // Ctrl+K, Alt+Ctrl+Z
    EXPECT_EQ(input_.Stops(), 1);

    ASSERT_TRUE(OpenTestDocument("other", 2, 2, 30, 10));
    ASSERT_TRUE(DeskActiveDoc());
    Type(kCtrlZ);
    EXPECT_EQ(input_.Stops(), 2) << "a document without undo";
    input_.Settings().fKitty = true;
    Type(kKittyCtrlZ);
    EXPECT_EQ(input_.Stops(), 3);
    input_.Settings().fKitty = false;

    // In a box (the start-up's Open dialog, a question) the key stops the program too,
    // and the box is still there for the key that answers it.
    ASSERT_TRUE(InpPlayScript(input_, InputScript().Bytes(kCtrlZ).Key("Enter")));
    EXPECT_EQ(MsgBox("A question", " Test ", MB_OK), MBID_OK);
    InpStopScript();
    EXPECT_EQ(input_.Stops(), 4) << "a message box";
}

}  // namespace
