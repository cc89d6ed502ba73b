// The message box: a dialog built from a template made for each call (a centred text,
// a line and one to four push buttons chosen by the style word), its procedure, and
// the modal run that returns the id of the button that ended it.
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "kw-text/controls/button.h"
#include "kw-text/controls/static.h"
#include "kw-text/core/input/input.h"
#include "kw-text/core/resources/resource.h"
#include "kw-text/dialogs/msgbox.h"

namespace {

constexpr const char *kDefaultCaption = " Error! ";

// Button texts by their MBID_* value. "Ok" and "Cancel" carry no mnemonic.
constexpr const char *kButtonTexts[] = {
    nullptr, "Ok", "Cancel", "~Abort", "~Retry", "~Ignore", "~Yes", "~No", "~Help", "~Enter",
};

struct ButtonSet {
    uint16_t cButtons;
    std::array<uint16_t, 3> aidButtons;
};
// Indexed by the style's button-set value.
constexpr ButtonSet kButtonSets[] = {
    {1, {MBID_OK}},                              // MB_OK
    {2, {MBID_OK, MBID_CANCEL}},                 // MB_OKCANCEL
    {2, {MBID_RETRY, MBID_CANCEL}},              // MB_RETRYCANCEL
    {3, {MBID_ABORT, MBID_RETRY, MBID_IGNORE}},  // MB_ABORTRETRYIGNORE
    {2, {MBID_YES, MBID_NO}},                    // MB_YESNO
    {3, {MBID_YES, MBID_NO, MBID_CANCEL}},       // MB_YESNOCANCEL
    {1, {MBID_CANCEL}},                          // MB_CANCEL
    {1, {MBID_ENTER}},                           // MB_ENTER
    {2, {MBID_ENTER, MBID_CANCEL}},              // MB_ENTERCANCEL
};

// The box's geometry: text width, box width, and the button columns by count.
constexpr int16_t kTextWidth = 48;
constexpr int16_t kBoxWidth = 52;
constexpr int16_t kButtonWidth = 10;
constexpr int16_t kBoxRowsBesideText = 6;
constexpr int16_t kButtonColumns[4][4] = {{21}, {11, 31}, {6, 21, 36}, {3, 15, 27, 39}};
// The buttons are created with ids from this one on, then given their MBID_* ids.
constexpr uint16_t kFirstButtonId = 2;

constexpr uint32_t kBoxCreateFlags = FCF_TITLEBAR | FCF_DLGBORDER | FCF_SYSMODAL | FCF_AUTOCENTER;
// Names in a box's text come escaped (EscapedHostName): their control bytes are glyphs.
constexpr uint32_t kTextStyle = WS_VISIBLE | WS_GROUP | DT_WORDBREAK | DT_CENTER | DT_ESCAPED;
constexpr uint32_t kLineStyle = WS_VISIBLE | WS_GROUP | SS_HORZLINE;
constexpr uint32_t kFirstButtonStyle = WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | BS_BRACKETS;
constexpr uint32_t kButtonStyle = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_BRACKETS;

// What the box's procedure learns on WM_INITDLG.
struct MsgBoxInfo {
    uint16_t fsStyle;
    const char *pszText;
    const char *pszCaption;
    const ButtonSet *pset;
    uint16_t cButtons;  // with the Help button
    std::span<const char *const> apszButtons;
};

// The text of the box's i-th button.
const char *ButtonText(const MsgBoxInfo &info, uint16_t i, uint16_t idButton)
{
    if (i < info.pset->cButtons && i < info.apszButtons.size() && info.apszButtons[i])
        return info.apszButtons[i];
    return kButtonTexts[idButton];
}

// A button's width: the standard one, or its text's with a blank and a bracket on
// each side when that is wider.
int16_t ButtonWidth(const char *pszText)
{
    const std::string_view sv(pszText ? pszText : "");
    const auto cch = static_cast<int16_t>(std::min<size_t>(sv.size() - std::count(sv.begin(), sv.end(), '~'), 40));
    return std::max<int16_t>(kButtonWidth, static_cast<int16_t>(cch + 4));
}

// The buttons' columns: the standard places when every button has the standard width,
// else the row centred with the widest gaps up to five that fit.
std::vector<int16_t> ButtonColumns(const std::vector<int16_t> &acx)
{
    const size_t c = acx.size();
    std::vector<int16_t> ax(c);
    if (std::all_of(acx.begin(), acx.end(), [](int16_t cx) { return cx == kButtonWidth; })) {
        for (size_t i = 0; i < c; ++i)
            ax[i] = kButtonColumns[c - 1][i];
        return ax;
    }
    int cxButtons = 0;
    for (const int16_t cx : acx)
        cxButtons += cx;
    const int cGaps = static_cast<int>(c) - 1;
    int cxGap = 5;
    while (cxGap > 1 && cxButtons + cGaps * cxGap > kBoxWidth - 4)
        --cxGap;
    int x = std::max(1, (kBoxWidth - cxButtons - cGaps * cxGap) / 2);
    for (size_t i = 0; i < c; ++i) {
        ax[i] = static_cast<int16_t>(x);
        x += acx[i] + cxGap;
    }
    return ax;
}

// The lines the static's word-wrapped, centred layout makes of the text in the text
// width, counted up to cLinesMax.
int16_t CountTextLines(const char *pszText, int16_t cLinesMax)
{
    if (!pszText)
        return 0;
    RECTL rcl;
    WinSetRect(&rcl, 0, 0, kTextWidth - 1, 0);
    const size_t cch = std::strlen(pszText);
    int16_t cLines = 0;
    for (size_t i = 0; i < cch && cLines < cLinesMax; ++cLines) {
        const auto cchRest = static_cast<int16_t>(std::min<size_t>(cch - i, INT16_MAX));
        const int16_t cchUsed = WinDrawText(nullptr, cchRest, pszText + i, &rcl, 0, 0,
                                            DT_QUERYEXTENT | DT_WORDBREAK | DT_CENTER | DT_ESCAPED);
        if (cchUsed <= 0)
            break;
        i += static_cast<size_t>(cchUsed);
    }
    return cLines;
}

// A dialog template in the resource file's layout, written item by item; strings and
// control data follow the items.
class TemplateWriter {
public:
    struct Item {
        uint16_t cChildren = 0;
        const char *pszClass = nullptr;
        uint32_t flStyle = 0;
        int16_t x = 0, y = 0, cx = 0, cy = 0;
        uint16_t id = 0;
        std::vector<uint8_t> abCtlData;
    };

