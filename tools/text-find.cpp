// The text window's Find, Find next, Replace and Go to line (text-find.h).
#include "tools/text-find.h"

#include <cstdlib>
#include <string>

#include "desk/desk.h"
#include "res/orx-ids.h"

namespace {

// What the dialogs remember between uses, for all text windows.
struct SearchMemory {
    std::string szFind;
    std::string szReplace;
    bool fMatchCase = false;
    std::string szLine;
};

SearchMemory &Memory()
{
    static SearchMemory memory;
    return memory;
}

constexpr uint16_t kFieldChars = 255;

std::string ItemText(HWND hwndDlg, uint16_t id)
{
    const char *psz = WinQueryDlgItemTextPtr(hwndDlg, id);
    return psz ? psz : "";
}

// The remembered text, selected: typing replaces it, an arrow key keeps it.
void SetField(HWND hwndDlg, uint16_t id, const std::string &sz)
{
    WinSendDlgItemMsg(hwndDlg, id, EM_SETTEXTLIMIT, MPFROMSHORT(kFieldChars), 0);
    WinSetDlgItemText(hwndDlg, id, sz.c_str());
    WinSendDlgItemMsg(hwndDlg, id, EM_SETSEL, MPFROM2SHORT(0, kFieldChars), 0);
}

// Looks for the remembered text from the cursor to the end, then from the start: the
// match is selected. False when the text is nowhere.
bool FindNext(HWND hwnd)
{
    const SearchMemory &mem = Memory();
    if (mem.szFind.empty())
        return false;
    const uint16_t fs = MLFSEARCH_SELECTMATCH | (mem.fMatchCase ? MLFSEARCH_CASESENSITIVE : 0);
    MLE_SEARCHDATA sd;
    sd.pchFind = mem.szFind.c_str();
    sd.iptStart = static_cast<IPT>(WinSendMsg(hwnd, MLM_QUERYSEL, MPFROMSHORT(MLFQS_MAXSEL), 0));
    sd.iptStop = 0xFFFFFFFF;
    if (WinSendMsg(hwnd, MLM_SEARCH, MPFROMSHORT(fs), MPFROMP(&sd)) != 0)
        return true;
    sd.iptStart = 0;
    return WinSendMsg(hwnd, MLM_SEARCH, MPFROMSHORT(fs), MPFROMP(&sd)) != 0;
}

void TellNotFound(const std::string &szWhat, const char *pszText)
{
    ErrorBox(pszText, EscapeGlyphs("\"" + szWhat + "\"").c_str(), nullptr, MB_OK);
}

void Find(HWND hwnd, bool fAsk)
{
    if ((fAsk || Memory().szFind.empty()) && DlgBox(TextSearchDlgProc, IDD_TEXT_FIND, nullptr) != DID_OK)
        return;
    if (!Memory().szFind.empty() && !FindNext(hwnd))
        TellNotFound(Memory().szFind, kTextNotFound);
}

void ReplaceAll(HWND hwnd)
{
    if (WinSendMsg(hwnd, MLM_QUERYREADONLY, 0, 0)) {
        ErrorBeep();
        return;
    }
    if (DlgBox(TextSearchDlgProc, IDD_TEXT_REPLACE, nullptr) != DID_OK || Memory().szFind.empty())
        return;
    const SearchMemory &mem = Memory();
    MLE_SEARCHDATA sd;
    sd.pchFind = mem.szFind.c_str();
    sd.pchReplace = mem.szReplace.c_str();
    sd.cchFind = static_cast<uint16_t>(mem.szFind.size());
    sd.cchReplace = static_cast<uint16_t>(mem.szReplace.size());
    sd.iptStart = 0;
    sd.iptStop = 0xFFFFFFFF;
    const uint16_t fs = MLFSEARCH_CHANGEALL | MLFSEARCH_SELECTMATCH | (mem.fMatchCase ? MLFSEARCH_CASESENSITIVE : 0);
    if (WinSendMsg(hwnd, MLM_SEARCH, MPFROMSHORT(fs), MPFROMP(&sd)) == 0)
        TellNotFound(mem.szFind, kTextNotFound);
}

// The start of the file's line ulLine (from 1; word wrap's rows do not count), false
// when the text has fewer lines.
bool FileLineStart(HWND hwnd, unsigned long ulLine, IPT &ipt)
{
    const auto hardLines = [hwnd](IPT iptFrom, unsigned long cLines) {
        // A negative start counts line feeds only: the lines of the file.
        return static_cast<IPT>(WinSendMsg(hwnd, MLM_CHARFROMLINE, MPFROMLONG(static_cast<uint32_t>(cLines)),
                                           MPFROMLONG(static_cast<uint32_t>(-static_cast<int32_t>(iptFrom)))));
    };
    ipt = 0;
    if (ulLine == 1)
        return true;
    if (ulLine > 0x7FFFFFFF || WinSendMsg(hwnd, MLM_QUERYTEXTLENGTH, 0, 0) == 0)
        return false;
    // Counted from the second character, whose line is the first unless the text starts
    // with an empty line.
    const bool fFirstEmpty = WinSendMsg(hwnd, MLM_QUERYLINELENGTH, 0, 0) == 1;
    const unsigned long cAhead = ulLine - (fFirstEmpty ? 2 : 1);
    ipt = hardLines(1, cAhead);
    // Past the last line the count stops there: the line before then starts there too.
    return cAhead == 0 || hardLines(1, cAhead - 1) != ipt;
}

void GoToLine(HWND hwnd)
{
    if (DlgBox(TextSearchDlgProc, IDD_TEXT_GOTO, nullptr) != DID_OK)
        return;
    const std::string &szLine = Memory().szLine;
    char *pszEnd = nullptr;
    const unsigned long ulLine = std::strtoul(szLine.c_str(), &pszEnd, 10);
    IPT ipt = 0;
    if (szLine.empty() || *pszEnd != '\0' || ulLine == 0 || !FileLineStart(hwnd, ulLine, ipt)) {
        TellNotFound(szLine, kTextNoSuchLine);
        return;
    }
    WinSendMsg(hwnd, MLM_SETSEL, MPFROMLONG(ipt), MPFROMLONG(ipt));
}

}  // namespace

