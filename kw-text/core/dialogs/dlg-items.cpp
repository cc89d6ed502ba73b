// The item helpers: messages, texts and decimal numbers of a dialog's items, each
// found by its id among the dialog's direct children.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kw-text/core/dialogs/dlg-internal.h"
#include "kw-text/core/queue/queue.h"

namespace {

// Tests the dialog handle first, so a dead or null dialog gives null just as an unknown id does,
// and callers need a single check.
HWND Item(HWND hwndDlg, uint16_t idItem) { return WinIsWindow(hwndDlg) ? WinWindowFromID(hwndDlg, idItem) : nullptr; }

// A byte above 127 is neither blank nor digit, whether char is signed or not.
bool IsBlank(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

MRESULT WinSendDlgItemMsg(HWND hwndDlg, uint16_t idItem, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    HWND hwndItem = Item(hwndDlg, idItem);
    return hwndItem ? WinSendMsg(hwndItem, msg, mp1, mp2) : 0;
}

BOOL WinSetDlgItemText(HWND hwndDlg, uint16_t idItem, const char *pszText)
{
    HWND hwndItem = Item(hwndDlg, idItem);
    return hwndItem ? WinSetWindowText(hwndItem, pszText) : FALSE;
}

const char *WinQueryDlgItemTextPtr(HWND hwndDlg, uint16_t idItem)
{
    HWND hwndItem = Item(hwndDlg, idItem);
    return hwndItem ? WinQueryWindowTextPtr(hwndItem) : nullptr;
}

uint16_t WinQueryDlgItemTextLength(HWND hwndDlg, uint16_t idItem)
{
    HWND hwndItem = Item(hwndDlg, idItem);
    return hwndItem ? WinQueryWindowTextLength(hwndItem) : 0;
}

uint16_t WinQueryDlgItemText(HWND hwndDlg, uint16_t idItem, uint16_t cchBufferMax, char *pszBuffer)
{
    if (!pszBuffer || cchBufferMax == 0)
        return 0;
    const char *pszText = WinQueryDlgItemTextPtr(hwndDlg, idItem);
    // The zero size was turned away above, so the subtraction cannot wrap. With a size of 5,
    // "dialog" gives 4: "dial" is copied and the zero goes to index 4.
    const size_t cch = pszText ? std::min<size_t>(std::strlen(pszText), cchBufferMax - 1u) : 0;
    // Without an item pszText is null, which memcpy must not be given even for zero bytes.
    if (cch)
        std::memcpy(pszBuffer, pszText, cch);
    pszBuffer[cch] = '\0';
    return static_cast<uint16_t>(cch);
}

BOOL WinQueryDlgItemLong(HWND hwndDlg, uint16_t idItem, int32_t *pl, BOOL fSigned)
{
    const char *pch = WinQueryDlgItemTextPtr(hwndDlg, idItem);
    if (!pch)
        return FALSE;
    while (IsBlank(*pch))
        ++pch;
    if (*pch == '\0')
        return FALSE;
    // When fSigned is FALSE a "-" stays in place and fails the digit test below.
    const bool fNegative = fSigned && *pch == '-';
    if (fNegative)
        ++pch;
    // Accumulated without an overflow check: a number too long wraps around.
    uint32_t ul = 0;
    for (; *pch; ++pch) {
        if (!IsDigit(*pch))
            return FALSE;
        ul = ul * 10u + static_cast<uint32_t>(*pch - '0');
    }
    // Negated while unsigned, so "-2147483648" comes out right without signed overflow.
    if (fNegative)
        ul = 0u - ul;
    // Stored only once the whole text has passed; a null pl just tests the text.
    if (pl)
        *pl = static_cast<int32_t>(ul);
    return TRUE;
}

BOOL WinQueryDlgItemShort(HWND hwndDlg, uint16_t idItem, int16_t *ps, BOOL fSigned)
{
    int32_t l = 0;
    if (!WinQueryDlgItemLong(hwndDlg, idItem, &l, fSigned))
        return FALSE;
    // "70000" stores 4464 and still returns TRUE.
    if (ps)
        *ps = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(l)));
    return TRUE;
}

BOOL WinSetDlgItemLong(HWND hwndDlg, uint16_t idItem, int32_t l, BOOL fSigned)
{
    HWND hwndItem = Item(hwndDlg, idItem);
    if (!hwndItem)
        return FALSE;
    // Room for the longest result, "-2147483648": 11 characters and the zero.
    char szNumber[12];
    if (fSigned)
        std::snprintf(szNumber, sizeof szNumber, "%ld", static_cast<long>(l));
    else
        std::snprintf(szNumber, sizeof szNumber, "%lu", static_cast<unsigned long>(static_cast<uint32_t>(l)));
    WinSetWindowText(hwndItem, szNumber);
    return TRUE;
}

BOOL WinSetDlgItemShort(HWND hwndDlg, uint16_t idItem, int16_t s, BOOL fSigned)
{
    // Going through uint16_t makes -1 show as 65535 when unsigned; widened directly it would show
    // as 4294967295.
    const int32_t l = fSigned ? int32_t{s} : int32_t{static_cast<uint16_t>(s)};
    return WinSetDlgItemLong(hwndDlg, idItem, l, fSigned);
}