    void Add(Item item) { aItems_.push_back(std::move(item)); }

    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> ab(kDlgHeaderSize + aItems_.size() * kDlgItemSize);
        for (size_t i = 0; i < aItems_.size(); ++i) {
            const Item &item = aItems_[i];
            const size_t off = kDlgHeaderSize + i * kDlgItemSize;
            Store16(ab, off + 2, item.cChildren);
            Store16(ab, off + 6, Append(ab, item.pszClass, std::strlen(item.pszClass) + 1));
            Store32(ab, off + 12, item.flStyle);
            Store16(ab, off + 16, static_cast<uint16_t>(item.x));
            Store16(ab, off + 18, static_cast<uint16_t>(item.y));
            Store16(ab, off + 20, static_cast<uint16_t>(item.cx));
            Store16(ab, off + 22, static_cast<uint16_t>(item.cy));
            Store16(ab, off + 24, item.id);
            if (!item.abCtlData.empty())
                Store16(ab, off + 28, Append(ab, item.abCtlData.data(), item.abCtlData.size()));
        }
        Store16(ab, 0, static_cast<uint16_t>(ab.size()));
        return ab;
    }

    static void Store16(std::vector<uint8_t> &ab, size_t off, uint16_t us)
    {
        ab[off] = static_cast<uint8_t>(us);
        ab[off + 1] = static_cast<uint8_t>(us >> 8);
    }
    static void Store32(std::vector<uint8_t> &ab, size_t off, uint32_t ul)
    {
        Store16(ab, off, static_cast<uint16_t>(ul));
        Store16(ab, off + 2, static_cast<uint16_t>(ul >> 16));
    }

private:
    static uint16_t Append(std::vector<uint8_t> &ab, const void *pv, size_t cb)
    {
        const auto off = static_cast<uint16_t>(ab.size());
        const auto *pb = static_cast<const uint8_t *>(pv);
        ab.insert(ab.end(), pb, pb + cb);
        return off;
    }

