// What the help control's files share: its state record and the calls between them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kw-text/controls/help-file.h"
#include "kw-text/controls/help-layout.h"
#include "kw-text/core/windows/window-manager.h"
#include "kw-text/dialogs/help.h"

inline constexpr int16_t QWP_HLSTATE = 16;
inline constexpr int16_t QWS_HLCOLORS = 24;

struct HelpHistoryEntry {
    size_t iFile = 0;
    uint16_t iTopic = 0;
    std::string szTitle;
};

// A place in the text: a line and a column as drawn.
struct HelpPos {
    int32_t iLine = 0;
    int x = 0;
    bool operator<(const HelpPos &o) const { return iLine != o.iLine ? iLine < o.iLine : x < o.x; }
    bool operator==(const HelpPos &o) const = default;
};

enum : uint16_t {
    HLF_FOCUS = 0x0001,
    HLF_SHOWSEL = 0x0002,
    HLF_TRACKING = 0x0004,
    HLF_UP = 0x0010,
    HLF_DOWN = 0x0020,
    HLF_LEFT = 0x0040,
    HLF_RIGHT = 0x0080,
    HLF_DIRECTIONS = 0x00F0,
};

struct HelpState {
    std::string szResFile;
    std::string szTitle;  // the window text, drawn on the border
    std::unique_ptr<HelpFile> pfile;
    std::string szFile;  // the current file's name as the list of names holds it
    int32_t iTopic = -1;
    std::vector<uint8_t> abBody;
    HelpLayout lay;
    int cxLaid = -1;
    bool fSel = false;
    HelpPos selAnchor, selStart, selEnd;
    int32_t iTop = 0;
    int xLeft = 0;
    std::vector<std::string> aszFiles;
    std::vector<HelpHistoryEntry> history;  // the most recent last
    uint16_t fs = 0;
    int cBoxes = 0;
    RECTL rclText{0, 0, -1, -1};

    int Rows() const { return static_cast<int>(rclText.yBottom - rclText.yTop + 1); }
    int Columns() const { return static_cast<int>(rclText.xRight - rclText.xLeft + 1); }
    int32_t Lines() const { return static_cast<int32_t>(lay.lines.size()); }
    bool HasTopic() const { return pfile && iTopic >= 0; }
};

HelpState *HlGet(HWND hwnd);
HWND HlBar(HWND hwnd, bool fVert);

// help-control.cpp
void HlError(HWND hwnd, const char *pszText, const std::string &szName);
bool HlShowTopic(HWND hwnd, int32_t iTopic);
void HlPush(HWND hwnd);
void HlBack(HWND hwnd);
bool HlDisplay(HWND hwnd, const char *pszContext, const char *pszFile);
bool HlOpenFile(HWND hwnd, const char *pszName);
void HlRelayout(HWND hwnd);
void HlUpdateBars(HWND hwnd);
void HlScrollTo(HWND hwnd, int32_t iTop, int xLeft);
void HlCommand(HWND hwnd, uint16_t usCmd, uint16_t usSource);

// help-paint.cpp
void HlPaint(HWND hwnd, PS *pps);

// help-input.cpp
MRESULT HlChar(HWND hwnd, MPARAM mp1, MPARAM mp2);
MRESULT HlButtonDown(HWND hwnd, POINTL ptl);
MRESULT HlButtonDblClk(HWND hwnd, POINTL ptl);
MRESULT HlMouseMove(HWND hwnd, POINTL ptl);
MRESULT HlButtonUp(HWND hwnd);
MRESULT HlTimer(HWND hwnd);
// The links whose cells are all on the visible lines, in body order.
std::vector<const HelpLink *> HlVisibleLinks(const HelpState &st);
void HlFollow(HWND hwnd, uint32_t offRun);
void HlCopy(HWND hwnd);

// help-dialogs.cpp
void HlTopicList(HWND hwnd);
void HlHistoryDialog(HWND hwnd);
// Filters the topic list's tree by the text (code page 866 lower case, a substring);
// the first shown item is selected and scrolled to the top. The number shown.
int32_t HlFilterTopics(HWND hwndTree, const char *pszFilter);
