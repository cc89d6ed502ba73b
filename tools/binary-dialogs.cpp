// The binary window's Go to and Find dialogs and the search they start: the dialogs
// check what was typed before they close, and the search reads the file a few pieces
// per timer tick, so the screen shows its progress and Esc reaches it.
#include "tools/binary-dialogs.h"

#include <cinttypes>
#include <cstdio>
#include <string_view>

#include "desk/desk.h"
#include "kw-text/controls/button.h"
#include "kw-text/controls/entryfield.h"
#include "kw-text/controls/hexdump.h"
#include "tools/binary-file.h"
#include "tools/binary-goto.h"

namespace {

// Bytes searched per timer tick: a few tens of milliseconds of work, so keys are
// answered and the progress shows.
constexpr int64_t kSearchPerTick = 64 << 20;
constexpr uint16_t kFindTextMax = 120;

std::string ItemText(HWND hwndDlg, uint16_t id)
{
    const char *psz = WinQueryDlgItemTextPtr(hwndDlg, id);
    return psz ? psz : "";
}

bool Checked(HWND hwndDlg, uint16_t id) { return WinSendDlgItemMsg(hwndDlg, id, BM_QUERYCHECK, 0, 0) != 0; }
void Check(HWND hwndDlg, uint16_t id, bool f) { WinSendDlgItemMsg(hwndDlg, id, BM_SETCHECK, MPFROMSHORT(f), 0); }

void ShowStatus(HWND hwndClient, const std::string &sz)
{
    if (hwndClient == DeskActiveDoc() && DeskStatusLine())
        WinSetWindowText(DeskStatusLine(), sz.c_str());
}

// ---------------------------------------------------------------------------------
// Go to.

struct GotoRequest {
    int64_t lCursor;
    int64_t lLength;
    int64_t lResult = -1;
};
GotoRequest *pGoto = nullptr;  // the request of the dialog running now (dialogs are modal)

void GotoOk(HWND hwndDlg)
{
    const std::optional<int64_t> lOff =
        ParseGotoOffset(ItemText(hwndDlg, IDC_BINARY_GOTO_OFFSET), pGoto->lCursor, pGoto->lLength);
    char ach[96];
    if (!lOff) {
        WinSetDlgItemText(hwndDlg, IDC_BINARY_GOTO_NOTE, kGotoNotAnOffset);
    } else if (*lOff < 0 || *lOff >= pGoto->lLength) {
        std::snprintf(ach, sizeof ach, kGotoOutside, static_cast<long long>(std::max<int64_t>(pGoto->lLength - 1, 0)),
                      static_cast<long long>(pGoto->lLength));
        WinSetDlgItemText(hwndDlg, IDC_BINARY_GOTO_NOTE, ach);
    } else {
        pGoto->lResult = *lOff;
        WinDismissDlg(hwndDlg, DID_OK);
        return;
    }
    ErrorBeep();
}

MRESULT GotoDlgProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        pGoto = PVOIDFROMMP<GotoRequest>(mp2);
        return FALSE;
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == DID_OK) {
            GotoOk(hwnd);
            return 0;
        }
        break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// ---------------------------------------------------------------------------------
// Find.

BinaryFinding *pFindAsked = nullptr;  // what the Find dialog running now fills in

// The bytes the settings stand for: hex pairs, or the text as typed (the keyboard gives
// it in the screen's code page already).
std::optional<std::vector<uint8_t>> PatternOf(const BinaryFinding &find)
{
    if (find.fHex)
        return ParseHexBytes(find.szText);
    if (find.szText.empty())
        return std::nullopt;
    return std::vector<uint8_t>(find.szText.begin(), find.szText.end());
}

void FindInit(HWND hwndDlg)
{
    WinSendDlgItemMsg(hwndDlg, IDC_BINARY_FIND_TEXT, EM_SETTEXTLIMIT, MPFROMSHORT(kFindTextMax), 0);
    WinSetDlgItemText(hwndDlg, IDC_BINARY_FIND_TEXT, pFindAsked->szText.c_str());
    WinSendDlgItemMsg(hwndDlg, IDC_BINARY_FIND_TEXT, EM_SETSEL, MPFROM2SHORT(0, kFindTextMax), 0);
    Check(hwndDlg, IDC_BINARY_FIND_HEX, pFindAsked->fHex);
    Check(hwndDlg, IDC_BINARY_FIND_NOCASE, pFindAsked->fIgnoreCase);
    Check(hwndDlg, IDC_BINARY_FIND_BACK, pFindAsked->fBackward);
}

void FindOk(HWND hwndDlg)
{
    BinaryFinding asked;
    asked.szText = ItemText(hwndDlg, IDC_BINARY_FIND_TEXT);
    asked.fHex = Checked(hwndDlg, IDC_BINARY_FIND_HEX);
    asked.fIgnoreCase = Checked(hwndDlg, IDC_BINARY_FIND_NOCASE);
    asked.fBackward = Checked(hwndDlg, IDC_BINARY_FIND_BACK);
    if (!PatternOf(asked)) {
        WinSetDlgItemText(hwndDlg, IDC_BINARY_FIND_NOTE, asked.szText.empty() ? kFindNoText : kFindNotHex);
        ErrorBeep();
        return;
    }
    pFindAsked->szText = asked.szText;
    pFindAsked->fHex = asked.fHex;
    pFindAsked->fIgnoreCase = asked.fIgnoreCase;
    pFindAsked->fBackward = asked.fBackward;
    WinDismissDlg(hwndDlg, DID_OK);
}

MRESULT FindDlgProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        pFindAsked = PVOIDFROMMP<BinaryFinding>(mp2);
        FindInit(hwnd);
        return FALSE;
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == DID_OK) {
            FindOk(hwnd);
            return 0;
        }
        break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