    std::vector<Item> aItems_;
};

std::vector<uint8_t> FrameCData(uint32_t flCreateFlags)
{
    std::vector<uint8_t> ab(kFrameCDataSize);
    TemplateWriter::Store16(ab, 0, kFrameCDataSize);
    TemplateWriter::Store32(ab, 2, flCreateFlags);
    return ab;
}

std::vector<uint8_t> MessageBoxTemplate(uint16_t idWindow, int16_t cLines, const MsgBoxInfo &info)
{
    const uint16_t cButtons = info.cButtons;
    std::vector<int16_t> acx;
    for (uint16_t i = 0; i < cButtons; ++i)
        acx.push_back(
            ButtonWidth(ButtonText(info, i, i < info.pset->cButtons ? info.pset->aidButtons[i] : uint16_t{MBID_HELP})));
    const std::vector<int16_t> ax = ButtonColumns(acx);
    TemplateWriter tw;
    tw.Add({static_cast<uint16_t>(cButtons + 2), "#FWIN", 0, 0, 0, kBoxWidth,
            static_cast<int16_t>(cLines + kBoxRowsBesideText), idWindow, FrameCData(kBoxCreateFlags)});
    tw.Add({0, "#STAT", kTextStyle, 2, 2, kTextWidth, cLines, 0, {}});
    tw.Add({0, "#STAT", kLineStyle, 1, static_cast<int16_t>(cLines + 3), kBoxWidth - 2, 1, 1, {}});
    for (uint16_t i = 0; i < cButtons; ++i)
        tw.Add({0,
                "#BTTN",
                i == 0 ? kFirstButtonStyle : kButtonStyle,
                ax[i],
                static_cast<int16_t>(cLines + 4),
                acx[i],
                1,
                static_cast<uint16_t>(kFirstButtonId + i),
                {}});
    return tw.Bytes();
}

// The button that starts with the focus: the third with MB_DEFBUTTON3, else the second
// with MB_DEFBUTTON2, else the first (counting from 1).
uint16_t DefaultButton(uint16_t fsStyle) { return (fsStyle & MB_DEFBUTTON3) ? 3 : (fsStyle & MB_DEFBUTTON2) ? 2 : 1; }

MRESULT InitMessageBox(HWND hwnd, const MsgBoxInfo &info)
{
    WinSetWindowBits(hwnd, QWL_STYLE, info.fsStyle & MB_MOVEABLE, MB_MOVEABLE);  // the frame's own bit
    WinSetDlgItemText(hwnd, 0, info.pszText);
    WinSetWindowText(hwnd, info.pszCaption ? info.pszCaption : kDefaultCaption);
    HWND hwndFocus = nullptr;
    for (uint16_t i = 0; i < info.cButtons; ++i) {
        HWND hwndButton = WinWindowFromID(hwnd, static_cast<uint16_t>(kFirstButtonId + i));
        if (!hwndButton)
            continue;
        const uint16_t idButton = i < info.pset->cButtons ? info.pset->aidButtons[i] : uint16_t{MBID_HELP};
        WinSetWindowText(hwndButton, ButtonText(info, i, idButton));
        WinSetWindowUShort(hwndButton, QWS_ID, idButton);
        if (idButton == MBID_HELP)
            WinSetWindowBits(hwndButton, QWL_STYLE, BS_HELP, BS_HELP);
        if (i + 1 == DefaultButton(info.fsStyle))
            hwndFocus = hwndButton;
    }
    if (info.fsStyle & MB_TIMEOUT)
        if (const int16_t msTimeout = WinQuerySysValue(SV_MSGBOXTIMEOUT); msTimeout > 0)
            WinStartTimer(hwnd, TID_MSGBOX, static_cast<uint16_t>(msTimeout));
    if (!hwndFocus)
        return FALSE;
    WinSetFocus(hwndFocus);
    return TRUE;
}

