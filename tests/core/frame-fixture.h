// What the frame tests share: the window manager fixture with "#FWIN" and "#TBAR"
// registered, stand-ins for the menu and scroll bar classes that keep their items, and
// helpers that create frames and read where their controls went.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kw-text/core/frames/frame-internal.h"
#include "tests/core/wm-fixture.h"

// Creates frames whose menus are served by a procedure that keeps each menu window's items in one
// shared map, where tests can read them directly. The MM_ messages edit and query the list of the
// window they are sent to, and whatever the procedure does not answer itself goes on to the
// logging procedure. The classes must be registered before the first frame is created, and the map
// is emptied around every test because it outlives the fixture object.
struct FakeMenuItem {
    uint16_t id = 0;
    std::string szText;
    HWND hwndSubMenu = nullptr;
    uint16_t afAttribute = 0;
};

class FrameTest : public WmTest {
public:
    // Static because the window procedure has no fixture object to reach. Looking up a handle with
    // [] adds an empty list for it.
    static std::map<HWND, std::vector<FakeMenuItem>> menus;

protected:
    void SetUp() override
    {
        WinProvideFrameClasses();
        WmTest::SetUp();
        ASSERT_TRUE(WinRegisterClass("#MENU", MenuProc, kToolkitClassStyle | WS_SAVEBITS, 26));
        ASSERT_TRUE(WinRegisterClass("#SBAR", Proc, kControlClassStyle, 16));
        menus.clear();
    }

    void TearDown() override
    {
        // Messages that arrive during the base tear-down can add lists again, so the map is
        // cleared after it.
        WmTest::TearDown();
        menus.clear();
    }

    HWND Frame(HWND hwndParent, uint32_t flCreate, const char *pszTitle, int16_t x, int16_t y, int16_t cx, int16_t cy,
               uint32_t flStyle = WS_VISIBLE)
    {
        FRAMECDATA fcd{kFrameCDataSize, flCreate, 0, nullptr};
        // HWND_TOP puts each new frame before its siblings: of A, B and C created in turn, C is
        // the topmost.
        return WinCreateWindow(hwndParent ? hwndParent : hwndDesktop, "#FWIN", pszTitle, flStyle, x, y, cx, cy, nullptr,
                               HWND_TOP, 0, &fcd);
    }

    // A client for the frame, of the logging test class.
    HWND Client(HWND hwndFrame, const char *pszName = "client")
    {
        // The size is zero because the frame places its client when it lays itself out, for
        // example on WM_UPDATEFRAME.
        return WinCreateWindow(hwndFrame, kPlainClass, pszName, WS_VISIBLE, 0, 0, 0, 0, hwndFrame, HWND_BOTTOM,
                               FID_CLIENT, nullptr);
    }

    static std::vector<uint16_t> ItemIds(HWND hwndMenu)
    {
        std::vector<uint16_t> ids;
        for (const FakeMenuItem &item : menus[hwndMenu])
            ids.push_back(item.id);
        return ids;
    }

    static MRESULT MenuProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
    {
        std::vector<FakeMenuItem> &items = menus[hwnd];
        // Gives the index of the first item with the id, or -1; later duplicates are not reached.
        auto find = [&](uint16_t id) -> int {
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i].id == id)
                    return static_cast<int>(i);
            return -1;
        };
        switch (msg) {
        case MM_INSERTITEM: {
            const auto *pmi = PVOIDFROMMP<const MENUITEM>(mp1);
            const char *psz = PVOIDFROMMP<const char>(mp2);
            // A negative position appends. With three items, -1 and 3 both insert at the end, and
            // 4 is refused with -1.
            const size_t i = pmi->iPosition < 0 ? items.size() : static_cast<size_t>(pmi->iPosition);
            if (i > items.size())
                return -1;
            items.insert(items.begin() + static_cast<long>(i),
                         FakeMenuItem{pmi->id, psz ? psz : "", pmi->hwndSubMenu, pmi->afAttribute});
            return static_cast<MRESULT>(i);
        }
        case MM_DELETEITEM:
            if (int i = find(SHORT1FROMMP(mp1)); i >= 0) {
                items.erase(items.begin() + i);
                return TRUE;
            }
            return FALSE;
        case MM_QUERYITEM:
            if (int i = find(SHORT1FROMMP(mp1)); i >= 0) {
                // Fills in only the position, id and submenu; the caller's other fields keep their
                // values.
                auto *pmi = PVOIDFROMMP<MENUITEM>(mp2);
                pmi->iPosition = static_cast<int16_t>(i);
                pmi->id = items[static_cast<size_t>(i)].id;
                pmi->hwndSubMenu = items[static_cast<size_t>(i)].hwndSubMenu;
                return TRUE;
            }
            return FALSE;
        case MM_QUERYITEMCOUNT:
            return static_cast<MRESULT>(items.size());
        case MM_ITEMPOSITIONFROMID:
            return find(SHORT1FROMMP(mp1));
        case MM_ITEMIDFROMPOSITION:
            // Both arms become int, so an id of 0xFFFF comes back as 65535 and stays distinct from
            // the -1 for a position past the end.
            return SHORT1FROMMP(mp1) < items.size() ? items[SHORT1FROMMP(mp1)].id : -1;
        // The first half of mp2 is the mask, the second the new bits: attribute 0x4001 with mask
        // 0x4000 and value 0 becomes 0x0001. The answer is TRUE even when no item matched.
        case MM_SETITEMATTR:
            // Searches the submenus too, as the include flag asks.
            for (auto &[hwndMenu, list] : menus)
                for (FakeMenuItem &item : list)
                    if (item.id == SHORT1FROMMP(mp1) && (hwndMenu == hwnd || SHORT2FROMMP(mp1)))
                        item.afAttribute = static_cast<uint16_t>((item.afAttribute & ~SHORT1FROMMP(mp2)) |
                                                                 (SHORT2FROMMP(mp2) & SHORT1FROMMP(mp2)));
            return TRUE;
        case WM_QUERYDLGCODE:
            return DLGC_MENU;
        case WM_MATCHMNEMONIC:
            // Only the first tilde of a text counts, and one at the very end marks nothing. For
            // "~File", 'f' and 'F' both return the item's index.
            for (size_t i = 0; i < items.size(); ++i) {
                const std::string &sz = items[i].szText;
                const size_t iTilde = sz.find('~');
                if (iTilde != std::string::npos && iTilde + 1 < sz.size() &&
                    std::toupper(static_cast<unsigned char>(sz[iTilde + 1])) ==
                        std::toupper(static_cast<int>(SHORT1FROMMP(mp1))))
                    return static_cast<MRESULT>(i);
            }
            return -1;
        case WM_CHAR:
            Proc(hwnd, msg, mp1, mp2);  // logged; a menu keeps its keys
            return TRUE;
        case WM_DESTROY:
            // The reference taken at the top is dangling from here on, so nothing after this may
            // use it.
            menus.erase(hwnd);
            break;
        }
        return Proc(hwnd, msg, mp1, mp2);
    }
};

// Inline lets several test sources include this header and still share a single map.
inline std::map<HWND, std::vector<FakeMenuItem>> FrameTest::menus;
