// What the multi-line entry field's files share: its record (the window words hold a
// pointer to it, then its five colour cells), the state flags, and the steps the
// messages, keys and mouse are made of.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kw-text/controls/control-util.h"
#include "kw-text/controls/mle-store.h"
#include "kw-text/controls/mle-undo.h"
#include "kw-text/controls/mle.h"

enum : int16_t {
    QWP_MLERECORD = 0,
    QWS_MLECOLORS = 8,
};

// The five colour cells, in their order.
enum : int { MLCC_TEXT = 0, MLCC_SELECTION = 1, MLCC_BORDER = 2, MLCC_MNEMONIC = 3, MLCC_DISABLED = 4, MLCC_COUNT = 5 };
inline constexpr uint16_t kMleWindowData = QWS_MLECOLORS + 2 * MLCC_COUNT;

// fsState.
enum : uint16_t {
    MLF_CHANGED = 0x0001,
    MLF_FRAMEDRAWN = 0x0002,
    MLF_NOREFRESH = 0x0004,
    MLF_TIMER = 0x0010,
    MLF_SHIFTSEL = 0x0020,
    MLF_WORDDRAG = 0x0040,
    MLF_SELSHOWN = 0x0080,
    MLF_CURSORSHOWN = 0x0100,
    MLF_MNEMONIC = 0x0200,
    MLF_LEFTOF = 0x1000,
    MLF_RIGHTOF = 0x2000,
    MLF_ABOVE = 0x4000,
    MLF_BELOW = 0x8000,
    MLF_DRAGDIRS = MLF_LEFTOF | MLF_RIGHTOF | MLF_ABOVE | MLF_BELOW,
};

inline constexpr IPT kIptCursor = 0xFFFFFFFF;  // -1 as a position

// The control record. Columns and scroll offsets are 32-bit: a line may be as long as
// the text.
struct MleRecord {
    HWND hwndVScroll = nullptr;
    HWND hwndHScroll = nullptr;
    MleStore text;
    // A whole text loaded beside the shown one (WinMleLoadAside), until it replaces it or
    // is dropped.
    std::unique_ptr<MleStore> pAside;
    MleUndo undo;
    RECTL rcText{0, 0, -1, -1};  // inclusive, in window cells
    POINTL ptCursor{0, 0};
    std::string title;
    uint16_t fsState = 0;
    uint16_t cchTab = 8;
    uint32_t xScroll = 0;
    uint32_t cxMax = 0;
    IPT iptFirst = 0;
    IPT iptCursor = 0;
    IPT iptSelMin = 0;
    IPT iptSelMax = 0;
    IPT iptAnchor = 0;
    uint32_t cchLimit = 0xFFFFFFFF;
    int16_t cxFormat = -1;
    int16_t cyFormat = -1;
    uint16_t fsFormat = MLFFMTRECT_LIMITHORZ | MLFFMTRECT_LIMITVERT | MLFFMTRECT_MATCHWINDOW;
    uint16_t fsIEFormat = MLFIE_CFTEXT;
    uint32_t cbIEBuffer = 0;
    void *pIEBuffer = nullptr;
    // Virtual space: the cursor may stand lines below the text's end (cLinesVirt, then
    // at column cColsVirt) or columns past its line's end (cColsVirt).
    uint32_t cLinesVirt = 0;
    uint32_t cColsVirt = 0;
    // A double-click drag: the word first selected, and the pointer's last place.
    IPT iptWordMin = 0;
    IPT iptWordMax = 0;
    POINTL ptMouse{0, 0};

    bool Has(uint16_t fs) const { return (fsState & fs) != 0; }
    void Set(uint16_t fs, bool fOn) { fsState = static_cast<uint16_t>(fOn ? fsState | fs : fsState & ~fs); }
};

inline MleRecord *Mle(HWND hwnd) { return static_cast<MleRecord *>(WinQueryWindowPtr(hwnd, QWP_MLERECORD)); }
inline uint16_t MleColor(HWND hwnd, int i) { return CtlColor(hwnd, QWS_MLECOLORS, i); }
inline bool MleReadOnly(HWND hwnd) { return (CtlStyle(hwnd) & MLS_READONLY) != 0; }
inline bool MleRefreshOn(const MleRecord &r) { return !r.Has(MLF_NOREFRESH); }

// WM_CONTROL to the owner with mp2 of the notice's own; the owner's answer.
MRESULT MleNotify(HWND hwnd, uint16_t usCode, MPARAM mp2);

