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
#include "kw-text/device/input/keys.h"
#include "kw-text/device/terminal/clipboard-host.h"
#include "kw-text/support/aux-util.h"
#include "tools/binary-dialogs.h"
#include "tools/binary-file.h"

namespace {

// The movement keys scroll, the selection always shows, the view follows the thumbs.
constexpr uint32_t kBinaryClientStyle = WS_VISIBLE | HDS_BROWSE | HDS_ALWAYSSEL | HDS_VTRACK | HDS_HTRACK;
constexpr int kCopyLineBytes = 16;

std::string szDialogMemory;  // where the binary windows' file dialogs start

// What a binary window keeps beyond its name: what its Find remembers and runs.
struct BinaryData final : DocData {
    BinaryFinding find;
};

// The open file is the control's user value: it travels in every data request too.
OffsetFile *FileOf(HWND hwndClient)
{
    return reinterpret_cast<OffsetFile *>(static_cast<uintptr_t>(WinSendMsg(hwndClient, HDM_QUERYUSERDATA, 0, 0)));
}

// A count with its thousands apart, as the boxes show it.
std::string Grouped(int64_t l)
{
    const std::string szDigits = std::to_string(l);
    const size_t iFirst = szDigits[0] == '-' ? 1 : 0;
    std::string sz;
    sz.reserve(szDigits.size() + szDigits.size() / 3);
    for (size_t i = 0; i < szDigits.size(); ++i) {
        if (i > iFirst && (szDigits.size() - i) % 3 == 0)
            sz += ',';
        sz += szDigits[i];
    }
    return sz;
}

int64_t QuerySel(HWND hwnd, BOOL fEnd)
{
    return static_cast<int64_t>(WinSendMsg(hwnd, HDM_QUERYSEL, MPFROMSHORT(fEnd), 0));
}

// The selected bytes onto the clipboard as dump lines (the clipboard passes the text on
// to the host's clipboard too). A selection longer than the terminal's clipboard takes
// is copied as far as it does, and the user is told; so is a host that refused the
// text. A file that can no longer be read copies nothing and beeps.
void Copy(HWND hwnd)
{
    const int64_t lStart = QuerySel(hwnd, FALSE);
    const int64_t lEnd = QuerySel(hwnd, TRUE);
    OffsetFile *pfile = FileOf(hwnd);
    if (lStart < 0 || lEnd < lStart || !pfile)
        return;
    const int64_t cbSelected = lEnd - lStart + 1;
    std::vector<uint8_t> ab(static_cast<size_t>(BinaryCopyLimit(lStart, cbSelected)));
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
    uint16_t fsInfo = 0;
    WinQueryClipbrdFmtInfo(CF_TEXT, &fsInfo);
    WinCloseClipbrd();
    const std::string szNote =
        BinaryCopyNote(static_cast<int64_t>(cbRead), cbSelected,
                       (WinQuerySystemOptions() & WSO_HOSTCLIPBOARD) && !(fsInfo & CFI_HOSTTEXT));
    if (!szNote.empty())
        MsgBox(szNote.c_str(), kMsgBoxNoteCaption, MB_OK);  // it informs
}

BinaryData *DataOf(HWND hwnd);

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
    case IDM_BINARY_GOTO:
        if (OffsetFile *pfile = FileOf(hwnd))
            BinaryGoTo(hwnd, *pfile);
        return 1;
    case IDM_BINARY_FIND:
    case IDM_BINARY_FINDNEXT:
        if (OffsetFile *pfile = FileOf(hwnd); pfile && DataOf(hwnd))
            BinaryFindStart(hwnd, *pfile, DataOf(hwnd)->find, usCommand == IDM_BINARY_FIND);
        return 1;
    case IDM_BINARY_REFRESH:
    case IDM_DUMP_REFRESH:  // F5 of the accelerator table the dump windows share
        // The length is taken anew and the bytes shown read again; a file held whole is
        // read again first.
        if (OffsetFile *pfile = FileOf(hwnd))
            RefreshBinaryFile(*pfile);
        WinSendMsg(hwnd, HDM_RELOAD, 0, 0);
        DocRefreshStatus(hwnd);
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
    auto *pfile = reinterpret_cast<OffsetFile *>(phdb->lUser);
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
    const std::unique_ptr<OffsetFile> pfile(FileOf(hwnd));
    WinSendMsg(hwnd, HDM_SETUSERDATA, 0, 0);
    return 1;
}

