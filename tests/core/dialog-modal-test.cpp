// Modal dialogs: WinDlgBox from a resource file with the keys the user types, the
// system-modal window handed back, dismissal and running a dialog again, WM_QUIT, and
// templates that cannot become a dialog.
#include <algorithm>

#include "tests/core/dialog-fixture.h"

namespace {

// Runs modal loops on scripted keys and checks the result, the window left behind and what the
// dialog procedure logged. SetUp writes a resource file with a usable dialog 500 and a damaged
// 501, which the tests load by id. Input has to be queued before a loop starts, because the call
// returns only when the dialog has ended.
constexpr uint16_t kEntryId = 10;

// A frame with an entry field, a default OK button and Cancel.
Bytes OkCancelTemplate(uint32_t flDialogStyle = 0)
{
    // The item order is also the Tab order: entry field, OK, Cancel. With the default style of 0
    // the frame starts hidden, so a caller that runs it with WinProcessDlg shows it first or
    // passes WS_VISIBLE.
    return DlgTemplate({
        {"#FWIN", " Ask ", flDialogStyle, 10, 5, 30, 8, 500, 3, DlgFrameData(kDlgFrameFlags)},
        {"#EFLD", "12", WS_VISIBLE | WS_TABSTOP | WS_GROUP, 2, 2, 20, 1, kEntryId},
        {"#BTTN", "OK", kPush | WS_GROUP | BS_DEFAULT, 2, 5, 8, 1, DID_OK},
        {"#BTTN", "Cancel", kPush, 12, 5, 10, 1, DID_CANCEL},
    });
}

class DialogModalTest : public DialogTest {
protected:
    ScratchDir dir;
    std::string szResFile;

    void SetUp() override
    {
        DialogTest::SetUp();
        // The bytes of 501 give a total size of 1, less than the four bytes stored, and no item
        // follows.
        szResFile = dir.Write(
            "dlg.res", Concat({Record(RT_DIALOG, 500, OkCancelTemplate()), Record(RT_DIALOG, 501, Bytes{1, 0, 0, 0})}));
    }

