// The DOS screen window: its client "=Scrn" paints the saved image itself, keeps the
// cell cursor, the selection and the scroll position, drives the frame's scroll bars,
// copies the selected text and hands Space and Enter to the desktop's shell command.
#include "tools/screen-window.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "desk/desk.h"
#include "kw-text/controls/control-util.h"
#include "kw-text/device/input/keys.h"
#include "tools/screen-image.h"

namespace {

// The single DOS screen window, or null. Set once WM_CREATE has succeeded and cleared by
// WM_DESTROY; the image itself is kept elsewhere and does not depend on it.
HWND hwndScreen = nullptr;

constexpr uint32_t kScreenClassStyle = uint32_t{WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_PARENTCLIP} | CS_HITTEST;
constexpr int16_t kSlotBackground = 4;  // colour map slots: the window's background
constexpr int16_t kSlotSelection = 6;   // and the selected cells

struct ScreenData final : DocData {
    // Cursor, anchor and selection are in image cells, and ptlScroll is the image cell at the
    // window's top left. A window position is the image position less ptlScroll: image row 30 with
    // the view at row 10 stands on window row 20.
    SCREENSTATE st;
};

// Declared here because the helpers need it before kScreenKind, on which its definition rests, can
// be written.
ScreenData *DataOf(HWND hwnd);

// The window's size in cells.
SIZEL ViewOf(HWND hwnd)
{
    RECTL rcl;
    WinQueryWindowRect(hwnd, &rcl);
    // The rectangle's edges are inclusive, hence the added 1; an empty rectangle gives 0 and not a
    // negative size.
    return SIZEL{static_cast<int16_t>(std::max(0, rcl.xRight - rcl.xLeft + 1)),
                 static_cast<int16_t>(std::max(0, rcl.yBottom - rcl.yTop + 1))};
}

// The bars are children of the frame and so siblings of the client. A frame may lack one, so
// callers test for null.
HWND ScrollBarOf(HWND hwnd, bool fVert)
{
    return WinWindowFromID(WinQueryWindow(hwnd, QW_PARENT), fVert ? FID_VERTSCROLL : FID_HORZSCROLL);
}

// Without an image the side is 0, which makes the scroll limit 0 as well.
int ImageSide(bool fVert)
{
    const CellImage *pimg = ScreenImage();
    return pimg ? (fVert ? pimg->cy : pimg->cx) : 0;
}

int16_t ScrollLimit(HWND hwnd, bool fVert)
{
    const SIZEL sizl = ViewOf(hwnd);
    return ScreenScrollLimit(ImageSide(fVert), fVert ? sizl.cy : sizl.cx);
}

// The text cursor follows the cursor cell, wherever the view stands.
void MoveTextCursor(HWND hwnd, const SCREENSTATE &st)
{
    // The result may lie outside the window when the view has been scrolled away from the cursor.
    CtlMoveCursor(hwnd, static_cast<int16_t>(st.ptlCursor.x - st.ptlScroll.x),
                  static_cast<int16_t>(st.ptlCursor.y - st.ptlScroll.y));
}

void Repaint(HWND hwnd) { WinInvalidateWindow(hwnd, FALSE); }

// To be called after each change of anchor, cursor or SCRF_ROWS by a key or the mouse; it replaces
// whatever selection stood before, including one made by Select all.
void Reselect(SCREENSTATE &st)
{
    st.rclSel = ScreenSelection(st.ptlAnchor, st.ptlCursor, (st.fs & SCRF_ROWS) != 0, ScreenImageRect());
}

// Both scroll positions back inside their limits, and the bars told the range.
void UpdateBars(HWND hwnd, SCREENSTATE &st)
{
    // The limits depend on both window and image size. With 50 rows, a window growing from 20 to
    // 40 rows lowers the limit from 30 to 10, and a view at row 25 comes back to row 10.
    const int16_t cxLimit = ScrollLimit(hwnd, false);
    const int16_t cyLimit = ScrollLimit(hwnd, true);
    st.ptlScroll.x = std::clamp<int16_t>(st.ptlScroll.x, 0, cxLimit);
    st.ptlScroll.y = std::clamp<int16_t>(st.ptlScroll.y, 0, cyLimit);
    if (HWND hwndBar = ScrollBarOf(hwnd, true))
        WinSendMsg(hwndBar, SBM_SETSCROLLBAR, MPFROMSHORT(static_cast<uint16_t>(st.ptlScroll.y)),
                   MPFROM2SHORT(0, static_cast<uint16_t>(cyLimit)));
    if (HWND hwndBar = ScrollBarOf(hwnd, false))
        WinSendMsg(hwndBar, SBM_SETSCROLLBAR, MPFROMSHORT(static_cast<uint16_t>(st.ptlScroll.x)),
                   MPFROM2SHORT(0, static_cast<uint16_t>(cxLimit)));
    MoveTextCursor(hwnd, st);
}

// How a scroll or cursor target is given.
enum class To { Absolute, First, Last, Forward, Back };

// The result is not yet limited; the callers clamp it. It is worked out as int so that a step
// beyond the 16-bit range can't wrap before that. First and Last take no notice of n.
int Target(To to, int iNow, int n, int iFirst, int iLast)
{
    switch (to) {
    case To::Absolute:
        return n;
    case To::First:
        return iFirst;
    case To::Last:
        return iLast;
    case To::Forward:
        return iNow + n;
    case To::Back:
        return iNow - n;
    }
    return iNow;
}

// Scrolls the view; fWithCursor: the cursor moves by as much as the view. FALSE when the
// view stays where it is.
bool Scroll(HWND hwnd, bool fVert, To to, int n, bool fWithCursor = false)
{
    SCREENSTATE &st = DataOf(hwnd)->st;
    const int16_t iLimit = ScrollLimit(hwnd, fVert);
    // A reference into the window's state: assigning to iPos moves the view.
    int16_t &iPos = fVert ? st.ptlScroll.y : st.ptlScroll.x;
    const auto iTarget = static_cast<int16_t>(std::clamp(Target(to, iPos, n, 0, iLimit), 0, int{iLimit}));
    if (iTarget == iPos)
        return false;
    // Must come before iPos changes, because the cursor moves by the distance really scrolled.
    // From 10 with a page of 25 and a limit of 20, view and cursor both move by 10.
    if (fWithCursor)
        (fVert ? st.ptlCursor.y : st.ptlCursor.x) += static_cast<int16_t>(iTarget - iPos);
    iPos = iTarget;
    // A cursor that was out of view can be carried past the image's edge by a page step, so it is
    // brought back inside.
    st.ptlCursor = ScreenClampPoint(st.ptlCursor, ScreenImageRect());
    MoveTextCursor(hwnd, st);
    Repaint(hwnd);
    if (HWND hwndBar = ScrollBarOf(hwnd, fVert))
        WinSendMsg(hwndBar, SBM_SETPOS, MPFROMSHORT(static_cast<uint16_t>(iTarget)), 0);
    return true;
}

// Moves the cursor cell inside the image; FALSE when it stays.
bool MoveCursor(HWND hwnd, bool fVert, To to, int n = 0)
{
    SCREENSTATE &st = DataOf(hwnd)->st;
    const RECTL rcl = ScreenImageRect();
    const int iFirst = fVert ? rcl.yTop : rcl.xLeft;
    // Without an image the right and bottom edges are -1; raising the last cell to the first keeps
    // the clamp valid and the cursor at 0.
    const int iLast = std::max(iFirst, fVert ? int{rcl.yBottom} : int{rcl.xRight});
    int16_t &iPos = fVert ? st.ptlCursor.y : st.ptlCursor.x;
    const auto iTarget = static_cast<int16_t>(std::clamp(Target(to, iPos, n, iFirst, iLast), iFirst, iLast));
    // Callers use this FALSE to tell a cursor at the edge from one that moved, and then leave the
    // view alone.
    if (iTarget == iPos)
        return false;
    iPos = iTarget;
    MoveTextCursor(hwnd, st);
    return true;
}

bool CursorVisible(HWND hwnd)
{
    const SCREENSTATE &st = DataOf(hwnd)->st;
    const SIZEL sizl = ViewOf(hwnd);
    const int x = st.ptlCursor.x - st.ptlScroll.x;
    const int y = st.ptlCursor.y - st.ptlScroll.y;
    return x >= 0 && x < sizl.cx && y >= 0 && y < sizl.cy;
}

// --- Painting ----------------------------------------------------------------------

uint8_t SlotAttr(int16_t iSlot) { return CellAttr(WinQuerySysColor(iSlot)); }

void Paint(HWND hwnd, PS *pps)
{
    const SCREENSTATE &st = DataOf(hwnd)->st;
    const SIZEL sizl = ViewOf(hwnd);
    const RECTL rclWindow{0, 0, static_cast<int16_t>(sizl.cx - 1), static_cast<int16_t>(sizl.cy - 1)};
    // The background goes first over the whole window, since the image may be smaller than the
    // view or missing.
    PsDrawBox(pps, &rclWindow, nullptr, MakeCell(0, SlotAttr(kSlotBackground)), PSO_FILL);
    // The part of the image the window shows, in image cells; with the view at row 10 and 20 rows
    // high it runs from row 10 to row 29.
    const RECTL rclView{st.ptlScroll.x, st.ptlScroll.y, static_cast<int16_t>(st.ptlScroll.x + sizl.cx - 1),
                        static_cast<int16_t>(st.ptlScroll.y + sizl.cy - 1)};
    if (const CellImage *pimg = ScreenImage()) {
        // A buffer laid over the image's cells, only ever read from.
        const SIZEL sizlImage{static_cast<int16_t>(pimg->cx), static_cast<int16_t>(pimg->cy)};
        // The cast drops const only to suit PsCreate. The pointer calls PsDestroy at the end of
        // the block, while the kept image goes on owning the cells.
        const std::unique_ptr<PS, decltype(&PsDestroy)> psImage(
            PsCreate(const_cast<uint16_t *>(pimg->cells.data()), &sizlImage, nullptr, 0), PsDestroy);
        const POINTL ptlOrigin{0, 0};
        PsCopyRect(pps, psImage.get(), &ptlOrigin, &rclView, 0);
    } else {
        PsWriteText(pps, 0, 0, kScreenNoImage, -1, 0, PSO_CHARONLY);
    }
    // Only selected cells of the image that are in view are marked.
    const RECTL rclImage = ScreenImageRect();
    // The image is part of the intersection because StartOver leaves a one-cell selection at 0, 0
    // even when there is no image; the empty image rectangle then leaves nothing to mark.
    const RECTL rclSel{std::max({st.rclSel.xLeft, rclView.xLeft, rclImage.xLeft}),
                       std::max({st.rclSel.yTop, rclView.yTop, rclImage.yTop}),
                       std::min({st.rclSel.xRight, rclView.xRight, rclImage.xRight}),
                       std::min({st.rclSel.yBottom, rclView.yBottom, rclImage.yBottom})};
    if (rclSel.xLeft <= rclSel.xRight && rclSel.yTop <= rclSel.yBottom) {
        // Back to window cells: selected rows 12 to 15 with the view at row 10 are drawn on rows 2
        // to 5. Only the attributes change, so the characters stay readable.
        const RECTL rclShown{static_cast<int16_t>(rclSel.xLeft - st.ptlScroll.x),
                             static_cast<int16_t>(rclSel.yTop - st.ptlScroll.y),
                             static_cast<int16_t>(rclSel.xRight - st.ptlScroll.x),
                             static_cast<int16_t>(rclSel.yBottom - st.ptlScroll.y)};
        PsDrawBox(pps, &rclShown, nullptr, MakeCell(0, SlotAttr(kSlotSelection)), PSO_FILL | PSO_ATTRONLY);
    }
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

// --- Copy --------------------------------------------------------------------------

// The selected text onto the clipboard (and from there to the terminal's); its length,
// 0 when nothing was copied.
MRESULT Copy(HWND hwnd)
{
    const CellImage *pimg = ScreenImage();
    if (!pimg)
        return 0;
    const std::string sz = ScreenCopyText(*pimg, DataOf(hwnd)->st.rclSel);
    // Also the case for a selection of one cell, which is what a plain click leaves; the clipboard
    // then keeps what it had.
    if (sz.empty())
        return 0;
    char *psz = WinAllocClipbrdText(sz.data(), sz.size());
    if (!psz) {
        ErrorBeep();
        return 0;
    }
    if (!WinOpenClipbrd()) {
        // The clipboard has not taken the buffer yet, so it is still ours to free.
        std::free(psz);
        ErrorBeep();
        return 0;
    }
    WinEmptyClipbrd();
    // From here the buffer belongs to the clipboard, as CFI_CLIPBRDFREE tells it, and must not be
    // freed here.
    WinSetClipbrdData(psz, CF_TEXT, CFI_CLIPBRDFREE);
    WinCloseClipbrd();
    return static_cast<MRESULT>(sz.size());
}

// A command known here answers 1 even if it had nothing to copy; any other answers 0 and does not
// go on to DocClientProc.
MRESULT Command(HWND hwnd, uint16_t usCommand)
{
    switch (usCommand) {
    case IDM_COPY:
        Copy(hwnd);
        return 1;
    case IDM_SELECT_ALL:
        // Sets the rectangle directly and leaves anchor and cursor alone, so the next movement key
        // or drag works out a new selection from those.
        DataOf(hwnd)->st.rclSel = ScreenImageRect();
        Repaint(hwnd);
        return 1;
    }
    return 0;
}

// --- Keys --------------------------------------------------------------------------

// A movement key's action, with Ctrl or without; FALSE for a key that is not one.
bool MovementKey(HWND hwnd, uint16_t vk, bool fCtrl)
{
    // A reference, not a copy: positions read after a Scroll in the same key are the new ones.
    const SCREENSTATE &st = DataOf(hwnd)->st;
    const SIZEL sizl = ViewOf(hwnd);
    switch (vk) {
    // Without Ctrl the cursor moves one row, and the view follows by one row if the cursor is then
    // out of sight. At the image's edge MoveCursor gives FALSE and nothing scrolls.
    case VK_UP:
        if (fCtrl)
            Scroll(hwnd, true, To::Forward, 1);
        else if (MoveCursor(hwnd, true, To::Back, 1) && !CursorVisible(hwnd))
            Scroll(hwnd, true, To::Back, 1);
        return true;
    case VK_DOWN:
        if (fCtrl)
            Scroll(hwnd, true, To::Back, 1);
        else if (MoveCursor(hwnd, true, To::Forward, 1) && !CursorVisible(hwnd))
            Scroll(hwnd, true, To::Forward, 1);
        return true;
    case VK_PAGEUP:
        if (fCtrl) {
            MoveCursor(hwnd, true, To::First);
            Scroll(hwnd, true, To::First, 0);
        } else if (!Scroll(hwnd, true, To::Back, sizl.cy, true)) {
            // The view could not go further up, so the cursor jumps to its top row instead. Any
            // other Page Up moves view and cursor by the same distance.
            MoveCursor(hwnd, true, To::Absolute, st.ptlScroll.y);
        }
        return true;
    case VK_PAGEDOWN:
        if (fCtrl) {
            MoveCursor(hwnd, true, To::Last);
            Scroll(hwnd, true, To::Last, 0);
        } else if (!Scroll(hwnd, true, To::Forward, sizl.cy, true)) {
            // The last row in view: with the view at 15 and 10 rows high that is 24. MoveCursor
            // limits it when the image ends sooner.
            MoveCursor(hwnd, true, To::Absolute, st.ptlScroll.y + sizl.cy - 1);
        }
        return true;
    case VK_LEFT:
        if (fCtrl) {
            // Ctrl turns the key into a page step sideways; once the view is at the left edge, the
            // cursor goes to the first column.
            if (!Scroll(hwnd, false, To::Back, sizl.cx, true))
                MoveCursor(hwnd, false, To::First);
        } else if (MoveCursor(hwnd, false, To::Back, 1) && !CursorVisible(hwnd)) {
            Scroll(hwnd, false, To::Back, 1);
        }
        return true;
    case VK_RIGHT:
        if (fCtrl) {
            if (!Scroll(hwnd, false, To::Forward, sizl.cx, true))
                MoveCursor(hwnd, false, To::Last);
        } else if (MoveCursor(hwnd, false, To::Forward, 1) && !CursorVisible(hwnd)) {
            Scroll(hwnd, false, To::Forward, 1);
        }
        return true;
    case VK_HOME:
        if (fCtrl) {
            // Goes to the top row in view and keeps the column; without Ctrl, Home goes to the
            // first column and keeps the row.
            MoveCursor(hwnd, true, To::Absolute, st.ptlScroll.y);
        } else {
            MoveCursor(hwnd, false, To::First);
            Scroll(hwnd, false, To::First, 0);
        }
        return true;
    case VK_END:
        if (fCtrl) {
            MoveCursor(hwnd, true, To::Absolute, st.ptlScroll.y + sizl.cy - 1);
        } else {
            MoveCursor(hwnd, false, To::Last);
            Scroll(hwnd, false, To::Last, 0);
        }
        return true;
    }
    return false;
}

// A key-down with a virtual key; FALSE for every other key, which the default
// procedure gets.
bool Char(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const uint16_t fsKey = KeyFlagsFromMp(mp1);
    // One comparison for three conditions: the virtual-key flag must be set, and both Alt and
    // key-up must be clear.
    if ((fsKey & (KC_VIRTUALKEY | KC_ALT | KC_KEYUP)) != KC_VIRTUALKEY)
        return false;
    const uint16_t vk = VirtualKeyFromMp(mp2);
    const bool fCtrl = (fsKey & KC_CTRL) != 0;
    if (vk == VK_INSERT && fCtrl) {
        Copy(hwnd);
        return true;
    }
    if (vk == VK_ENTER || vk == VK_NEWLINE || vk == VK_SPACE) {
        // The desktop runs the shell once this key is done with.
        WinPostMsg(WinQueryDesktopWindow(), WM_COMMAND, MPFROMSHORT(IDM_DOSSHELL), 0);
        return true;
    }
    SCREENSTATE &st = DataOf(hwnd)->st;
    const bool fShift = (fsKey & KC_SHIFT) != 0;
    // The anchor is fixed before the cursor moves, and only by the first shifted key of a run.
    // From column 5, three times Shift+Right keeps the anchor at 5 and selects columns 5 to 8.
    if (fShift && !(st.fs & SCRF_KEYSEL))
        st.ptlAnchor = st.ptlCursor;
    // A key held while the program was busy comes once with its count.
    const unsigned cTimes = vk == VK_HOME || vk == VK_END ? 1 : KeyTimesFromMp(mp1);
    if (!MovementKey(hwnd, vk, fCtrl))
        return false;
    // Starts at 1 because the call above was the first step; that call also found out whether the
    // key is a movement key.
    for (unsigned i = 1; i < cTimes; ++i)
        MovementKey(hwnd, vk, fCtrl);
    if (fShift) {
        st.fs |= SCRF_KEYSEL;
    } else {
        // Without Shift the selection shrinks to the cursor cell and the next shifted key starts a
        // new run.
        st.ptlAnchor = st.ptlCursor;
        st.fs &= static_cast<uint16_t>(~SCRF_KEYSEL);
    }
    Reselect(st);
    Repaint(hwnd);
    return true;
}

// --- Mouse -------------------------------------------------------------------------

POINTL CellUnder(HWND hwnd, MPARAM mp1)
{
    // The pointer may be outside the window during a drag, even at negative positions; the result
    // is still a cell at the image's edge, or 0, 0 without an image.
    const SCREENSTATE &st = DataOf(hwnd)->st;
    const POINTL ptl = PointFromMP(mp1);
    return ScreenClampPoint(
        POINTL{static_cast<int16_t>(ptl.x + st.ptlScroll.x), static_cast<int16_t>(ptl.y + st.ptlScroll.y)},
        ScreenImageRect());
}

// A press (fRows: a double click) starts a selection from the cell under the pointer.
MRESULT ButtonDown(HWND hwnd, MPARAM mp1, bool fRows)
{
    if (WinSetCapture(hwnd)) {
        SCREENSTATE &st = DataOf(hwnd)->st;
        // SCRF_MOUSESEL stands for a running timer: ButtonUp stops the timer only if it is set. If
        // no timer could be started, dragging still selects through the capture, but there is no
        // auto-scroll.
        if (WinStartTimer(hwnd, TID_AUTOREPEAT, static_cast<uint16_t>(WinQuerySysValue(SV_FIRSTSCROLLRATE))))
            st.fs |= static_cast<uint16_t>(SCRF_MOUSESEL | (fRows ? SCRF_ROWS : 0));
        st.ptlCursor = CellUnder(hwnd, mp1);
        // Anchor and cursor start on the same cell, so a click selects that cell, or its whole row
        // with SCRF_ROWS, which has to be set before Reselect.
        st.ptlAnchor = st.ptlCursor;
        st.fs &= static_cast<uint16_t>(~SCRF_KEYSEL);
        Reselect(st);
        MoveTextCursor(hwnd, st);
        Repaint(hwnd);
    }
    if (!fRows)
        WinSetFocus(hwnd);
    return 1;
}

MRESULT MouseMove(HWND hwnd, MPARAM mp1)
{
    const HWND hwndCapture = WinQueryCapture();
    if (!hwndCapture || hwndCapture == hwnd)
        WinSetPointer(0);
    // Without the capture there is no drag, and a passing pointer changes nothing but its shape.
    if (hwndCapture != hwnd)
        return 1;
    SCREENSTATE &st = DataOf(hwnd)->st;
    st.ptlCursor = CellUnder(hwnd, mp1);
    Reselect(st);
    if (st.fs & SCRF_MOUSESEL) {
        const POINTL ptl = PointFromMP(mp1);
        const SIZEL sizl = ViewOf(hwnd);
        // The directions are worked out afresh on each move, so coming back into the window stops
        // the scrolling. They use window cells, since the image cell has already been clamped: in
        // a view 80 wide, x = 80 is the first position to the right of it.
        st.fs = static_cast<uint16_t>((st.fs & ~SCRF_DIRECTIONS) | (ptl.x < 0 ? SCRF_LEFTOF : 0) |
                                      (ptl.x >= sizl.cx ? SCRF_RIGHTOF : 0) | (ptl.y < 0 ? SCRF_ABOVE : 0) |
                                      (ptl.y >= sizl.cy ? SCRF_BELOW : 0));
    }
    MoveTextCursor(hwnd, st);
    Repaint(hwnd);
    return 1;
}

MRESULT ButtonUp(HWND hwnd)
{
    if (WinQueryCapture() != hwnd)
        return 1;
    // The capture is given back whether or not the timer ran.
    WinSetCapture(nullptr);
    SCREENSTATE &st = DataOf(hwnd)->st;
    if (st.fs & SCRF_MOUSESEL) {
        WinStopTimer(hwnd, TID_AUTOREPEAT);
        // The selection is not worked out again here, so whole rows stay selected although
        // SCRF_ROWS is cleared for the next press.
        st.fs &= static_cast<uint16_t>(~(SCRF_MOUSESEL | SCRF_ROWS | SCRF_DIRECTIONS));
    }
    return 1;
}

// One auto-scroll step while the pointer is held outside the window: several scrolls,
// one paint.
MRESULT AutoScroll(HWND hwnd)
{
    SCREENSTATE &st = DataOf(hwnd)->st;
    if (!(st.fs & SCRF_DIRECTIONS))
        return 0;
    // The first wait, set in ButtonDown, uses SV_FIRSTSCROLLRATE; from the first step on the timer
    // runs at SV_SCROLLRATE.
    WinStartTimer(hwnd, TID_AUTOREPEAT, static_cast<uint16_t>(WinQuerySysValue(SV_SCROLLRATE)));
    const uint16_t fs = st.fs;
    // While this is set WM_PAINT draws nothing, so a diagonal step does not show its halfway
    // state. It must be cleared before the final repaint below.
    st.fs |= SCRF_SCROLLING;
    bool fMoved = false;
    // Scroll stands first in the condition so that it runs even when fMoved is already true.
    if (fs & SCRF_ABOVE)
        fMoved = Scroll(hwnd, true, To::Back, 1) || fMoved;
    if (fs & SCRF_BELOW)
        fMoved = Scroll(hwnd, true, To::Forward, 1) || fMoved;
    if (fs & SCRF_LEFTOF)
        fMoved = Scroll(hwnd, false, To::Back, 1) || fMoved;
    if (fs & SCRF_RIGHTOF)
        fMoved = Scroll(hwnd, false, To::Forward, 1) || fMoved;
    st.fs &= static_cast<uint16_t>(~SCRF_SCROLLING);
    if (fMoved) {
        POINTL ptl;
        WinQueryPointerPos(hwnd, &ptl);
        // The view has moved under a pointer that may be still, so a move is sent to find the cell
        // now below it and stretch the selection that far.
        WinSendMsg(hwnd, WM_MOUSEMOVE, CtlPointMp(ptl.x, ptl.y), 0);
        // The message sent above may have ended the window, so its handle is checked before
        // further use.
        if (WinIsWindow(hwnd))
            WinInvalidateWindow(hwnd, TRUE);
    }
    return 1;
}

void Focus(HWND hwnd, bool fGaining)
{
    const SCREENSTATE &st = DataOf(hwnd)->st;
    if (fGaining) {
        CtlShowCursor(hwnd, static_cast<int16_t>(st.ptlCursor.x - st.ptlScroll.x),
                      static_cast<int16_t>(st.ptlCursor.y - st.ptlScroll.y), SV_CURSORUNDERLINE);
        return;
    }
    CURSORINFO ci;
    // The text cursor is destroyed only if it is this window's; another window may have put up its
    // own already.
    if (WinQueryCursorInfo(&ci) == hwnd)
        WinDestroyCursor(hwnd);
    // Losing the focus in the middle of a drag ends it as a release would, which frees the capture
    // and stops the timer. ButtonUp does not read the position, so -1 will do.
    if (WinQueryCapture() == hwnd)
        WinSendMsg(hwnd, WM_BUTTON1UP, static_cast<MPARAM>(-1), 0);
}

// VSCROLL and HSCROLL: the scroll bar's command as an absolute target.
void ScrollBarCommand(HWND hwnd, bool fVert, MPARAM mp2)
{
    const SCREENSTATE &st = DataOf(hwnd)->st;
    const SIZEL sizl = ViewOf(hwnd);
    const int iPos = fVert ? st.ptlScroll.y : st.ptlScroll.x;
    const int cPage = fVert ? sizl.cy : sizl.cx;
    // A command not listed below leaves the target at the present position, and Scroll then does
    // nothing.
    int iTarget = iPos;
    switch (SHORT2FROMMP(mp2)) {
    case SB_LINEUP:
        iTarget = iPos - 1;
        break;
    case SB_LINEDOWN:
        iTarget = iPos + 1;
        break;
    case SB_PAGEUP:
        iTarget = iPos - cPage;
        break;
    case SB_PAGEDOWN:
        iTarget = iPos + cPage;
        break;
    case SB_SLIDERTRACK:
    case SB_SLIDERPOSITION:
        iTarget = static_cast<int16_t>(SHORT1FROMMP(mp2));
        break;
    }
    // Scroll limits the target, so a line up from 0 stays at 0. The cursor keeps its image cell
    // and may go out of view.
    Scroll(hwnd, fVert, To::Absolute, iTarget);
}

// The window back at its top-left cell, for a new image or none.
void StartOver(HWND hwnd)
{
    SCREENSTATE &st = DataOf(hwnd)->st;
    st.ptlCursor = st.ptlAnchor = st.ptlScroll = POINTL{0, 0};
    st.fs &= static_cast<uint16_t>(~SCRF_KEYSEL);
    // One cell, which ScreenCopyText treats as nothing to copy.
    st.rclSel = RECTL{0, 0, 0, 0};
    // Needs the zeroed scroll position above and the new image already in place, as the bars'
    // range comes from the image's size.
    UpdateBars(hwnd, st);
    Repaint(hwnd);
    DocRefreshStatus(hwnd);
}

std::string StatusText(HWND) { return ScreenStatusLine(ScreenImage()); }

// There is no base class: ScreenWndProc does the painting and input itself. pfnNewData must go on
// making a ScreenData, the type DataOf casts to.
constexpr DocKind kScreenKind{
    .fsKind = kKindDosScreen,
    .pszBaseClass = nullptr,
    .pszClass = kScreenClass,
    .pszIconTitle = kScreenIconTitle,
    .idAccel = IDA_SCREEN,
    .idPopup = IDM_SCREEN_POPUP,
    .usColorSet = 0,
    .colours = {},
    .fsCommands = kDocCanCopy,
    .pfnClientProc = ScreenWndProc,
    .pfnStatusText = StatusText,
    .pfnHasSelection = nullptr,
    .pfnNotify = nullptr,
    .pfnNewData = [] { return std::unique_ptr<DocData>(std::make_unique<ScreenData>()); },
    .flClassStyle = kScreenClassStyle,
};

ScreenData *DataOf(HWND hwnd) { return static_cast<ScreenData *>(DocQueryData(kScreenKind, hwnd)); }

}  // namespace

MRESULT ScreenWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    // Until its record exists (and after it went) the client has nothing of its own.
    if (msg != WM_CREATE && !DataOf(hwnd))
        return DocClientProc(kScreenKind, hwnd, msg, mp1, mp2);
    switch (msg) {
    case WM_CREATE: {
        const MRESULT mr = DocClientProc(kScreenKind, hwnd, msg, mp1, mp2);
        // A result other than 0 means that the window was not made, so it is not remembered.
        if (!mr)
            hwndScreen = hwnd;
        return mr;
    }
    case WM_DESTROY:
        // Compared first so that a different window of this class can't clear the handle of the
        // remembered one.
        if (hwndScreen == hwnd)
            hwndScreen = nullptr;
        break;
    case WM_SIZE:
        // A new size changes the scroll limits, so the view may have to move back.
        UpdateBars(hwnd, DataOf(hwnd)->st);
        return 0;
    case WM_HITTEST:
        // A disabled window lets the pointer through to what lies beneath.
        return WinIsWindowEnabled(hwnd) ? HT_NORMAL : HT_TRANSPARENT;
    case WM_SETFOCUS:
        Focus(hwnd, SHORT1FROMMP(mp2) != 0);
        return 1;
    case WM_COMMAND:
        return Command(hwnd, SHORT1FROMMP(mp1));
    case WM_PAINT:
        // Holds painting back during an auto-scroll step; AutoScroll invalidates the window when
        // it is done.
        if (DataOf(hwnd)->st.fs & SCRF_SCROLLING)
            return 0;
        Paint(hwnd, PVOIDFROMMP<PS>(mp1));
        return 1;
    case WM_TIMER:
        if (SHORT1FROMMP(mp1) == TID_AUTOREPEAT)
            return AutoScroll(hwnd);
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        ScrollBarCommand(hwnd, msg == WM_VSCROLL, mp2);
        return 0;
    case WM_MOUSEMOVE:
        return MouseMove(hwnd, mp1);
    case WM_BUTTON1DOWN:
        return ButtonDown(hwnd, mp1, false);
    case WM_BUTTON1DBLCLK:
        return ButtonDown(hwnd, mp1, true);
    case WM_BUTTON1UP:
        return ButtonUp(hwnd);
    case WM_CHAR:
        // Keys that Char does not use go on to DocClientProc.
        if (Char(hwnd, mp1, mp2))
            return 1;
        break;
    }
    return DocClientProc(kScreenKind, hwnd, msg, mp1, mp2);
}

