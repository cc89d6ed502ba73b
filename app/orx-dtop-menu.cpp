// The desktop's menu rules: which items are enabled and checked for the active
// document, and the help line of the highlighted item in the status line, with the
// text that was there before put back when the menu closes.
#include <cstdio>
#include <optional>
#include <string>

#include "app/app-state.h"
#include "app/orx-dtop.h"
#include "app/status.h"
#include "desk/doc-kind.h"

namespace {

// The menu styles after which a menu's help saves the status text: a bar or a pop-up.
constexpr uint32_t kSavingMenuStyles = MS_ACTIONBAR | MS_POPUP;
constexpr size_t kHelpTextChars = 127;

std::optional<std::string> &SavedMenuText()
{
    static std::optional<std::string> szSaved;
    return szSaved;
}

void SetAttr(HWND hwndMenu, uint16_t id, uint16_t fsMask, bool fSet)
{
    WinSendMsg(hwndMenu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE), MPFROM2SHORT(fsMask, fSet ? fsMask : 0));
}

void Enable(HWND hwndMenu, uint16_t id, bool fEnabled) { SetAttr(hwndMenu, id, MIA_DISABLED, !fEnabled); }

// What the active document offers (kDoc* bits): it is asked, 0 when there is none.
uint16_t ActiveCommands()
{
    const HWND hwnd = DeskActiveDoc();
    return hwnd ? static_cast<uint16_t>(WinSendMsg(hwnd, WM_QUERYDOCCOMMANDS, 0, 0)) : 0;
}

// The items of the File menu that save a document.
void FileRule(HWND hwndMenu)
{
    const bool fSave = (ActiveCommands() & kDocCanSave) != 0;
    Enable(hwndMenu, IDM_SAVE, fSave);
    Enable(hwndMenu, IDM_SAVE_AS, fSave);
}

bool ClipboardHasText() { return WinQueryClipbrdFmtInfo(CF_TEXT, nullptr) != FALSE; }

// Undo, Redo, Cut, Copy, Paste, Clear and Select all follow what the active document
// offers;
// Paste also needs text on the clipboard; Cut, Copy and Clear need a selection.
void EditRule(HWND hwndMenu)
{
    const uint16_t fs = ActiveCommands();
    const bool fEdit = (fs & kDocCanEdit) != 0;
    const bool fCopy = (fs & kDocCanCopy) != 0;
    const bool fSelection = (fs & kDocHasSelection) != 0;
    Enable(hwndMenu, IDM_CUT, fEdit && fSelection);
    Enable(hwndMenu, IDM_COPY, fCopy && fSelection);
    Enable(hwndMenu, IDM_PASTE, fEdit && ClipboardHasText());
    Enable(hwndMenu, IDM_CLEAR, fEdit && fSelection);
    Enable(hwndMenu, IDM_SELECT_ALL, fCopy);
    // Undo and Redo: an editable document with a step to take.
    const HWND hwndDoc = DeskActiveDoc();
    const MRESULT mrUndo = fEdit && hwndDoc ? WinSendMsg(hwndDoc, MLM_QUERYUNDO, 0, 0) : 0;
    Enable(hwndMenu, IDM_UNDO, SHORT1FROMMP(mrUndo) != 0);
    Enable(hwndMenu, IDM_REDO, SHORT2FROMMP(mrUndo) != 0);
}

// The frame of the active document: a frame's client has it as its parent, an inspector
// dialog is its own frame.
HWND ActiveFrame()
{
    const HWND hwndActive = DeskActiveDoc();
    return !hwndActive || WinIsFrameWindow(hwndActive) ? hwndActive : WinQueryWindow(hwndActive, QW_PARENT);
}

uint32_t ActiveFrameStyle() { return WinQueryWindowULong(ActiveFrame(), QWL_STYLE); }

// Whether the active document's frame would let itself be tracked so: the question its
// own tracking asks first (a maximised document is neither moved nor sized, one without
// a sizing border, such as an inspector or an icon, is only moved).
bool ActiveFrameTracks(uint16_t fsTrack)
{
    const HWND hwndFrame = ActiveFrame();
    TRACKINFO ti{};
    return hwndFrame && WinSendMsg(hwndFrame, WM_QUERYTRACKINFO, MPFROMSHORT(fsTrack | TF_VALIDATE), MPFROMP(&ti)) != 0;
}

}  // namespace

