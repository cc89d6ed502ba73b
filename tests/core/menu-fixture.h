// What the menu tests share: a headless screen (40 x 12 unless a test asks otherwise), a device with a pointer, a
// stand-in frame (the part of a frame that menus talk to: the focus chain, the saved
// focus, SC_APPMENU, the Alt keys and WM_NEXTMENU) with a client that holds the focus,
// menus made from templates, input delivered as routing would deliver it, and the
// notifications the frame hears written down as lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kw-text/core/menus/menu.h"
#include "kw-text/core/painting/ps.h"
#include "kw-text/core/windows/wnd.h"
#include "kw-text/device/display/display.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/device/input/input-device.h"
#include "kw-text/device/input/keys.h"
#include "kw-text/kw-text.h"
#include "tests/core/frame-focus-stub.h"
#include "tests/core/resource-fixture.h"
#include "tests/core/stub-input.h"
#include "tests/core/toolkit-fixture.h"

class MenuTestDevice final : public StubInputDevice {
public:
    uint32_t ulNow = 1000;
    POINTL ptlPointer{-1, -1};

    uint32_t QueryTime() override { return ulNow; }
    POINTL QueryPointer() override { return ptlPointer; }
    uint32_t QueryPointerMoveTime() override { return ulNow; }
    void SetPointer(POINTL ptl) override { ptlPointer = ptl; }
    void Idle(uint32_t) override { ++ulNow; }
};

// A menu template item; sub holds a submenu's items (MIS_SUBMENU is added for them).
struct TItem {
    TItem(uint16_t idItem, std::string szItem, uint16_t afItemStyle = MIS_TEXT, uint16_t afItemAttribute = 0,
          std::vector<TItem> aSub = {})
        : id(idItem), szText(std::move(szItem)), afStyle(afItemStyle), afAttribute(afItemAttribute),
          sub(std::move(aSub))
    {
    }
    uint16_t id;
    std::string szText;
    uint16_t afStyle;
    uint16_t afAttribute;
    std::vector<TItem> sub;
};

inline TItem Separator() { return TItem{0xFFFF, "", MIS_SEPARATOR}; }

inline void PutMenuLevel(Bytes &ab, const std::vector<TItem> &aItems)
{
    PutU16(ab, static_cast<uint16_t>(aItems.size()));
    for (const TItem &item : aItems) {
        const uint16_t afStyle = item.sub.empty() ? item.afStyle : static_cast<uint16_t>(item.afStyle | MIS_SUBMENU);
        PutU16(ab, item.id);
        PutU16(ab, afStyle);
        PutU16(ab, item.afAttribute);
        PutText(ab, item.szText);
        if (afStyle & MIS_SUBMENU)
            PutMenuLevel(ab, item.sub);
    }
}

inline Bytes MenuTemplate(const std::vector<TItem> &aItems)
{
    Bytes ab;
    PutMenuLevel(ab, aItems);
    return ab;
}

inline constexpr ScreenSize kMenuScreen{40, 12};
inline constexpr const char *kMenuFrameClass = "MFrame";
inline constexpr const char *kMenuPlainClass = "MPlain";

class MenuTest : public ToolkitFixture {
public:
    static MenuTest *pCurrent;

protected:
    MenuTestDevice dev;
    HeadlessDisplay display{kMenuScreen};
    HWND hwndFrame = nullptr;           // the stand-in frame, the whole screen
    HWND hwndClient = nullptr;          // inside it, below the bar row; has the focus
    HWND hwndBar = nullptr;             // set by MakeBar
    std::vector<std::string> notes;     // what the frame heard, in order
    MRESULT mrMenuSelectChosen = TRUE;  // the frame's answer to WM_MENUSELECT (id, TRUE)
    HWND hwndNextMenu = nullptr;        // the frame's answer to WM_NEXTMENU
    std::function<void(uint16_t msg, MPARAM mp1, MPARAM mp2)> onFrameMessage;

    // The screen's size; a test of a bigger menu asks for a bigger screen.
    ScreenSize screen = kMenuScreen;