HWND ScreenWindow() { return hwndScreen; }

BOOL ScreenQueryState(HWND hwnd, SCREENSTATE *pstate)
{
    // Only the remembered window, with its record in place, is answered; otherwise the caller's
    // structure is left untouched.
    if (!hwnd || hwnd != hwndScreen || !pstate || !DataOf(hwnd))
        return FALSE;
    *pstate = DataOf(hwnd)->st;
    return TRUE;
}

BOOL ScreenCapture()
{
    // The old image goes first, so a failed capture leaves none rather than an outdated one.
    ScreenKeepImage(std::nullopt);
    CellImage img;
    const bool fTaken = VioCaptureScreen(&img) && img.cx && img.cy;
    if (fTaken) {
        ScreenKeepImage(std::move(img));
        // Reads the image through ScreenImage because img has been moved from; it can't be null
        // here, as fTaken has checked both sides.
        VioSetScreenBack(*ScreenImage());
    }
    // Also done after a failure: the window must then drop the old view and show that there is no
    // image.
    if (hwndScreen)
        StartOver(hwndScreen);
    return fTaken ? TRUE : FALSE;
}

BOOL ScreenRelease()
{
    // Has to be asked before the image is dropped, as it is the result.
    const bool fHad = ScreenImage() != nullptr;
    ScreenKeepImage(std::nullopt);
    if (hwndScreen)
        StartOver(hwndScreen);
    return fHad ? TRUE : FALSE;
}

BOOL ScreenOpen()
{
    // There is one such window at most; opening it again just raises it.
    if (hwndScreen) {
        DocRaise(hwndScreen, TRUE);
        return TRUE;
    }
    const HWND hwnd = DocCreateWindow(kScreenKind, WS_VISIBLE, nullptr);
    if (!hwnd)
        return FALSE;
    const HWND hwndFrame = WinQueryWindow(hwnd, QW_PARENT);
    WinSetWindowText(hwndFrame, kScreenTitle);
    DocPlaceFrame(hwndFrame);
    WinSetFocus(hwnd);
    // Shown only when title, place and focus are set.
    WinShowWindow(hwndFrame, TRUE);
    return TRUE;
}

bool RegisterScreenWindow()
{
    if (!DocRegisterKind(kScreenKind))
        return false;
    // The path is ignored: this window shows the kept image, not a file.
    RegisterDocOpener(DocOpener::DosScreen, [](const char *) { return ScreenOpen() != FALSE; });
    return true;
}