    uint16_t RunDlgBox(std::initializer_list<UserStep> steps, uint16_t idDlg = 500)
    {
        // Steps are appended, so keys left over from an earlier run would be played first.
        input.script.insert(input.script.end(), steps);
        return WinDlgBox(hwndDesktop, hwndDesktop, DlgProc, szResFile.c_str(), idDlg, nullptr);
    }
};

TEST_F(DialogModalTest, DlgBoxReturnsTheButtonTheKeysChose)
{
    struct Case {
        const char *pszWhat;
        std::initializer_list<UserStep> steps;
        uint16_t usResult;
    };
    // Focus starts in the entry field, so one Tab reaches OK and two reach Cancel. Enter then
    // presses the focused button, not the one the template marked as default.
    const Case aCases[] = {
        {"Enter in the entry field: the default button", {Key(VK_ENTER)}, DID_OK},
        {"Escape: the cancel button", {Key(VK_ESC)}, DID_CANCEL},
        {"Tab twice to Cancel, which becomes the default", {Key(VK_TAB), Key(VK_TAB), Key(VK_ENTER)}, DID_CANCEL},
        {"Space on OK", {Key(VK_TAB), Key(VK_SPACE)}, DID_OK},
    };
    for (const Case &c : aCases) {
        log.clear();
        EXPECT_EQ(RunDlgBox(c.steps), c.usResult) << c.pszWhat;
        EXPECT_EQ(log.front(), "initdlg") << c.pszWhat;
        // A leftover key would mean that the dialog ended early, and it would spill into the next
        // case.
        EXPECT_TRUE(input.script.empty()) << c.pszWhat;
        EXPECT_EQ(WinQuerySysModalWindow(), nullptr) << c.pszWhat;
        EXPECT_EQ(WinQueryWindow(hwndDesktop, QW_TOP), nullptr) << c.pszWhat << ": the dialog is destroyed";
    }
}

bool IsVisible(HWND hwnd) { return (WinQueryWindowULong(hwnd, QWL_STYLE) & WS_VISIBLE) != 0; }

// While the loop runs, the dialog is shown, system-modal and has its first tab stop
// focused; the loop hands every message to the filter with MSGF_DIALOGBOX first.
MRESULT ReportingDlgProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    // The state is recorded before the default procedure runs, since that dismisses the dialog and
    // hides it.
    if (msg == WM_COMMAND)
        DialogTest::pCurrent->log.push_back("focus " + std::to_string(WinQueryWindowUShort(WinQueryFocus(), QWS_ID)) +
                                            (IsVisible(hwnd) ? " shown" : " hidden") +
                                            (WinQuerySysModalWindow() == hwnd ? " sysmodal" : ""));
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

int cKeysToSwallow = 0;
// The hook is a plain function, so its state is global; the fixture does not reset it, and a test
// must do so before setting the hook.
std::vector<uint16_t> ausFilterCodes;
BOOL SwallowingFilter(QMSG *pqmsg, uint16_t usCode)
{
    ausFilterCodes.push_back(usCode);
    // Only keys use up the count. Starting from 1, the first key is claimed (1 > 0) and the second
    // passes (0 > 0 is false).
    return pqmsg->msg == WM_CHAR && cKeysToSwallow-- > 0;
}

TEST_F(DialogModalTest, TheLoopRunsShownSystemModalAndAsksTheFilterFirst)
{
    cKeysToSwallow = 1;
    ausFilterCodes.clear();
    ASSERT_TRUE(WinSetHook(HookProc(SwallowingFilter), HK_MSGFILTER));
    input.script.insert(input.script.end(), {Key(VK_ESC), Key(VK_ESC)});
    const uint16_t usResult = WinDlgBox(hwndDesktop, hwndDesktop, ReportingDlgProc, szResFile.c_str(), 500, nullptr);
    // Released before the checks, so that a failed assertion cannot leave the hook set for later
    // tests.
    WinReleaseHook(HookProc(SwallowingFilter), HK_MSGFILTER);
    EXPECT_EQ(usResult, DID_CANCEL);
    EXPECT_EQ(log, (std::vector<std::string>{"focus 10 shown sysmodal"})) << "one Escape was claimed by the filter";
    // Without this, the comparison below would also hold for a filter that was never called, as 0
    // equals 0.
    ASSERT_FALSE(ausFilterCodes.empty());
    EXPECT_EQ(std::count(ausFilterCodes.begin(), ausFilterCodes.end(), MSGF_DIALOGBOX),
              static_cast<long>(ausFilterCodes.size()));
}

TEST_F(DialogModalTest, MissingOrDamagedTemplatesGiveDidError)
{
    // No keys are queued because no loop should start; the empty log below shows that WM_INITDLG
    // was not sent either.
    EXPECT_EQ(RunDlgBox({}, 999), DID_ERROR);
    EXPECT_EQ(RunDlgBox({}, 501), DID_ERROR);
    EXPECT_EQ(WinLoadDlg(hwndDesktop, nullptr, DlgProc, szResFile.c_str(), 999, nullptr), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(DialogModalTest, ADismissedDialogRunsAgainAndWmQuitKeepsTheLastResult)
{
    // The address of dir serves only as a recognizable pointer, to be found again in WM_INITDLG's
    // mp2.
    HWND hwndDlg = WinLoadDlg(hwndDesktop, hwndDesktop, DlgProc, szResFile.c_str(), 500, &dir);
    ASSERT_TRUE(hwndDlg);
    EXPECT_EQ(pInitParams, &dir);
    EXPECT_FALSE(IsVisible(hwndDlg)) << "created hidden: its style does not say visible";
    WinShowWindow(hwndDlg, TRUE);

    input.script.push_back(Key(VK_ESC));
    EXPECT_EQ(WinProcessDlg(hwndDlg), DID_CANCEL);
    EXPECT_TRUE(WinIsWindow(hwndDlg)) << "dismissing only hides";
    EXPECT_FALSE(IsVisible(hwndDlg));

    // The dismissed bit was cleared: the loop runs again, and WM_QUIT ends it with the
    // result stored last.
    WinShowWindow(hwndDlg, TRUE);
    WinPostMsg(nullptr, WM_QUIT, 0, 0);
    // No key was queued for this run, so DID_CANCEL can only be the result kept from the first.
    EXPECT_EQ(WinProcessDlg(hwndDlg), DID_CANCEL);
    QMSG qmsg;
    EXPECT_FALSE(WinPeekMsg(&qmsg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "WM_QUIT is used up";
    // WinProcessDlg leaves the window alive, unlike WinDlgBox, so the test destroys it itself.
    WinDestroyWindow(hwndDlg);
}

TEST_F(DialogModalTest, WmQuitBeforeAnyResultGivesZero)
{
    HWND hwndDlg = Create(OkCancelTemplate(WS_VISIBLE));
    ASSERT_TRUE(hwndDlg);
    EXPECT_TRUE(IsVisible(hwndDlg));
    WinPostMsg(nullptr, WM_QUIT, 0, 0);
    // Counterpart of the test above: this dialog was never dismissed, so there is no earlier
    // result to return.
    EXPECT_EQ(WinProcessDlg(hwndDlg), 0);
    WinDestroyWindow(hwndDlg);
}

}  // namespace