    void SetUp() override
    {
        pCurrent = this;
        display.SetSize(screen);
        UseDevices(dev, &display);
        StartToolkit();
        // The clipping styles of the toolkit's own classes, so that a lower window that
        // is composed again does not cover an open pull-down.
        constexpr uint32_t kClipStyles = WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_PARENTCLIP;
        ASSERT_TRUE(WinRegisterClass(kMenuPlainClass, PlainProc, kClipStyles, 0));
        ASSERT_TRUE(WinRegisterClass(kMenuFrameClass, FrameProc, kClipStyles | CS_FRAME, 24));
        const auto cx = static_cast<int16_t>(screen.cx);
        const auto cy = static_cast<int16_t>(screen.cy);
        hwndDesktop =
            WinCreateWindow(nullptr, kMenuPlainClass, nullptr, WS_VISIBLE, 0, 0, cx, cy, nullptr, HWND_TOP, 0, nullptr);
        ASSERT_TRUE(hwndDesktop);
        hwndFrame = WinCreateWindow(hwndDesktop, kMenuFrameClass, nullptr, WS_VISIBLE, 0, 0, cx, cy, nullptr, HWND_TOP,
                                    0, nullptr);
        hwndClient = WinCreateWindow(hwndFrame, kMenuPlainClass, nullptr, WS_VISIBLE, 0, 1, cx,
                                     static_cast<int16_t>(cy - 1), hwndFrame, HWND_BOTTOM, FID_CLIENT, nullptr);
        ASSERT_TRUE(hwndFrame && hwndClient);
        WinSetFocus(hwndClient);
        Pump();
        notes.clear();
    }

    void ProvideClasses() override { WinProvideMenuClass(); }

    void TearDown() override
    {
        ToolkitFixture::TearDown();
        pCurrent = nullptr;
    }

    // The frame's menu bar made from a template, on the top row, shown as the frame
    // shows it.
    HWND MakeBar(const std::vector<TItem> &aItems, uint32_t flExtraStyle = 0)
    {
        const Bytes ab = MenuTemplate(aItems);
        return PlaceBar(WinCreateMenu(hwndFrame, ab.data(), ab.size()), flExtraStyle);
    }

    HWND PlaceBar(HWND hwnd, uint32_t flExtraStyle = 0)
    {
        hwndBar = hwnd;
        EXPECT_TRUE(hwndBar);
        WinSetWindowBits(hwndBar, QWL_STYLE, flExtraStyle, flExtraStyle);
        WinSetWindowPos(hwndBar, nullptr, 0, 0, static_cast<int16_t>(screen.cx), 1, SWP_MOVE | SWP_SIZE | SWP_SHOW);
        Pump();
        notes.clear();
        return hwndBar;
    }

    // The submenu window of an item (searching the submenus too).
    HWND SubMenuOf(HWND hwndMenu, uint16_t id) const
    {
        MENUITEM mi;
        if (!WinSendMsg(hwndMenu, MM_QUERYITEM, MPFROM2SHORT(id, TRUE), MPFROMP(&mi)))
            return nullptr;
        return mi.hwndSubMenu;
    }

    static MRESULT Selected(HWND hwndMenu) { return WinSendMsg(hwndMenu, MM_QUERYSELITEMID, 0, 0); }