// ---- The view (mle-view.cpp) -------------------------------------------------------
int32_t MleRows(const MleRecord &r);
int32_t MleCols(const MleRecord &r);
uint32_t MleTabWidth(const MleRecord &r);
// Column of ipt within its displayed line.
uint32_t MleColumnOf(const MleRecord &r, IPT ipt);
// The position on the displayed line starting at iptLine whose cells hold column x (the
// line's end when it is shorter); *pxReached gets that position's column.
IPT MlePosAtColumn(const MleRecord &r, IPT iptLine, uint32_t x, uint32_t *pxReached);
// The cursor's displayed line and column, virtual space included.
uint32_t MleCursorLine(const MleRecord &r);
uint32_t MleCursorColumn(const MleRecord &r);
// Puts the cursor on displayed line iLine at column x (virtual space allowed).
void MleMoveTo(MleRecord &r, uint32_t iLine, uint32_t x);
// Puts the cursor on a position (no virtual space).
void MleSetCursor(MleRecord &r, IPT ipt);
// Scrolls so that the cursor is in view; then repaints, moves the system cursor and
// updates the scroll bars (unless refresh is off).
void MleScrollToCursor(HWND hwnd);
// Scrolls the view to a top line and column, sending MLN_VSCROLL/MLN_HSCROLL for what
// changed; TRUE when something did.
bool MleScrollTo(HWND hwnd, uint32_t iLineTop, uint32_t xScroll);
void MleUpdateCursor(HWND hwnd);
void MleUpdateScrollBars(HWND hwnd);
void MleInvalidate(HWND hwnd);
// The selection from anchor to cursor, shown.
void MleSelectToCursor(HWND hwnd);
// The number of displayed lines (1 + line ends).
inline uint32_t MleLineCount(const MleRecord &r) { return r.text.LineEnds() + 1; }
// WM_SIZE: the text area, the scroll bars' places and the re-wrap a window-wide format asks for.
void MleLayout(HWND hwnd);
MRESULT MleScrollCommand(HWND hwnd, bool fVertical, MPARAM mp1, MPARAM mp2);

// ---- Painting (mle-paint.cpp) --------------------------------------------------------
void MlePaint(HWND hwnd, PS *pps);

// ---- Editing (mle-edit.cpp) ----------------------------------------------------------
// Stores n characters at ipt; with fTrack the tracked positions at or after it move.
// Returns the characters stored.
size_t MleInsertAt(HWND hwnd, IPT ipt, const char *pch, size_t n, bool fTrack);
// Removes n characters at ipt; tracked positions follow. Returns the characters removed.
IPT MleDeleteAt(HWND hwnd, IPT ipt, IPT n);
// The editing paths' end: the changes since the last become one undo step (typing one
// character, chTyped, joins the step before while a word goes on), changed flag and
// MLN_CHANGE.
void MleChanged(HWND hwnd, char chTyped = 0);
// The same after the Delete or Backspace key took characters with the cursor at
// iptBefore: a run of them is undone at once, and the cursor goes back there.
void MleDeletedByKey(HWND hwnd, IPT iptBefore);
// MLM_UNDO and MLM_REDO: one step back or forward; FALSE when there is none.
MRESULT MleUndoStep(HWND hwnd, bool fRedo);
// Deletes the selection; FALSE when it was empty.
bool MleDeleteSelection(HWND hwnd);
// Fills virtual space before the cursor with line feeds and blanks.
void MleFillVirtual(HWND hwnd);
// MLM_INSERT's work: the selection replaced by the text, the cursor after it.
size_t MleReplaceSelection(HWND hwnd, std::string_view sv);
// Typing one character.
void MleTypeChar(HWND hwnd, char ch);
// Typing a run of characters in insert mode (Enter's carriage returns among them): one
// insertion and one undo step.
void MleTypeText(HWND hwnd, std::string szText);
void MleSetSel(HWND hwnd, IPT iptAnchor, IPT iptCursor);

// ---- Word wrap (mle-wrap.cpp) ---------------------------------------------------------
uint32_t MleWrapWidth(HWND hwnd);
// Re-wraps the hard lines from the one holding iptFrom to the one holding iptTo.
void MleRewrap(HWND hwnd, IPT iptFrom, IPT iptTo);
void MleRewrapAll(HWND hwnd);
// Removes every soft break.
void MleUnwrap(HWND hwnd);
MRESULT MleSetWrap(HWND hwnd, bool fWrap, bool fForce);

// ---- Import and export (mle-transfer.cpp) ---------------------------------------------
MRESULT MleImport(HWND hwnd, IPT *pipt, uint32_t cb);
MRESULT MleExport(HWND hwnd, IPT *pipt, uint32_t *pcb);
uint32_t MleFormatLength(const MleRecord &r, IPT ipt, IPT n);

// ---- Search (mle-search.cpp) -----------------------------------------------------------
MRESULT MleSearch(HWND hwnd, uint16_t fs, MLE_SEARCHDATA *psd);

// ---- Keys, mouse and clipboard (mle-input.cpp, mle-clipboard.cpp) ----------------------
MRESULT MleChar(HWND hwnd, MPARAM mp1, MPARAM mp2);
MRESULT MleButtonDown(HWND hwnd, POINTL ptl, bool fDouble);
MRESULT MleMouseMove(HWND hwnd, POINTL ptl);
MRESULT MleButtonUp(HWND hwnd);
MRESULT MleTimer(HWND hwnd);
void MleFocus(HWND hwnd, bool fGaining);
int16_t MleCursorShape(HWND hwnd);
MRESULT MleCopy(HWND hwnd);
MRESULT MlePaste(HWND hwnd);
bool MleIsSeparator(char ch);
