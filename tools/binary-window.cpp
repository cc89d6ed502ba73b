// The binary file window: its client "=File" (a hex dump control that knows its file),
// the frame's subclass that answers the control's data requests from the file, opening,
// the titles and status text, and Copy of the selected bytes.
#include "tools/binary-window.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "desk/desk.h"
#include "desk/dump-blocks.h"
#include "kw-text/controls/hexdump.h"
#include "kw-text/support/aux-util.h"
#include "tools/binary-file.h"

namespace {

// The movement keys scroll, the selection always shows, the view follows the thumbs.
constexpr uint32_t kBinaryClientStyle = WS_VISIBLE | HDS_BROWSE | HDS_ALWAYSSEL | HDS_VTRACK | HDS_HTRACK;
constexpr int kCopyLineBytes = 16;

std::string szDialogMemory;  // where the binary windows' file dialogs start

// The open file is the control's user value: it travels in every data request too.
DiskFile *FileOf(HWND hwndClient)
{
    return reinterpret_cast<DiskFile *>(static_cast<uintptr_t>(WinSendMsg(hwndClient, HDM_QUERYUSERDATA, 0, 0)));
}

int64_t QuerySel(HWND hwnd, BOOL fEnd)
{
    return static_cast<int64_t>(WinSendMsg(hwnd, HDM_QUERYSEL, MPFROMSHORT(fEnd), 0));
}

// The selected bytes onto the clipboard as dump lines (the clipboard passes the text on
// to the host's clipboard too). A selection too big or a file that can no longer be
// read copies nothing and beeps.
void Copy(HWND hwnd)
{
    const int64_t lStart = QuerySel(hwnd, FALSE);
    const int64_t lEnd = QuerySel(hwnd, TRUE);
    DiskFile *pfile = FileOf(hwnd);
    if (lStart < 0 || lEnd < lStart || !pfile)
        return;
    if (lEnd - lStart + 1 > kBinaryCopyMax) {
        ErrorBeep();
        return;
    }
    std::vector<uint8_t> ab(static_cast<size_t>(lEnd - lStart + 1));
    const size_t cbRead = pfile->ReadAt(static_cast<uint64_t>(lStart), ab);
    if (cbRead == 0) {
        ErrorBeep();
        return;
    }
    const std::string sz = BinaryCopyText(lStart, ab.data(), cbRead);
    char *psz = WinAllocClipbrdText(sz.data(), sz.size());
    if (!psz) {
        ErrorBeep();
        return;
    }
    if (!WinOpenClipbrd()) {
        std::free(psz);
        ErrorBeep();
        return;
    }
    WinEmptyClipbrd();
    WinSetClipbrdData(psz, CF_TEXT, CFI_CLIPBRDFREE);
    WinCloseClipbrd();
}

MRESULT Command(HWND hwnd, uint16_t usCommand)
{
    switch (usCommand) {
    case IDM_COPY:
        Copy(hwnd);
        return 1;
    case IDM_SELECT_ALL:
        // The control clamps the end to the file's last byte.
        WinSendMsg(hwnd, HDM_SETSEL, static_cast<MPARAM>(int64_t{0}), static_cast<MPARAM>(INT64_MAX));
        return 1;
    }
    return 0;
}

// A data request of the control, answered from the file the request carries, with its
// length as it is now.
MRESULT QueryData(HDB *phdb)
{
    if (!phdb) {
        AuxLog("assertion failed: phdb != NULL");
        return 0;
    }
    auto *pfile = reinterpret_cast<DiskFile *>(phdb->lUser);
    if (!pfile)
        return 0;  // the window is still being made
    return ServeBinaryBlock(*pfile, *phdb) ? 1 : 0;
}

// A block given back, or (null) the control going: the file is closed.
MRESULT FreeData(HWND hwnd, HDB *phdb)
{
    if (phdb) {
        FreeDumpBlock(*phdb);
        return 1;
    }
    const std::unique_ptr<DiskFile> pfile(FileOf(hwnd));
    WinSendMsg(hwnd, HDM_SETUSERDATA, 0, 0);
    return 1;
}

MRESULT Notify(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    switch (SHORT2FROMMP(mp1)) {
    case HDN_SELCHANGE:
        DocRefreshStatus(hwnd);
        return 0;
    case HDN_QUERYDATA:
        return QueryData(PVOIDFROMMP<HDB>(mp2));
    case HDN_FREEDATA:
        return FreeData(hwnd, PVOIDFROMMP<HDB>(mp2));
    }
    return 0;
}

bool HasSelection(HWND hwnd) { return QuerySel(hwnd, FALSE) >= 0; }

// Normal, marked and selected bytes take the attributes of colour slots 4, 5 and 6.
constexpr DocColour kBinaryColours[] = {{HCC_NORMAL, 4}, {HCC_MARK, 5}, {HCC_SELECTED, 6}};

constexpr DocKind kBinaryKind{
    .fsKind = kKindBinary,
    .pszBaseClass = "#HEXD",
    .pszClass = kBinaryClass,
    .pszIconTitle = kBinaryIconTitle,
    .idAccel = IDA_BINARY,
    .idPopup = IDM_BINARY_POPUP,
    .usColorSet = CSC_HEXDUMP,
    .colours = kBinaryColours,
    .fsCommands = kDocCanCopy,
    .pfnClientProc = BinaryWndProc,
    .pfnStatusText = BinaryStatusText,
    .pfnHasSelection = HasSelection,
    .pfnNotify = Notify,
    .pfnNewData = nullptr,
};

void AppendHex(std::string &sz, uint64_t u, int cDigits)
{
    char ach[24];
    std::snprintf(ach, sizeof ach, "%0*" PRIX64, cDigits, u);
    sz += ach;
}

}  // namespace