    // The queue runs dry: posted messages are handled and the screen is composed.
    static void Pump()
    {
        QMSG qmsg;
        for (int c = 0; c < 1000 && WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE); ++c)
            WinDispatchMsg(&qmsg);
    }

    // A key as the device reports it, routed to the focus window.
    void Key(uint16_t vk, uint16_t usChar = 0, uint16_t fsExtra = 0)
    {
        uint16_t fs = static_cast<uint16_t>(fsExtra | KC_SCANCODE);
        if (vk)
            fs |= KC_VIRTUALKEY;
        if (usChar && !(fsExtra & KC_KEYUP))
            fs |= KC_CHAR;
        WinPostMsg(HWND_INPUT, WM_CHAR, CharMsgMp1(fs, 1, 0), CharMsgMp2(usChar, vk));
        Pump();
    }
    void Char(char ch, uint16_t fsExtra = 0) { Key(0, static_cast<uint8_t>(ch), fsExtra); }
    // The lone Alt: its press and its release with nothing in between (F10 on terminals).
    void LoneAlt()
    {
        Key(VK_ALT);
        Key(VK_ALT, 0, KC_KEYUP | KC_LONEKEY);
    }

    // A mouse message at a screen cell: the pointer moves there and the message goes to
    // the capture window, else to the deepest window under the pointer, in its
    // coordinates, as input routing delivers it.
    void Mouse(uint16_t msg, int16_t x, int16_t y)
    {
        dev.SetPointer(POINTL{x, y});
        POINTL ptl{x, y};
        HWND hwnd = Capture();
        if (hwnd)
            WinMapWindowPoints(nullptr, hwnd, &ptl, 1);
        else
            hwnd = WinWindowFromPoint(hwndDesktop, &ptl, TRUE);
        ASSERT_TRUE(hwnd);
        WinSendMsg(hwnd, msg, MPFROM2SHORT(static_cast<uint16_t>(ptl.x), static_cast<uint16_t>(ptl.y)), 0);
        Pump();
    }

    static HWND Capture() { return WinSystemState().hwndCapture; }

    // The screen as rows of text (box drawing as its glyphs).
    std::vector<std::string> Screen() const { return display.Text(); }
    std::vector<std::string> Rows(int yFirst, int yLast) const
    {
        std::vector<std::string> rows;
        for (int y = yFirst; y <= yLast; ++y)
            rows.push_back(display.RowText(y));
        return rows;
    }

    static std::string Id(MPARAM mp) { return std::to_string(static_cast<int16_t>(SHORT1FROMMP(mp))); }

    static MRESULT PlainProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
    {
        if (msg == WM_PAINT) {
            PS *pps = PVOIDFROMMP<PS>(mp1);
            std::fill(pps->cells.begin(), pps->cells.end(), static_cast<uint16_t>(0x0700 | '.'));
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return TRUE;
        }
        if (msg == WM_SETFOCUS && hwnd == pCurrent->hwndClient)
            pCurrent->notes.push_back(std::string("client ") + (SHORT1FROMMP(mp2) ? "gains" : "loses") + " focus");
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }

    // The part of a frame that menus rely on, and a record of what they tell it.
    static MRESULT FrameProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
    {
        MenuTest *pt = pCurrent;
        if (pt->onFrameMessage)
            pt->onFrameMessage(msg, mp1, mp2);
        if (const auto mr = FrameFocusAnswer(hwnd, msg, mp1))
            return *mr;
        switch (msg) {
        case WM_PAINT:
            return PlainProc(hwnd, msg, mp1, mp2);
        case WM_INITMENU:
            pt->notes.push_back("INITMENU " + Id(mp1));
            return 0;
        case WM_MENUSELECT:
            pt->notes.push_back(std::string("MENUSELECT ") + Id(mp1) + (SHORT2FROMMP(mp1) ? " chosen" : ""));
            return SHORT2FROMMP(mp1) ? pt->mrMenuSelectChosen : TRUE;
        case WM_MENUEND:
            pt->notes.push_back("MENUEND " + Id(mp1));
            return 0;
        case WM_COMMAND:
        case WM_SYSCOMMAND:
        case WM_HELP: {
            const char *pszMsg = msg == WM_COMMAND ? "COMMAND " : msg == WM_SYSCOMMAND ? "SYSCOMMAND " : "HELP ";
            char sz[64];
            std::snprintf(sz, sizeof sz, "%s%u source %u%s", pszMsg, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2),
                          SHORT2FROMMP(mp2) ? " mouse" : "");
            pt->notes.push_back(sz);
            return TRUE;
        }
        case WM_NEXTMENU:
            return MRFROMP(pt->hwndNextMenu);
        case WM_CHAR:
            return FrameChar(hwnd, mp1, mp2);
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }

    // The frame's keys: a lone Alt opens the bar, Alt with a mnemonic of the bar opens
    // that item's pull-down.
    static MRESULT FrameChar(HWND hwnd, MPARAM mp1, MPARAM mp2)
    {
        const uint16_t fs = KeyFlagsFromMp(mp1);
        HWND hwndMenu = WinWindowFromID(hwnd, FID_MENU);
        if (!hwndMenu)
            return FALSE;
        if ((fs & KC_KEYUP) && (fs & KC_LONEKEY) && VirtualKeyFromMp(mp2) == VK_ALT) {
            WinFocusChange(hwndMenu, kMenuFocusFlags);
            return TRUE;
        }
        if (!(fs & KC_KEYUP) && (fs & KC_ALT) && (fs & KC_CHAR) &&
            static_cast<int16_t>(WinSendMsg(hwndMenu, WM_MATCHMNEMONIC, MPFROMSHORT(CharFromMp(mp2)), 0)) != -1) {
            WinFocusChange(hwndMenu, kMenuFocusFlags);
            WinSendMsg(hwndMenu, WM_CHAR, mp1, mp2);
            return TRUE;
        }
        return FALSE;
    }
};

inline MenuTest *MenuTest::pCurrent = nullptr;

// A bar with two pull-downs (the first with a nested submenu, a disabled item and
// separators) and a help item at the right end.
inline std::vector<TItem> SampleBar()
{
    return {
        TItem{100,
              " ~File ",
              MIS_TEXT,
              0,
              {
                  TItem{101, "~Open...\tF3"},
                  TItem{102, "~Save\tF2", MIS_TEXT, MIA_DISABLED},
                  Separator(),
                  TItem{110, "~Recent", MIS_TEXT, 0, {TItem{111, "~One"}, TItem{112, "~Two"}}},
                  Separator(),
                  TItem{105, "E~xit\tAlt+X"},
              }},
        TItem{200,
              " ~Edit ",
              MIS_TEXT,
              0,
              {
                  TItem{202, "Cu~t"},
                  TItem{203, "~Copy", MIS_TEXT, MIA_CHECKED},
              }},
        Separator(),
        TItem{900, " ~Help ", MIS_TEXT | MIS_HELP},
    };
}
