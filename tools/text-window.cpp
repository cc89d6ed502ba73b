// The text file window: its client "=Text" (a multi-line entry field that knows its
// file), the frame's subclass, opening, saving, the changed mark, the discard question
// and the saved copies written when the program must end at once.
#include "tools/text-window.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <span>

#include "desk/desk.h"
#include "kw-text/device/input/keys.h"
#include "kw-text/support/aux-util.h"
#include "kw-text/support/path.h"
#include "tools/text-file.h"

namespace {

// The client follows the thumbs live; no border, wrap or scroll bars of its own.
constexpr uint32_t kTextClientStyle = WS_VISIBLE | MLS_VTRACK | MLS_HTRACK;
constexpr uint16_t kTextBlockSize = 8192;
// Reading and writing go in chunks this big: a big file takes few system calls.
constexpr size_t kTextChunk = 64 * 1024;

constexpr const char *kStatusEditing = "Editing";
constexpr const char *kStatusViewing = "Viewing";

// What a client knows beyond the control: its state flags, its file and what the file
// was like when it was read or saved.
struct TextDoc : DocData {
    uint16_t fsState = 0;
    FileStamp stamp;
};

std::string szDialogMemory;      // where the text windows' file dialogs start
bool fStopLoading = false;       // the control ran out of memory while loading
std::vector<HWND> aTextClients;  // every client alive, for the saved copies

extern const DocKind kTextKind;

TextDoc *Doc(HWND hwnd) { return static_cast<TextDoc *>(DocQueryData(kTextKind, hwnd)); }
HWND FrameOf(HWND hwndClient) { return WinQueryWindow(hwndClient, QW_PARENT); }

// The control's text as the file holds it (CR LF line ends, no soft breaks), in chunks:
// the source that saving and the saved copy write from.
class TextExporter {
public:
    explicit TextExporter(HWND hwnd) : hwnd_(hwnd), ach_(kTextChunk)
    {
        WinSendMsg(hwnd_, MLM_SETIMPORTEXPORT, MPFROMP(ach_.data()), MPFROMLONG(uint32_t(ach_.size())));
        WinSendMsg(hwnd_, MLM_FORMAT, MPFROMSHORT(MLFIE_CFTEXT), 0);
    }
    ~TextExporter() { WinSendMsg(hwnd_, MLM_SETIMPORTEXPORT, 0, 0); }
    TextExporter(const TextExporter &) = delete;
    TextExporter &operator=(const TextExporter &) = delete;

    ChunkSource Source()
    {
        return [this] {
            uint32_t cbWanted = 0xFFFFFFFF;
            const auto cb =
                static_cast<size_t>(LONGFROMMP(WinSendMsg(hwnd_, MLM_EXPORT, MPFROMP(&ipt_), MPFROMP(&cbWanted))));
            return std::span<const char>(ach_.data(), std::min(cb, ach_.size()));
        };
    }

private:
    HWND hwnd_;
    std::vector<char> ach_;
    IPT ipt_ = 0;
};

void SetTitle(HWND hwnd)
{
    const std::string szTitle = " " + Doc(hwnd)->szName + " ";
    WinSetWindowText(FrameOf(hwnd), szTitle.c_str());
}

// Does nothing when the flag already says so; else the flag, the control's own flag and
// the close box follow.
void MarkChanged(HWND hwnd, bool fChanged)
{
    TextDoc *pdoc = Doc(hwnd);
    if (!pdoc || ((pdoc->fsState & kTextChanged) != 0) == fChanged)
        return;
    pdoc->fsState ^= kTextChanged;
    WinSendMsg(hwnd, MLM_SETCHANGED, MPFROMSHORT(fChanged), 0);
    DocSetCloseBox(hwnd, fChanged);
}

// The file into the control, replacing its text. The reader's buffer is the control's
// import buffer, so every byte is copied once, into the text.
FileOutcome ReadIntoControl(HWND hwnd, const char *pszPath, FileStamp &stamp)
{
    WinSendMsg(hwnd, MLM_FORMAT, MPFROMSHORT(MLFIE_CFTEXT), 0);
    WinSendMsg(hwnd, MLM_DISABLEREFRESH, 0, 0);
    WinSendMsg(hwnd, MLM_DELETE, 0, WinSendMsg(hwnd, MLM_QUERYTEXTLENGTH, 0, 0));
    fStopLoading = false;
    IPT ipt = 0;
    const FileOutcome outcome = ReadTextFile(
        pszPath, kTextChunk,
        [hwnd, &ipt](std::span<const char> chunk) {
            WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, MPFROMP(chunk.data()), MPFROMLONG(uint32_t(chunk.size())));
            WinSendMsg(hwnd, MLM_IMPORT, MPFROMP(&ipt), MPFROMLONG(uint32_t(chunk.size())));
            return !fStopLoading;
        },
        stamp);
    WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, 0, 0);
    WinSendMsg(hwnd, MLM_ENABLEREFRESH, 0, 0);
    if (outcome) {
        // The flag is cleared whatever it said: emptying the control marked it changed.
        Doc(hwnd)->fsState |= kTextChanged;
        MarkChanged(hwnd, false);
    }
    return outcome;
}