MRESULT MessageBoxProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        return InitMessageBox(hwnd, *PVOIDFROMMP<const MsgBoxInfo>(mp2));
    case WM_TIMER:
        if (SHORT1FROMMP(mp1) != TID_MSGBOX)
            break;
        // Only a box the user can see answering times out; one that lost the
        // activation waits for the user.
        if (WinQueryActiveWindow() == hwnd) {
            WinPostMsg(hwnd, WM_CHAR, CharMsgMp1(KC_VIRTUALKEY, 0, 0), CharMsgMp2(0, VK_ESC));
            return 0;
        }
        WinStopTimer(hwnd, TID_MSGBOX);
        break;
    case WM_TRACKFRAME:
    case WM_DESTROY:
        WinStopTimer(hwnd, TID_MSGBOX);
        break;
    case WM_QUERYTRACKINFO:
        if (!(WinQueryWindowULong(hwnd, QWL_STYLE) & MB_MOVEABLE))
            return FALSE;
        break;
    case WM_COMMAND:
        // Enter on the focused Help button comes as its command: it asks for help, as a
        // click on it does, and the box stays.
        if (SHORT1FROMMP(mp1) == MBID_HELP) {
            WinPostMsg(hwnd, WM_HELP, mp1, mp2);
            return 0;
        }
        break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

}  // namespace

uint16_t WinMessageBox(HWND hwndParent, HWND hwndOwner, const char *pszText, const char *pszCaption, uint16_t idWindow,
                       uint16_t fsStyle)
{
    return WinMessageBoxLabelled(hwndParent, hwndOwner, pszText, pszCaption, idWindow, fsStyle, {});
}

uint16_t WinMessageBoxLabelled(HWND hwndParent, HWND hwndOwner, const char *pszText, const char *pszCaption,
                               uint16_t idWindow, uint16_t fsStyle, std::span<const char *const> apszButtons)
{
    const uint16_t iSet = fsStyle & MB_TYPEMASK;
    if (iSet >= std::size(kButtonSets))
        return MBID_ERROR;
    const ButtonSet &set = kButtonSets[iSet];
    const auto cButtons = static_cast<uint16_t>(set.cButtons + ((fsStyle & MB_HELP) ? 1 : 0));
    // The box grows by a row per text line, up to the screen's height; a longer text
    // is cut off at the box's last text row.
    const auto cLinesMax = static_cast<int16_t>(std::max(1, WinQuerySysValue(SV_CYSCREEN) - kBoxRowsBesideText));
    const int16_t cLines = CountTextLines(pszText, cLinesMax);

    HWND hwndSysModalBefore = WinQuerySysModalWindow();
    MsgBoxInfo info{fsStyle, pszText, pszCaption, &set, cButtons, apszButtons};
    const std::vector<uint8_t> abTemplate = MessageBoxTemplate(idWindow, cLines, info);
    HWND hwndBox = DlgCreateFromBytes(hwndParent, hwndOwner, MessageBoxProc, abTemplate, &info, nullptr);
    if (!hwndBox)
        return MBID_ERROR;
    WinShowWindow(hwndBox, TRUE);
    const uint16_t usResult = DlgRunModal(hwndBox, MSGF_MESSAGEBOX);
    DlgEndModal(hwndBox, hwndSysModalBefore);
    return usResult;
}
