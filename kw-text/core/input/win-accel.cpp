// Accelerator tables at work: matching a WM_CHAR against a table and rewriting it into
// a command, the frames' tables and the system table behind WinSetAccelTable and
// WinQueryAccelTable, and the system table's nine keys.
#include <array>
#include <memory>

#include "kw-text/core/frames/frames.h"
#include "kw-text/core/input/input.h"
#include "kw-text/core/input/route.h"
#include "kw-text/core/resources/resource.h"
#include "kw-text/device/input/keys-layout.h"
#include "kw-text/support/chartab.h"

namespace {

constexpr uint16_t kSystemKey = AF_VIRTUALKEY | AF_SYSCOMMAND;

// The toolkit's own table; the frame's system menu names the same keys.
constexpr std::array<ACCEL, 9> kSystemAccels = {{
    {kSystemKey | AF_ALT, VK_F5, SC_RESTORE},
    {kSystemKey | AF_ALT, VK_F7, SC_MOVE},
    {kSystemKey | AF_ALT, VK_F8, SC_SIZE},
    {kSystemKey | AF_ALT, VK_F9, SC_MINIMIZE},
    {kSystemKey | AF_ALT, VK_F10, SC_MAXIMIZE},
    {kSystemKey | AF_ALT, VK_F4, SC_CLOSE},
    {kSystemKey | AF_ALT, VK_F6, SC_NEXT},
    {kSystemKey | AF_SHIFT, VK_F5, SC_CASCADE},
    {kSystemKey | AF_SHIFT, VK_F4, SC_TILE},
}};

struct AccelDeleter {
    void operator()(ACCELTABLE *pacct) const { WinDestroyAccelTable(pacct); }
};
std::unique_ptr<ACCELTABLE, AccelDeleter> pacctSystem;

// The entry's shift state as key flags.
constexpr uint16_t EntryShift(uint16_t fs)
{
    return static_cast<uint16_t>(((fs & AF_SHIFT) ? KC_SHIFT : 0) | ((fs & AF_CONTROL) ? KC_CTRL : 0) |
                                 ((fs & AF_ALT) ? KC_ALT : 0));
}
constexpr uint16_t kShiftFlags = KC_SHIFT | KC_CTRL | KC_ALT;

bool KeyMatches(const ACCEL &acc, uint16_t vk, uint8_t bScan, uint8_t bChar)
{
    if (acc.fs & AF_VIRTUALKEY)
        return acc.key == vk;
    if (acc.fs & AF_SCANCODE)
        return acc.key == bScan;
    if (acc.fs & AF_CHAR)
        return acc.key <= 0xFF && KeyNamesLatinChar(static_cast<uint8_t>(acc.key), bChar, bScan);
    return true;
}

// A release matches only a lone-key entry, and only when it is a lone key's release
// (so letting go of F4 while Alt is still held does not close a second window); a
// lone-key entry matches nothing else.
bool ReleaseMatches(const ACCEL &acc, uint16_t fsKey)
{
    const bool fLoneEntry = (acc.fs & AF_LONEKEY) != 0;
    if (fsKey & KC_KEYUP)
        return fLoneEntry && (fsKey & KC_LONEKEY);
    return !fLoneEntry;
}

}  // namespace

bool KeyNamesLatinChar(uint8_t chLatin, uint8_t bChar, uint8_t bScan)
{
    if (chLatin == bChar)
        return true;
    if (bChar < 0x80 || bScan == 0 || chLatin >= 0x80)
        return false;
    return KeyPositionForChar(chLatin).bScan == bScan;
}

BOOL WinTranslateAccel(HWND hwnd, ACCELTABLE *pacct, QMSG *pqmsg)
{
    // A pasted key is text, never a command.
    if (!pacct || !pqmsg || pqmsg->msg != WM_CHAR || KeyIsPasted(pqmsg->mp1))
        return FALSE;
    const uint16_t fsKey = KeyFlagsFromMp(pqmsg->mp1);
    const uint8_t bScan = ScanFromMp(pqmsg->mp1);
    const auto bChar = static_cast<uint8_t>(UpperChar(static_cast<char>(CharFromMp(pqmsg->mp2) & 0xFF)));
    const uint16_t vk = VirtualKeyFromMp(pqmsg->mp2);
    for (const ACCEL &acc : pacct->aaccel) {
        if (!KeyMatches(acc, vk, bScan, bChar) || !ReleaseMatches(acc, fsKey) ||
            EntryShift(acc.fs) != (fsKey & kShiftFlags))
            continue;
        pqmsg->hwnd = hwnd;
        pqmsg->msg = (acc.fs & AF_SYSCOMMAND) ? WM_SYSCOMMAND : (acc.fs & AF_HELP) ? WM_HELP : WM_COMMAND;
        pqmsg->mp1 = MPFROMSHORT(acc.cmd);
        pqmsg->mp2 = MPFROM2SHORT(CMDSRC_ACCELERATOR, 0);
        return TRUE;
    }
    return FALSE;
}

BOOL WinSetAccelTable(HWND hwndFrame, ACCELTABLE *pacct)
{
    if (hwndFrame) {
        if (!WinIsWindow(hwndFrame))
            return FALSE;
        WinSendMsg(hwndFrame, WM_SETACCELTABLE, MPFROMP(pacct), 0);
        return TRUE;
    }
    if (pacct != pacctSystem.get())
        pacctSystem.reset(pacct);
    return TRUE;
}

ACCELTABLE *WinQueryAccelTable(HWND hwndFrame)
{
    if (hwndFrame)
        return !WinIsWindow(hwndFrame)
                   ? nullptr
                   : PVOIDFROMMP<ACCELTABLE>(static_cast<MPARAM>(WinSendMsg(hwndFrame, WM_QUERYACCELTABLE, 0, 0)));
    return pacctSystem.get();
}

void AccelStartSystemTable(uint16_t fsOptions)
{
    if (fsOptions & WI_NOSYSACCEL)
        return;
    ACCELTABLE acct;
    acct.aaccel.assign(kSystemAccels.begin(), kSystemAccels.end());
    pacctSystem.reset(WinCreateAccelTable(&acct));
}

void AccelEndSystemTable(uint16_t fsOptions)
{
    if (!(fsOptions & WI_NOSYSACCEL))
        pacctSystem.reset();
}