// The stamp to check a save against: the one read, when the path names the file the
// window read (by any name); none for another file, whose overwriting the user allowed.
FileStamp StampToCheck(const TextDoc &doc, const std::string &szPath)
{
    struct stat st {};
    if (doc.stamp.fKnown && stat(szPath.c_str(), &st) == 0 && st.st_dev == doc.stamp.dev && st.st_ino == doc.stamp.ino)
        return doc.stamp;
    return FileStamp{};
}

void Save(HWND hwnd, bool fAskName)
{
    TextDoc &doc = *Doc(hwnd);
    std::string szPath = doc.szName;
    if (fAskName || szPath.empty()) {
        if (!DocAskForPath(kTextSaveTitle, szDialogMemory, szPath))
            return;
        if (access(szPath.c_str(), F_OK) == 0 &&
            ErrorBox(kTextOverwrite, szPath.c_str(), kTextWarningTitle, MB_OKCANCEL) == MBID_CANCEL)
            return;
    }
    FileStamp stamp;
    FileOutcome outcome;
    {
        TextExporter exporter(hwnd);
        outcome = SaveTextFile(szPath.c_str(), StampToCheck(doc, szPath), exporter.Source(), stamp);
    }
    if (!outcome) {
        ErrorBox(outcome.pszMessage, outcome.Detail(szPath).c_str(), nullptr, MB_OK);
        return;
    }
    MarkChanged(hwnd, false);
    std::string szAbsolute;
    doc.szName = QueryTrueName(szPath.c_str(), szAbsolute) ? szAbsolute : szPath;
    doc.stamp = stamp;
    SetTitle(hwnd);
    DocRefreshStatus(hwnd);
}

// A changed text asks first; Cancel raises the window and keeps it (and stops an exit
// in progress). 1 when the window stays.
MRESULT Close(HWND hwnd)
{
    const TextDoc *pdoc = Doc(hwnd);
    if (pdoc && (pdoc->fsState & kTextChanged) &&
        ErrorBox(kTextDiscard, pdoc->szName.c_str(), kTextWarningTitle, MB_OKCANCEL) == MBID_CANCEL) {
        DocRaise(hwnd, TRUE);
        return 1;
    }
    WinDestroyWindow(FrameOf(hwnd));
    return 0;
}

MRESULT Command(HWND hwnd, uint16_t usCommand)
{
    switch (usCommand) {
    case IDM_SAVE:
        Save(hwnd, false);
        return 1;
    case IDM_SAVE_AS:
        Save(hwnd, true);
        return 1;
    case IDM_CUT:
        WinSendMsg(hwnd, MLM_CUT, 0, 0);
        break;
    case IDM_COPY:
        WinSendMsg(hwnd, MLM_COPY, 0, 0);
        break;
    case IDM_PASTE:
        WinSendMsg(hwnd, MLM_PASTE, 0, 0);
        break;
    case IDM_CLEAR:
        WinSendMsg(hwnd, MLM_CLEAR, 0, 0);
        break;
    case IDM_SELECT_ALL:
        // Ctrl with the keypad's centre key: the control's select-all.
        WinSendMsg(hwnd, WM_CHAR, MPFROMSHORT(KC_VIRTUALKEY | KC_CTRL), MPFROM2SHORT(0, VK_PADCENTER));
        break;
    }
    return 0;
}

// Tells, after opening, that an earlier run left a saved copy of this file.
void MentionSavedCopy(const std::string &szPath)
{
    const std::string szCopy = SavedCopyName(szPath);
    if (access(szCopy.c_str(), F_OK) == 0)
        ErrorBox(kMsgSavedCopyExists, szCopy.c_str(), kTextWarningTitle, MB_OK);
}

MRESULT Notify(HWND hwnd, MPARAM mp1, MPARAM)
{
    if (SHORT2FROMMP(mp1) == MLN_CHANGE)
        MarkChanged(hwnd, true);
    else if (SHORT2FROMMP(mp1) == MLN_MEMERROR)
        fStopLoading = true;
    return 0;
}

