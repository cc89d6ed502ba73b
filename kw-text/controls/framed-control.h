// What the controls with a titled border and scroll bars of their own share (list box,
// hex dump, tree, and the button's title messages): the border with its title and
// mnemonic, the area inside it, the bars' creation, placing and colours, a bar scaled
// onto a range longer than its travel, and the messages about the title.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "kw-text/core/frames/frames.h"
#include "kw-text/core/painting/painting.h"
#include "kw-text/core/queue/messages.h"

// The single-line box round the whole buffer, drawn with usBorder and fsBox (PSO_BORDER,
// with PSO_CHARONLY to keep the attributes already there), and the title on its top row
// from column 1: at most cxTitle characters, the "~" left out and the letter after it
// in usMnemonic's attribute unless the control is disabled.
void CtlPaintTitledBorder(PS *pps, std::string_view title, int cxTitle, uint16_t usBorder, uint16_t fsBox,
                          uint16_t usMnemonic, bool fDisabled);

// The area a framed control draws its contents in: the window less the border's top and
// left edges, and on the right and at the bottom either the bar beside it or the
// border's edge. FALSE (and *prcl untouched) when nothing would be left.
bool CtlInnerArea(HWND hwnd, bool fBorder, bool fVertBar, bool fHorzBar, RECTL *prcl);

// One of the control's own bars, a visible child with the frame's id for its direction
// and the control's disabled state; null when it could not be made.
HWND CtlCreateBar(HWND hwnd, bool fVert);
// Creates the bars the style asks for and keeps their handles in the window words at
// qwpVert and qwpHorz; false when a bar could not be made.
bool CtlCreateBars(HWND hwnd, bool fVert, bool fHorz, int16_t qwpVert, int16_t qwpHorz);
// Puts the bars beside the area: the vertical one to its right, the horizontal one
// below it. A bar that is not the control's child was lent by a frame, whose layout
// places it.
void CtlPlaceBars(HWND hwnd, HWND hwndVert, HWND hwndHorz, const RECTL &rclArea);
// WM_QUERYCOLORS from one of the control's own bars: each cell keeps its character and
// takes the attribute of usBorder (normal cell) or usDisabled (disabled cell). FALSE
// when the question is about anything else.
bool CtlAnswerBarColors(MPARAM mp1, MPARAM mp2, uint16_t usBorder, uint16_t usDisabled);

// A scroll range longer than the bar's 16-bit travel is scaled: the bar's positions
// are spread evenly over the range, its ends standing for the range's ends. Whether it
// is scaled is worked out when the bar is set; the range's end (positions run 0 to
// lMax) is given anew with each conversion.
struct CtlBarScale {
    static constexpr int64_t kMaxBarPos = 0x7FFF;
    bool fScaled = false;

    static CtlBarScale For(int64_t lMax);
    int64_t BarMax(int64_t lMax) const { return fScaled ? kMaxBarPos : lMax; }
    int64_t ToBar(int64_t l, int64_t lMax) const;
    int64_t FromBar(int64_t lPos, int64_t lMax) const;
};

// The messages about a control's title that the titled controls answer alike:
// WM_SETWINDOWPARAMS hands a new text to pfnSetTitle, WM_QUERYWINDOWPARAMS gives the
// title and its length, WM_MATCHMNEMONIC compares the letter after its "~". Nothing
// for any other message.
std::optional<MRESULT> CtlTitleMessage(HWND hwnd, uint16_t msg, MPARAM mp1, const char *pszTitle, uint16_t cchTitle,
                                       void (*pfnSetTitle)(HWND hwnd, const char *pszText));