std::string BinaryCopyText(int64_t lStart, const uint8_t *pb, size_t cb)
{
    // The offsets are as wide as the last one needs, eight digits at least.
    int cDigits = 8;
    for (uint64_t u = static_cast<uint64_t>(lStart) + cb; u >> (4 * cDigits) && cDigits < 16;)
        ++cDigits;
    std::string sz;
    for (size_t i = 0; i < cb; i += kCopyLineBytes) {
        const size_t n = std::min<size_t>(kCopyLineBytes, cb - i);
        AppendHex(sz, static_cast<uint64_t>(lStart) + i, cDigits);
        sz += "  ";
        for (size_t j = 0; j < kCopyLineBytes; ++j) {
            if (j < n)
                AppendHex(sz, pb[i + j], 2);
            else
                sz += "  ";
            sz += ' ';
        }
        sz += ' ';
        for (size_t j = 0; j < n; ++j) {
            const uint8_t b = pb[i + j];
            sz += b < 0x20 || b == 0x7F ? '.' : static_cast<char>(b);
        }
        sz += '\n';
    }
    return sz;
}

std::string BinaryQueryName(HWND hwndClient) { return DocQueryName(hwndClient); }

std::string BinaryStatusText(HWND hwndClient)
{
    const int64_t lStart = QuerySel(hwndClient, FALSE);
    const int64_t lEnd = QuerySel(hwndClient, TRUE);
    if (lStart == lEnd)
        return "Dumping file " + BinaryQueryName(hwndClient);
    char ach[64];
    std::snprintf(ach, sizeof ach, "Selected %" PRId64 " bytes at %08" PRIx64 " in ", lEnd - lStart + 1,
                  static_cast<uint64_t>(lStart));
    return ach + BinaryQueryName(hwndClient);
}

MRESULT BinaryWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_COMMAND)
        return Command(hwnd, SHORT1FROMMP(mp1));
    return DocClientProc(kBinaryKind, hwnd, msg, mp1, mp2);
}

BOOL BinaryOpen(const char *pszPath)
{
    std::string szPath;
    if (pszPath && *pszPath)
        szPath = pszPath;
    else if (!DocAskForPath(kBinaryOpenTitle, szDialogMemory, szPath))
        return FALSE;

    // The file is opened before any window: a device or a pipe is refused at once, and
    // a window never stands empty asking again and again for a file it cannot read.
    std::string szError;
    std::unique_ptr<DiskFile> pfile = OpenBinaryFile(szPath, szError);
    if (!pfile) {
        ErrorBox(kBinaryCantOpen, (szPath + "\n" + szError).c_str(), nullptr, MB_OK);
        return FALSE;
    }

    const uint32_t flStyle = kBinaryClientStyle | ((DeskViewOptions() & kViewNoHex) ? HDS_NOHEX : 0);
    const HWND hwnd = DocCreateWindow(kBinaryKind, flStyle, nullptr);
    if (!hwnd)
        return FALSE;
    const HWND hwndFrame = WinQueryWindow(hwnd, QW_PARENT);
    WinSetWindowPtr(hwnd, QWP_HDVSCROLL, WinWindowFromID(hwndFrame, FID_VERTSCROLL));
    WinSetWindowPtr(hwnd, QWP_HDHSCROLL, WinWindowFromID(hwndFrame, FID_HORZSCROLL));
    DocPlaceFrame(hwndFrame);

    DocQueryData(kBinaryKind, hwnd)->szName = szPath;
    WinSendMsg(hwnd, HDM_SETUSERDATA, MPFROMP(pfile.release()), 0);
    WinSendMsg(hwnd, HDM_REFRESH, 0, 0);
    const std::string szTitle = " " + szPath + " ";
    WinSetWindowText(hwndFrame, szTitle.c_str());
    DocRefreshStatus(hwnd);
    WinSetFocus(hwnd);
    WinShowWindow(hwndFrame, TRUE);
    return TRUE;
}

bool RegisterBinaryWindow()
{
    if (!DocRegisterKind(kBinaryKind))
        return false;
    RegisterDocOpener(DocOpener::Binary, [](const char *pszPath) { return BinaryOpen(pszPath) != FALSE; });
    return true;
}
