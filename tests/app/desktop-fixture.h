// What the desktop and status line tests share: the frame fixture (with its menu
// stand-in that keeps items) plus the static class and the application's classes, the
// built resource file, and a desktop created as start-up creates it.
#pragma once

#include <cstdlib>
#include <string>

#include "app/app-state.h"
#include "app/orx-dtop.h"
#include "app/status.h"
#include "kw-text/controls/static.h"
#include "tests/core/frame-fixture.h"
#include "tests/res/built-resources.h"

class DesktopTest : public FrameTest {
protected:
    void SetUp() override
    {
        WinProvideStaticClass();
        FrameTest::SetUp();
        ASSERT_TRUE(MainRegisterClass());
        ASSERT_TRUE(StatusRegisterClass());
        ASSERT_TRUE(DesktopRegisterClass());
        DeskSetResFile(BuiltResourceFile());
        ASSERT_NE(*DeskResFile(), 0) << "ORX_BINARY is not set (run the tests through ctest)";
        DeskSetAppOptions(kAppOptionsAtStart);
        DeskSetActiveDoc(nullptr, 0);
    }

    void TearDown() override
    {
        FrameTest::TearDown();
        DeskSetActiveDoc(nullptr, 0);
    }

    // The fixture's plain desktop gives way to "=Dtop", sized to the screen.
    HWND CreateOrxDesktop(int16_t cx = 80, int16_t cy = 25)
    {
        WinDestroyWindow(hwndDesktop);
        FRAMECDATA fcd{kFrameCDataSize, FCF_MENU | FCF_ACCELTABLE, 1, DeskResFile()};
        hwndDesktop = WinCreateWindow(nullptr, "=Dtop", nullptr, WS_VISIBLE, 0, 0, 0, 0, nullptr, HWND_BOTTOM, 0, &fcd);
        if (hwndDesktop)
            WinSetWindowPos(hwndDesktop, nullptr, 0, 0, cx, cy, SWP_SIZE);
        return hwndDesktop;
    }

    static bool Disabled(uint16_t id)
    {
        for (const auto &[hwnd, items] : menus)
            for (const FakeMenuItem &item : items)
                if (item.id == id)
                    return (item.afAttribute & MIA_DISABLED) != 0;
        ADD_FAILURE() << "no item " << id;
        return false;
    }
    static HWND SubMenu(HWND hwndBar, uint16_t id)
    {
        for (const FakeMenuItem &item : menus[hwndBar])
            if (item.id == id)
                return item.hwndSubMenu;
        return nullptr;
    }
    // The desktop's enabling rules for one of its menu bar's pull-downs.
    void InitMenu(uint16_t idMenu)
    {
        HWND hwndBar = WinWindowFromID(hwndDesktop, FID_MENU);
        WinSendMsg(hwndDesktop, WM_INITMENU, MPFROMSHORT(idMenu), MPFROMHWND(SubMenu(hwndBar, idMenu)));
    }

    static std::string StatusText()
    {
        const char *psz = StatusQueryText();
        return psz ? psz : "(none)";
    }

    static std::string RowText(HWND hwnd, int y = 0)
    {
        const PS *pps = WinQueryWindowPS(hwnd);
        std::string row;
        for (int x = 0; pps && x < pps->cx; ++x)
            row += static_cast<char>(pps->At(x, y) & 0xFF);
        return row;
    }
};