bool DesktopWindowCommandEnabled(uint16_t idCommand)
{
    if (!DeskActiveDoc())
        return false;
    switch (idCommand) {
    case IDM_WIN_MAXIMIZE:
        // Zoom restores an icon or a maximised frame; a dialog is never maximised.
        return (ActiveFrameStyle() & (WS_MINIMIZED | WS_MAXIMIZED)) != 0 || !WinIsFrameWindow(DeskActiveDoc());
    case IDM_WIN_MOVE:
        return ActiveFrameTracks(TF_MOVE | TF_SETPOINTERPOS);
    case IDM_WIN_SIZE:
        return ActiveFrameTracks(TF_SETPOINTERPOS);
    }
    return true;
}

MRESULT DesktopInitMenu(HWND, MPARAM mp1, MPARAM mp2)
{
    HWND hwndMenu = HWNDFROMMP(mp2);
    switch (SHORT1FROMMP(mp1)) {
    case IDM_FILE:
        FileRule(hwndMenu);
        break;
    case IDM_EDIT:
    case IDM_SCREEN_POPUP:
        EditRule(hwndMenu);
        break;
    case IDM_WINDOW:
        for (uint16_t id = IDM_WIN_MAXIMIZE; id <= IDM_WIN_TILE; ++id)
            Enable(hwndMenu, id, DesktopWindowCommandEnabled(id));
        break;
    case IDM_VIEW_POPUP:
        EditRule(hwndMenu);
        SetAttr(hwndMenu, IDM_VIEW_WRAP, MIA_CHECKED, (DeskViewOptions() & kViewWordWrap) != 0);
        SetAttr(hwndMenu, IDM_VIEW_SOFTCR, MIA_CHECKED, (DeskViewOptions() & kViewSoftReturns) != 0);
        SetAttr(hwndMenu, IDM_VIEW_SHOWCTL, MIA_CHECKED, (DeskViewOptions() & kViewShowControls) != 0);
        break;
    case IDM_DUMP_POPUP:
        SetAttr(hwndMenu, IDM_DUMP_NOHEX, MIA_CHECKED, (DeskViewOptions() & kViewNoHex) != 0);
        break;
    case IDM_TEXT_POPUP:
        EditRule(hwndMenu);
        FileRule(hwndMenu);
        SetAttr(hwndMenu, IDM_TEXT_WRAP, MIA_CHECKED,
                DeskActiveDoc() && WinSendMsg(DeskActiveDoc(), MLM_QUERYWRAP, 0, 0) != 0);
        break;
    case IDM_BINARY_POPUP:
        EditRule(hwndMenu);
        break;
    }
    return 0;
}

MRESULT DesktopMenuSelect(HWND, MPARAM mp1, MPARAM mp2)
{
    if (SHORT2FROMMP(mp1))
        return TRUE;  // chosen: nothing to show
    const bool fSavingMenu = (WinQueryWindowULong(HWNDFROMMP(mp2), QWL_STYLE) & kSavingMenuStyles) != 0;
    std::optional<std::string> &szSaved = SavedMenuText();
    const uint16_t id = SHORT1FROMMP(mp1);
    if (id == 0xFFFF) {
        if (szSaved && fSavingMenu) {
            StatusSetText(szSaved->c_str());
            szSaved.reset();
        } else {
            StatusSetText("");  // cleared, but a text that can still be pushed
        }
        return TRUE;
    }
    if (!szSaved && fSavingMenu) {
        const char *pszCurrent = StatusQueryText();
        szSaved = pszCurrent ? pszCurrent : "";
    }
    char szHelp[kHelpTextChars + 1] = {};
    if (WinLoadString(DeskResFile(), id, sizeof szHelp, szHelp) == 0)
        std::snprintf(szHelp, sizeof szHelp, "No status bar help for id %d", static_cast<int>(id));
    StatusSetText(szHelp);
    return TRUE;
}

void DesktopForgetMenuHelp() { SavedMenuText().reset(); }