MRESULT TextSearchDlgProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    SearchMemory &mem = Memory();
    switch (msg) {
    case WM_INITDLG:
        if (WinWindowFromID(hwnd, IDC_TEXT_LINE)) {
            SetField(hwnd, IDC_TEXT_LINE, mem.szLine);
        } else {
            SetField(hwnd, IDC_TEXT_FIND, mem.szFind);
            if (WinWindowFromID(hwnd, IDC_TEXT_REPLACE))
                SetField(hwnd, IDC_TEXT_REPLACE, mem.szReplace);
            WinSendDlgItemMsg(hwnd, IDC_TEXT_CASE, BM_SETCHECK, MPFROMSHORT(mem.fMatchCase), 0);
        }
        return FALSE;
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == DID_OK) {
            if (WinWindowFromID(hwnd, IDC_TEXT_LINE)) {
                mem.szLine = ItemText(hwnd, IDC_TEXT_LINE);
            } else {
                mem.szFind = ItemText(hwnd, IDC_TEXT_FIND);
                if (WinWindowFromID(hwnd, IDC_TEXT_REPLACE))
                    mem.szReplace = ItemText(hwnd, IDC_TEXT_REPLACE);
                mem.fMatchCase = WinSendDlgItemMsg(hwnd, IDC_TEXT_CASE, BM_QUERYCHECK, 0, 0) != 0;
            }
        }
        break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

bool TextSearchCommand(HWND hwnd, uint16_t usCommand)
{
    switch (usCommand) {
    case IDM_TEXT_FIND:
        Find(hwnd, true);
        return true;
    case IDM_TEXT_FIND_NEXT:
        Find(hwnd, false);
        return true;
    case IDM_TEXT_REPLACE:
        ReplaceAll(hwnd);
        return true;
    case IDM_TEXT_GOTO:
        GoToLine(hwnd);
        return true;
    }
    return false;
}
