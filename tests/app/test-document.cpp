// A small document frame for the tests of the shared document handlers.
#include "tests/app/test-document.h"

#include "desk/desk.h"

namespace {

// Builds the two kinds of frame the document handler tests work on: a text document and a dialog.
// Each opener describes its single child in a CREATESTRUCT and hands it to OpenTestFrame, which
// creates, subclasses, lays out and focuses the frame. A text document tracks activation in its
// client procedure, a dialog in its frame procedure. The class "=TDoc" must be registered before
// either is opened.
constexpr uint16_t kTestDocumentKind = kKindText;

// Each document window makes itself the active document on activation and stops being
// it on deactivation or destruction.
void NoteActive(HWND hwnd, bool fActive, uint16_t fsKind)
{
    // Clearing checks the holder first, so a late deactivation or destruction leaves a window that
    // has since registered itself in place.
    if (fActive)
        DeskSetActiveDoc(hwnd, fsKind);
    else if (DeskActiveDoc() == hwnd)
        DeskSetActiveDoc(nullptr, 0);
}

MRESULT TestDocFrameProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2) { return DocDefProc(hwnd, msg, mp1, mp2); }

MRESULT TestDocClientProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_ACTIVATE:
        NoteActive(hwnd, SHORT1FROMMP(mp1), kTestDocumentKind);
        return DocActivate(hwnd, SHORT1FROMMP(mp1));
    case WM_MINMAXFRAME:
        DocMinMax(hwnd, PVOIDFROMMP<SWP>(mp1));
        return 0;
    case WM_CLOSE:
        // Closing the client takes the whole frame down, not just the client.
        WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
        return 0;
    case WM_DESTROY:
        NoteActive(hwnd, false, 0);
        break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT TestDocDialogProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_ACTIVATE:
        NoteActive(hwnd, SHORT1FROMMP(mp1), kKindSquish);
        DlgActivate(hwnd, SHORT1FROMMP(mp1));
        break;
    case WM_MINMAXFRAME:
        // The result is inverted: true from DlgMinMax becomes 0, the value the client procedure
        // returns after DocMinMax, and false becomes 1.
        return !DlgMinMax(hwnd, PVOIDFROMMP<SWP>(mp1));
    case WM_DESTROY:
        NoteActive(hwnd, false, 0);
        break;
    }
    return DocDefProc(hwnd, msg, mp1, mp2);
}

// A frame in the work area with the given procedure and one child; with its close box,
// laid out, shown and the child focused. Null (and nothing left) when a part fails.
HWND OpenTestFrame(uint32_t flCreate, PFNWP pfnwp, const char *pszTitle, int16_t x, int16_t y, int16_t cx, int16_t cy,
                   const CREATESTRUCT &csChild)
{
    FRAMECDATA fcd{kFrameCDataSize, flCreate, 0, nullptr};
    HWND hwndFrame = WinCreateWindow(DeskWorkArea(), "#FWIN", pszTitle, 0, x, y, cx, cy, nullptr, HWND_TOP, 0, &fcd);
    if (!hwndFrame)
        return nullptr;
    // Subclassed before the child and close box exist, so pfnwp sees the frame messages they
    // cause, but not those of the frame's own creation.
    WinSubclassWindow(hwndFrame, pfnwp);
    HWND hwndChild = WinCreateWindow(hwndFrame, "=TDoc", csChild.pszText, WS_VISIBLE, csChild.x, csChild.y, csChild.cx,
                                     csChild.cy, hwndFrame, csChild.hwndInsertBehind, csChild.id, nullptr);
    // Destroying the frame also destroys a child already made.
    if (!hwndChild || !DocAddCloseBox(hwndFrame)) {
        WinDestroyWindow(hwndFrame);
        return nullptr;
    }
    // The layout runs after the close box is added and while the frame is still hidden.
    WinSendMsg(hwndFrame, WM_UPDATEFRAME, 0, 0);
    WinShowWindow(hwndFrame, TRUE);
    WinSetFocus(hwndChild);
    return hwndFrame;
}

}  // namespace

bool TestDocumentRegisterClass() { return WinRegisterClass("=TDoc", TestDocClientProc, 0, 0) != nullptr; }

HWND OpenTestDocument(const char *pszTitle, int16_t x, int16_t y, int16_t cx, int16_t cy)
{
    CREATESTRUCT csClient;
    csClient.pszText = pszTitle;
    csClient.hwndInsertBehind = HWND_BOTTOM;
    // The frame's layout finds its client by this id.
    csClient.id = FID_CLIENT;
    return OpenTestFrame(FCF_TITLEBAR | FCF_SIZEBORDER | FCF_VERTSCROLL | FCF_HORZSCROLL, TestDocFrameProc, pszTitle, x,
                         y, cx, cy, csClient);
}

HWND OpenTestDocumentDialog(const char *pszTitle, int16_t x, int16_t y, int16_t cx, int16_t cy)
{
    CREATESTRUCT csItem;
    csItem.pszText = "item";
    csItem.x = 1;
    csItem.y = 1;
    csItem.cx = 6;
    csItem.cy = 1;
    csItem.hwndInsertBehind = HWND_TOP;
    csItem.id = 1;
    return OpenTestFrame(FCF_TITLEBAR | FCF_DLGBORDER, TestDocDialogProc, pszTitle, x, y, cx, cy, csItem);
}