MRESULT Notify(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    switch (SHORT2FROMMP(mp1)) {
    case HDN_SELCHANGE:
    case HDN_CURSORMOVE:
        DocRefreshStatus(hwnd);
        return 0;
    case HDN_QUERYDATA: {
        // The length may have changed since the last request.
        const MRESULT mr = QueryData(PVOIDFROMMP<HDB>(mp2));
        DocRefreshStatus(hwnd);
        return mr;
    }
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
    .pfnNewData = [] { return std::unique_ptr<DocData>(std::make_unique<BinaryData>()); },
};

BinaryData *DataOf(HWND hwnd) { return static_cast<BinaryData *>(DocQueryData(kBinaryKind, hwnd)); }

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

std::string BinaryStatusLine(const std::string &szName, int64_t lCursor, int64_t lLength, int64_t lSelStart,
                             int64_t lSelEnd)
{
    // What matters most comes first, as a narrow status line cuts the end.
    char ach[160];
    const int cch = std::snprintf(ach, sizeof ach, "Offset %08" PRIX64 " (%" PRId64 ") of %08" PRIX64 " (%" PRId64 ")",
                                  static_cast<uint64_t>(lCursor), lCursor, static_cast<uint64_t>(lLength), lLength);
    if (lSelStart >= 0 && lSelEnd >= lSelStart)
        std::snprintf(ach + cch, sizeof ach - static_cast<size_t>(cch), ", %" PRId64 " selected at %08" PRIX64,
                      lSelEnd - lSelStart + 1, static_cast<uint64_t>(lSelStart));
    return ach + (": " + szName);
}

std::string BinaryStatusText(HWND hwndClient)
{
    const OffsetFile *pfile = FileOf(hwndClient);
    const auto lLength = static_cast<int64_t>(pfile ? pfile->SizeNow() : 0);
    const auto lCursor = static_cast<int64_t>(WinSendMsg(hwndClient, HDM_QUERYCURSOR, 0, 0));
    return BinaryStatusLine(HostToScreen(BinaryQueryName(hwndClient)), lCursor, lLength, QuerySel(hwndClient, FALSE),
                            QuerySel(hwndClient, TRUE));
}

std::string BinaryCopyNote(int64_t cbCopied, int64_t cbSelected, bool fHostRefused)
{
    char ach[200];
    if (cbCopied < cbSelected)
        std::snprintf(ach, sizeof ach, kBinaryCopyCut, Grouped(cbCopied).c_str(), Grouped(cbSelected).c_str());
    else if (fHostRefused)
        std::snprintf(ach, sizeof ach, kBinaryCopyNotHost, Grouped(cbCopied).c_str());
    else
        return {};
    return ach;
}

int64_t BinaryCopyLimit(int64_t lStart, int64_t cbSelected)
{
    int cDigits = 8;
    for (auto u = static_cast<uint64_t>(lStart + cbSelected); u >> (4 * cDigits) && cDigits < 16;)
        ++cDigits;
    // A full line: the offset, two blanks, 16 bytes of three columns, a blank, 16
    // characters and the line feed.
    const auto cchLine = static_cast<int64_t>(cDigits + 2 + 3 * kCopyLineBytes + 1 + kCopyLineBytes + 1);
    const int64_t cbMost = static_cast<int64_t>(kOsc52MaxText) / cchLine * kCopyLineBytes;
    return std::min(cbSelected, cbMost);
}

MRESULT BinaryWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_COMMAND:
        return Command(hwnd, SHORT1FROMMP(mp1));
    case WM_TIMER:
        if (SHORT1FROMMP(mp1) == kBinaryFindTimer) {
            if (OffsetFile *pfile = FileOf(hwnd); pfile && DataOf(hwnd))
                BinaryFindStep(hwnd, *pfile, DataOf(hwnd)->find);
            else
                WinStopTimer(hwnd, kBinaryFindTimer);
            return 0;
        }
        break;
    case WM_CHAR:
        // Esc stops a search that runs.
        if ((KeyFlagsFromMp(mp1) & (KC_VIRTUALKEY | KC_KEYUP)) == KC_VIRTUALKEY && VirtualKeyFromMp(mp2) == VK_ESC &&
            DataOf(hwnd) && BinaryFindStop(hwnd, DataOf(hwnd)->find))
            return TRUE;
        break;
    }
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
    std::unique_ptr<OffsetFile> pfile = OpenBinaryDocument(szPath, szError);
    if (!pfile) {
        ErrorBox(kBinaryCantOpen, (EscapedHostName(szPath) + "\n" + szError).c_str(), nullptr, MB_OK);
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
    const bool fHeld = dynamic_cast<const HeldFile *>(pfile.get()) != nullptr;
    WinSendMsg(hwnd, HDM_SETUSERDATA, MPFROMP(pfile.release()), 0);
    WinSendMsg(hwnd, HDM_REFRESH, 0, 0);
    std::string szTitle = " " + HostToScreen(szPath) + " ";
    if (fHeld) {
        char ach[80];
        std::snprintf(ach, sizeof ach, kBinaryReadWholeNote, HeldFile::kMost >> 20);
        szTitle += ach + std::string(" ");
    }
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