// A selection that is not empty: its start before its end.
bool HasSelection(HWND hwnd)
{
    const MRESULT mrStart = WinSendMsg(hwnd, MLM_QUERYSEL, MPFROMSHORT(MLFQS_MINSEL), 0);
    const MRESULT mrEnd = WinSendMsg(hwnd, MLM_QUERYSEL, MPFROMSHORT(MLFQS_MAXSEL), 0);
    return mrStart < mrEnd;
}

// Text and border in one colour, the selection in another.
constexpr DocColour kTextColours[] = {{0, 4}, {1, 6}, {2, 4}};

constexpr DocKind kTextKind{
    .fsKind = kKindText,
    .pszBaseClass = "#MLEF",
    .pszClass = kTextClass,
    .pszIconTitle = kTextIconTitle,
    .idAccel = IDA_TEXT,
    .idPopup = IDM_TEXT_POPUP,
    .usColorSet = CSC_MLE,
    .colours = kTextColours,
    .fsCommands = kDocCanSave | kDocCanEdit | kDocCanCopy,
    .pfnClientProc = TextWndProc,
    .pfnStatusText = TextStatusText,
    .pfnHasSelection = HasSelection,
    .pfnNotify = Notify,
    .pfnNewData = [] { return std::unique_ptr<DocData>(std::make_unique<TextDoc>()); },
};

}  // namespace

std::string TextQueryName(HWND hwndClient) { return DocQueryName(hwndClient); }

uint16_t TextQueryState(HWND hwndClient)
{
    const TextDoc *pdoc = Doc(hwndClient);
    return pdoc ? pdoc->fsState : 0;
}

std::string TextStatusText(HWND hwndClient)
{
    const bool fReadOnly = WinSendMsg(hwndClient, MLM_QUERYREADONLY, 0, 0) != 0;
    return std::string(fReadOnly ? kStatusViewing : kStatusEditing) + " file " + TextQueryName(hwndClient);
}

MRESULT TextWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CREATE:
        if (const MRESULT mr = DocClientProc(kTextKind, hwnd, msg, mp1, mp2))
            return mr;
        aTextClients.push_back(hwnd);
        return 0;
    case WM_DESTROY:
        std::erase(aTextClients, hwnd);
        break;
    case WM_COMMAND:
        return Command(hwnd, SHORT1FROMMP(mp1));
    case WM_CLOSE:
        return Close(hwnd);
    }
    return DocClientProc(kTextKind, hwnd, msg, mp1, mp2);
}

BOOL TextOpen(const char *pszPath)
{
    std::string szPath;
    if (pszPath && *pszPath)
        szPath = pszPath;
    else if (!DocAskForPath(kTextOpenTitle, szDialogMemory, szPath))
        return FALSE;

    MLECTLDATA mlecd;
    mlecd.cbBlock = kTextBlockSize;
    const HWND hwnd = DocCreateWindow(kTextKind, kTextClientStyle, &mlecd);
    if (!hwnd)
        return FALSE;
    const HWND hwndFrame = FrameOf(hwnd);
    WinMleUseScrollBars(hwnd, WinWindowFromID(hwndFrame, FID_VERTSCROLL), WinWindowFromID(hwndFrame, FID_HORZSCROLL));
    DocPlaceFrame(hwndFrame);

    TextDoc &doc = *Doc(hwnd);
    if (const FileOutcome outcome = ReadIntoControl(hwnd, szPath.c_str(), doc.stamp); !outcome) {
        WinDestroyWindow(hwndFrame);
        ErrorBox(outcome.pszMessage, outcome.Detail(szPath).c_str(), nullptr, MB_OK);
        return FALSE;
    }
    doc.szName = szPath;
    SetTitle(hwnd);
    DocRefreshStatus(hwnd);
    WinShowWindow(hwndFrame, TRUE);
    WinSetFocus(hwnd);
    MentionSavedCopy(szPath);
    return TRUE;
}

bool RegisterTextWindow()
{
    if (!DocRegisterKind(kTextKind))
        return false;
    RegisterDocOpener(DocOpener::Text, [](const char *pszPath) { return TextOpen(pszPath) != FALSE; });
    return true;
}

std::vector<std::string> TextWriteSavedCopies()
{
    std::vector<std::string> aszWritten;
    for (const HWND hwnd : aTextClients) {
        const TextDoc *pdoc = Doc(hwnd);
        if (!pdoc || !(pdoc->fsState & kTextChanged) || pdoc->szName.empty())
            continue;
        std::string szCopy;
        TextExporter exporter(hwnd);
        if (const FileOutcome outcome = WriteSavedCopy(pdoc->szName.c_str(), exporter.Source(), szCopy))
            aszWritten.push_back(szCopy);
        else
            AuxLog("Saved copy of %s not written: %s %s", pdoc->szName.c_str(), outcome.pszMessage,
                   outcome.szReason.c_str());
    }
    return aszWritten;
}
