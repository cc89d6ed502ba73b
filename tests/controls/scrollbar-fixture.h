// What the scroll bar tests share: the window system with the toolkit's control
// classes on a headless screen, an owner window that writes down every notification
// (and, when asked, moves the position as an owner would), and the bar read back from
// the screen as text: arrows ^ v < >, the track ':', the thumb '#'.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/track-fixture.h"
#include "kw-text/controls/controls.h"

struct ScrollNote {
    uint16_t msg;  // WM_VSCROLL or WM_HSCROLL
    uint16_t id;
    uint16_t usCmd;
    int32_t lPos;  // high word from mp1, low word from mp2
    friend bool operator==(const ScrollNote &, const ScrollNote &) = default;
};

inline std::ostream &operator<<(std::ostream &os, const ScrollNote &note)
{
    return os << "{msg " << note.msg << " id " << note.id << " cmd " << note.usCmd << " pos " << note.lPos << "}";
}

inline constexpr const char *kOwnerClass = "TOwner";
inline constexpr uint16_t kBarId = 0x8006;
inline constexpr uint8_t kAttrTrack = 0xF0;  // system colour 14's attribute
inline constexpr uint8_t kAttrThumb = 0x0F;  // the same with its nibbles exchanged

class ScrollBarTest : public ToolkitTest {
public:
    static ScrollBarTest *pCurrent;

protected:
    HWND hwndOwner = nullptr;
    std::vector<ScrollNote> notes;
    std::vector<QMSG> charsToOwner;  // WM_CHAR the bar passed on
    HWND hwndFollowed = nullptr;     // the owner sets this bar's position as it is told
    int32_t lPage = 10;
    uint16_t usQueryColor = 0;             // non-zero: the owner answers WM_QUERYCOLORS with it
    std::vector<uint16_t> pointerQueries;  // the ids of WM_CONTROLPOINTER

    void ProvideClasses() override { WinProvideControlClasses(); }

    void SetUp() override
    {
        pCurrent = this;
        ToolkitTest::SetUp();
        ASSERT_TRUE(WinRegisterClass(kOwnerClass, OwnerProc, 0, 0));
        hwndOwner = WinCreateWindow(hwndDesktop, kOwnerClass, nullptr, 0, 0, 0, 0, 0, nullptr, HWND_TOP, 1, nullptr);
        ASSERT_TRUE(hwndOwner);
    }

    void TearDown() override
    {
        ToolkitTest::TearDown();
        pCurrent = nullptr;
    }

    // A visible scroll bar on the desktop, owned by the owner window.
    HWND Bar(uint32_t flStyle, int16_t x, int16_t y, int16_t cx, int16_t cy, void *pCtlData = nullptr,
             HWND hwndParent = nullptr)
    {
        HWND hwnd = WinCreateWindow(hwndParent ? hwndParent : hwndDesktop, "#SBAR", nullptr, WS_VISIBLE | flStyle, x, y,
                                    cx, cy, hwndOwner, HWND_TOP, kBarId, pCtlData);
        Idle();
        return hwnd;
    }

    static MPARAM Point(int16_t x, int16_t y)
    {
        return MPFROM2SHORT(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
    }

    // The bar's cells as text, along a row or down a column of the screen.
    std::string BarRow(int x, int y, int cx) const { return BarCells(x, y, cx, 1, 0); }
    std::string BarColumn(int x, int y, int cy) const { return BarCells(x, y, cy, 0, 1); }

    std::vector<uint16_t> Commands() const
    {
        std::vector<uint16_t> aus;
        for (const ScrollNote &note : notes)
            aus.push_back(note.usCmd);
        return aus;
    }

    static MRESULT OwnerProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
    {
        ScrollBarTest *pt = pCurrent;
        switch (msg) {
        case WM_VSCROLL:
        case WM_HSCROLL: {
            const auto lPos =
                static_cast<int32_t>((static_cast<uint32_t>(SHORT2FROMMP(mp1)) << 16) | SHORT1FROMMP(mp2));
            pt->notes.push_back(ScrollNote{msg, SHORT1FROMMP(mp1), SHORT2FROMMP(mp2), lPos});
            if (pt->hwndFollowed)
                pt->Follow(pt->hwndFollowed, SHORT2FROMMP(mp2), lPos);
            return 0;
        }
        case WM_CHAR:
            pt->charsToOwner.push_back(QMSG{hwnd, msg, mp1, mp2, 0, {}});
            return TRUE;
        case WM_CONTROLPOINTER:
            pt->pointerQueries.push_back(SHORT1FROMMP(mp1));
            return mp2;
        case WM_QUERYCOLORS:
            if (pt->usQueryColor && SHORT2FROMMP(mp1) == 0x8007)
                PVOIDFROMMP<uint16_t>(mp2)[0] = pt->usQueryColor;
            return 0;
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }

private:
    // What an owner does with a notification: moves the position by a line or a page,
    // or to the position it is given.
    void Follow(HWND hwndBar, uint16_t usCmd, int32_t lPos)
    {
        const auto lNow = static_cast<int32_t>(WinSendMsg(hwndBar, SBM_QUERYPOS32, 0, 0));
        int32_t lNew = lNow;
        switch (usCmd) {
        case SB_LINEUP:
            lNew = lNow - 1;
            break;
        case SB_LINEDOWN:
            lNew = lNow + 1;
            break;
        case SB_PAGEUP:
            lNew = lNow - lPage;
            break;
        case SB_PAGEDOWN:
            lNew = lNow + lPage;
            break;
        case SB_SLIDERTRACK:
        case SB_SLIDERPOSITION:
            lNew = lPos;
            break;
        }
        WinSendMsg(hwndBar, SBM_SETPOS32, static_cast<MPARAM>(static_cast<uint32_t>(lNew)), 0);
    }

    std::string BarCells(int x, int y, int c, int dx, int dy) const
    {
        std::string s;
        for (int i = 0; i < c; ++i) {
            const uint16_t usCell = display.Cell(x + i * dx, y + i * dy);
            switch (CellChar(usCell)) {
            case 0x18:
                s += '^';
                break;
            case 0x19:
                s += 'v';
                break;
            case 0x1B:
                s += '<';
                break;
            case 0x1A:
                s += '>';
                break;
            case 0xB0:
                s += CellAttr(usCell) == kAttrTrack ? ':' : '#';
                break;
            default:
                s += static_cast<char>(CellChar(usCell));
                break;
            }
        }
        return s;
    }
};

inline ScrollBarTest *ScrollBarTest::pCurrent = nullptr;
