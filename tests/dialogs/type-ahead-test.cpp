// Keys typed ahead of a modal window: they reach the window that is modal when they
// are taken, never the one behind it, and when a box ends the activation goes back to
// the window that is modal then.
#include <algorithm>
#include <string>
#include <vector>

#include "kw-text/dialogs/msgbox.h"
#include "tests/core/dialog-fixture.h"

namespace {

// Keys typed ahead of a box the dialog opens: a button, and a dialog procedure that
// answers its command with a message box, counting the boxes and the keys they saw.
constexpr uint16_t kAskId = 20;

class DialogTypeAheadTest : public DialogTest {
protected:
    ScratchDir dir;
    std::string szResFile;

    static inline int cBoxesOpen = 0;
    static inline int cBoxesMost = 0;

    static MRESULT AskingDlgProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
    {
        if (msg == WM_COMMAND && SHORT1FROMMP(mp1) == kAskId) {
            cBoxesMost = std::max(cBoxesMost, ++cBoxesOpen);
            WinMessageBox(WinQueryDesktopWindow(), hwnd, "Asked", " Note ", 1, MB_OK);
            --cBoxesOpen;
            return 0;
        }
        return DlgProc(hwnd, msg, mp1, mp2);
    }
};

// A key as a terminal without key releases sends it: the press, then its release.
std::vector<UserStep> PressAndRelease(uint16_t fs, uint8_t bScan, uint8_t ch, uint16_t vk = 0)
{
    return {CharStep(CharMsgMp1(fs, 1, bScan), CharMsgMp2(ch, vk)),
            CharStep(CharMsgMp1(static_cast<uint16_t>(fs | KC_KEYUP | KC_PREVDOWN), 1, bScan), CharMsgMp2(ch, vk))};
}

TEST_F(DialogTypeAheadTest, KeysTypedAheadOfABoxGoToTheBoxAndTheDialogAnswersAfterIt)
{
    szResFile =
        dir.Write("ask.res", Record(RT_DIALOG, 502,
                                    DlgTemplate({
                                        {"#FWIN", " Ask ", 0, 10, 5, 30, 8, 502, 2, DlgFrameData(kDlgFrameFlags)},
                                        {"#BTTN", "~Search", kPush | WS_GROUP, 2, 5, 10, 1, kAskId},
                                        {"#BTTN", "Cancel", kPush, 14, 5, 10, 1, DID_CANCEL},
                                    })));
    constexpr uint16_t kAltChar = KC_CHAR | KC_ALT | KC_SCANCODE;
    constexpr uint16_t kSpace = KC_CHAR | KC_VIRTUALKEY | KC_SCANCODE;
    constexpr uint16_t kVirtual = KC_VIRTUALKEY | KC_SCANCODE;
    struct Case {
        const char *pszWhat;
        std::vector<std::vector<UserStep>> keys;  // arriving in one read
    };
    const Case aCases[] = {
        {"Alt+S twice", {PressAndRelease(kAltChar, 0x1F, 's'), PressAndRelease(kAltChar, 0x1F, 's')}},
        {"Space twice on the focused button",
         {PressAndRelease(kSpace, 0x39, ' ', VK_SPACE), PressAndRelease(kSpace, 0x39, ' ', VK_SPACE)}},
        {"Alt+S, then Enter for the box",
         {PressAndRelease(kAltChar, 0x1F, 's'), PressAndRelease(kVirtual, 0x1C, '\r', VK_NEWLINE)}},
    };
    for (const Case &c : aCases) {
        cBoxesOpen = cBoxesMost = 0;
        std::vector<UserStep> burst;
        for (const std::vector<UserStep> &key : c.keys)
            burst.insert(burst.end(), key.begin(), key.end());
        input.script.push_back(Wait(10));
        input.script.push_back(Burst(static_cast<uint16_t>(burst.size())));
        input.script.insert(input.script.end(), burst.begin(), burst.end());
        // Whatever box the burst left open is answered; then Escape must reach the
        // dialog and cancel it.
        for (int i = 0; i < 2; ++i) {
            input.script.push_back(Wait(10));
            input.script.push_back(Key(VK_ESC));
        }
        idInitFocus = kAskId;
        mrInitDlg = TRUE;  // the focus was set
        const uint16_t usResult = WinDlgBox(hwndDesktop, hwndDesktop, AskingDlgProc, szResFile.c_str(), 502, nullptr);
        EXPECT_EQ(usResult, DID_CANCEL) << c.pszWhat;
        EXPECT_EQ(cBoxesMost, 1) << c.pszWhat << ": a box opened over another by keys meant for the first";
        EXPECT_EQ(WinQuerySysModalWindow(), nullptr) << c.pszWhat;
        input.script.clear();
        input.cIdleAfterScript = 0;
        Idle();  // an Escape the dialog did not need is not left for the next case
    }
}

}  // namespace
