// The file open dialog on an 80 x 25 headless screen, loaded from the built resource
// file over a scratch directory, with keys played through the message loop.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/track-fixture.h"
#include "kw-text/controls/controls.h"
#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/dialogs/filedlg.h"
#include "res/built-resources.h"
#include "support/filedlg-fixture.h"

// SetUp prepares the screen and the dialog's state, and Open then creates the dialog, so a test
// can change the state or add files in between. Open does not destroy an earlier dialog; a test
// that opens twice destroys the first itself.
class FileDialogTest : public ToolkitTest {
protected:
    static constexpr ScreenSize kScreen{80, 25};

    HWND hwndDlg = nullptr;
    ScratchDir dir;

    void ProvideClasses() override
    {
        WinProvideFrameClasses();
        WinProvideMenuClass();
        WinProvideControlClasses();
    }

    void SetUp() override
    {
        display.SetSize(kScreen);
        ToolkitTest::SetUp();
        WinSetWindowPos(hwndDesktop, nullptr, 0, 0, kScreen.cx, kScreen.cy, SWP_SIZE);
        // This state is shared and outlives a dialog, so it is cleared here to keep one test's
        // directory or mask out of the next.
        FileDlgState() = FILEDLGSTATE{};
        FileDlgState().szDirectory = dir.Dir();
    }

    // The dialog as WinDlgBox would run it, but left to the test's own loop.
    void Open(const char *pszTitle = nullptr)
    {
        const std::string szResFile = BuiltResourceFile();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_FALSE(szResFile.empty()) << "ORX_BINARY is not set: run the tests through ctest";
        FILEDLGINFO fdi{sizeof(FILEDLGINFO), 0x27, pszTitle};
        hwndDlg = WinLoadDlg(hwndDesktop, hwndDesktop, FileDlgProc, szResFile.c_str(), IDD_FILEDLG, &fdi);
        ASSERT_TRUE(hwndDlg);
        WinShowWindow(hwndDlg, TRUE);
        Idle();
    }

    // Characters typed into the focus window.
    static void Type(const std::string &str)
    {
        // The focus is asked for each character, since handling one may move it. The cast to
        // uint8_t keeps bytes from 0x80 up from being sign-extended in the message parameter.
        for (char ch : str)
            WinSendMsg(WinQueryFocus(), WM_CHAR, CharMsgMp1(KC_CHAR, 1, 0), CharMsgMp2(uint8_t(ch), 0));
    }

    // The name field replaced by str, then Enter.
    void Enter(const std::string &str)
    {
        WinSetFocus(WinWindowFromID(hwndDlg, DID_FILEDLG_NAME));
        WinSetDlgItemText(hwndDlg, DID_FILEDLG_NAME, "");
        Type(str);
        Play({Key(VK_ENTER)});
    }

    std::string ItemText(uint16_t id) const
    {
        // A null text pointer is turned into an empty string, which std::string could not be built
        // from directly.
        const char *psz = WinQueryDlgItemTextPtr(hwndDlg, id);
        return psz ? psz : "";
    }

    std::vector<std::string> ListItems(uint16_t id) const
    {
        std::vector<std::string> a;
        // The count needs more than a signed 16-bit number: one test lists 40000 files.
        const auto c = int32_t(WinSendDlgItemMsg(hwndDlg, id, LM_QUERYITEMCOUNT, 0, 0));
        for (int32_t i = 0; i < c; ++i)
            a.push_back(
                reinterpret_cast<const char *>(WinSendDlgItemMsg(hwndDlg, id, LM_QUERYITEMTEXT, MPFROMITEM(i), 0)));
        return a;
    }

    void SelectItem(uint16_t id, const std::string &str)
    {
        const std::vector<std::string> a = ListItems(id);
        // Matches the whole text exactly and takes the first of equal items. The distance from the
        // start is the list's item index.
        const auto it = std::find(a.begin(), a.end(), str);
        ASSERT_NE(it, a.end()) << str;
        WinSendDlgItemMsg(hwndDlg, id, LM_SELECTITEM, MPFROMITEM(it - a.begin()), TRUE);
        Idle();
    }

    // A dismissed dialog is hidden, not destroyed, so its handle stays usable and Result() can
    // still be read from it.
    bool Dismissed() const { return !(WinQueryWindowULong(hwndDlg, QWL_STYLE) & WS_VISIBLE); }
    uint16_t Result() const { return WinQueryWindowUShort(hwndDlg, QWS_DLGRESULT); }

    bool ScreenHas(const std::string &str) const
    {
        // Searches each row by itself, so text broken over two rows is not found. The height is
        // taken from the display because tests resize it.
        for (int y = 0; y < display.ShownSize().cy; ++y)
            if (Row(y).find(str) != std::string::npos)
                return true;
        return false;
    }
};