int64_t Cursor(HWND hwndClient) { return static_cast<int64_t>(WinSendMsg(hwndClient, HDM_QUERYCURSOR, 0, 0)); }

int Percent(const ByteSearch &run)
{
    return run.Total() > 0 ? static_cast<int>(run.Searched() * 100 / run.Total()) : 100;
}

// What the status line calls the pattern: the hex bytes as typed, text in quotes.
std::string Shown(const BinaryFinding &find) { return find.fHex ? find.szText : "\"" + find.szText + "\""; }

// The status texts of a search: running, ended without a match, stopped.
std::string SearchText(const BinaryFinding &find, ByteSearch::State state, int iPercent)
{
    char ach[200];
    const std::string sz = Shown(find);
    if (state == ByteSearch::State::Searching)
        std::snprintf(ach, sizeof ach, kFindProgress, sz.c_str(), iPercent);
    else if (state == ByteSearch::State::NotFound)
        std::snprintf(ach, sizeof ach, kFindNotFound, sz.c_str());
    else
        std::snprintf(ach, sizeof ach, kFindStopped, sz.c_str(), iPercent);
    return ach;
}

}  // namespace

void BinaryGoTo(HWND hwndClient, OffsetFile &file)
{
    RefreshBinaryFile(file);
    GotoRequest req{Cursor(hwndClient), static_cast<int64_t>(file.Size())};
    const uint16_t usResult = DlgBox(GotoDlgProc, IDD_BINARY_GOTO, &req);
    pGoto = nullptr;
    if (usResult == DID_ERROR) {
        ErrorBeep();
        return;
    }
    if (usResult != DID_OK || req.lResult < 0 || !WinIsWindow(hwndClient))
        return;
    // An offset past the range the control last heard of (the file grew since) is
    // reached after the control asks for the range anew.
    WinSendMsg(hwndClient, HDM_SETCURSOR, static_cast<MPARAM>(req.lResult), 0);
    if (WinIsWindow(hwndClient) && Cursor(hwndClient) != req.lResult) {
        WinSendMsg(hwndClient, HDM_RELOAD, 0, 0);
        if (WinIsWindow(hwndClient))
            WinSendMsg(hwndClient, HDM_SETCURSOR, static_cast<MPARAM>(req.lResult), 0);
    }
}

void BinaryFindStart(HWND hwndClient, OffsetFile &file, BinaryFinding &find, bool fAsk)
{
    if (find.pRun)
        return;  // one search at a time; Esc stops it
    const bool fAsked = fAsk || !PatternOf(find);
    if (fAsked) {
        const uint16_t usResult = DlgBox(FindDlgProc, IDD_BINARY_FIND, &find);
        pFindAsked = nullptr;
        if (usResult == DID_ERROR)
            ErrorBeep();
        if (usResult != DID_OK || !WinIsWindow(hwndClient))
            return;
    }
    const std::optional<std::vector<uint8_t>> pattern = PatternOf(find);
    if (!pattern)
        return;
    // The dialog searches from the cursor on; Find next from the byte beside it, so the
    // match at the cursor is passed.
    const int64_t lCursor = Cursor(hwndClient);
    const int64_t lFrom = fAsked ? lCursor : lCursor + (find.fBackward ? -1 : 1);
    RefreshBinaryFile(file);
    find.pRun = std::make_unique<ByteSearch>(*pattern, find.fHex || !find.fIgnoreCase ? nullptr : &UpperCaseTable(),
                                             find.fBackward, lFrom, static_cast<int64_t>(file.Size()));
    WinStartTimer(hwndClient, kBinaryFindTimer, 1);
    BinaryFindStep(hwndClient, file, find);
}

void BinaryFindStep(HWND hwndClient, OffsetFile &file, BinaryFinding &find)
{
    if (!find.pRun) {
        WinStopTimer(hwndClient, kBinaryFindTimer);
        return;
    }
    ByteSearch &run = *find.pRun;
    const ByteSearch::State state = run.Step(
        [&file](int64_t lOff, uint8_t *pb, size_t cb) {
            return static_cast<int64_t>(file.ReadAt(static_cast<uint64_t>(lOff), std::span(pb, cb)));
        },
        kSearchPerTick);
    if (state == ByteSearch::State::Searching) {
        ShowStatus(hwndClient, SearchText(find, state, Percent(run)));
        // The next tick is due a moment from now, not at once: the queue then runs dry
        // in between, so the screen is brought up to date and keys are read.
        WinStartTimer(hwndClient, kBinaryFindTimer, 1);
        return;
    }
    WinStopTimer(hwndClient, kBinaryFindTimer);
    const int64_t lFound = run.FoundAt();
    const auto cb = static_cast<int64_t>(run.PatternSize());
    const int iPercent = Percent(run);
    find.pRun.reset();
    if (state != ByteSearch::State::Found) {
        // A file that can no longer be read stops the search where it was.
        ShowStatus(hwndClient, SearchText(find, state, iPercent));
        ErrorBeep();
        return;
    }
    // The found bytes are selected with the cursor on the first, and their line shown.
    WinSendMsg(hwndClient, HDM_SETSEL, static_cast<MPARAM>(lFound + cb - 1), static_cast<MPARAM>(lFound));
    if (WinIsWindow(hwndClient))
        WinSendMsg(hwndClient, HDM_SETCURSOR, static_cast<MPARAM>(lFound), 0);
}

bool BinaryFindStop(HWND hwndClient, BinaryFinding &find)
{
    if (!find.pRun)
        return false;
    WinStopTimer(hwndClient, kBinaryFindTimer);
    const int iPercent = Percent(*find.pRun);
    find.pRun.reset();
    ShowStatus(hwndClient, SearchText(find, ByteSearch::State::Failed, iPercent));
    return true;
}
