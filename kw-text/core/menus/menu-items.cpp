// A menu's items: the menu record behind the window words, finding items by id (with
// the submenus, depth first) and by position, and the MM_* item messages.
#include <algorithm>
#include <memory>
#include <new>
#include <unordered_map>

#include "kw-text/core/menus/menu.h"
#include "kw-text/core/resources/resource.h"

namespace {

// The records of the live menu windows. A handle is looked up here, so a window of
// another class (or a dead handle) never has its window words taken for a record.
std::unordered_map<HWND, std::unique_ptr<MenuData>> &Records()
{
    // The map owns each record through a unique_ptr, so a record keeps its address when the map
    // grows. The pointer in the window word and the pmd of a FoundItem both rely on that.
    static std::unordered_map<HWND, std::unique_ptr<MenuData>> records;
    return records;
}

// Names an item by its place, not by a copy. It holds good only until that menu's items are
// inserted, deleted or freed, and Item() must not be called while i is still -1.
struct FoundItem {
    HWND hwndMenu = nullptr;
    MenuData *pmd = nullptr;
    int i = -1;
    MenuItem &Item() const { return pmd->aItems[static_cast<size_t>(i)]; }
};

// Depth first: each item, then the items of its submenu, before the next item.
std::optional<FoundItem> FindItem(HWND hwnd, uint16_t id, bool fInclude, int iDepth = 0)
{
    MenuData *pmd = MenuDataOf(hwnd);
    // The depth limit ends the recursion even if submenu handles form a loop. A handle without a
    // menu record, such as a destroyed submenu, simply yields nothing, and the search goes on with
    // the next item.
    if (!pmd || iDepth > kMenuMaxDepth)
        return std::nullopt;
    for (size_t i = 0; i < pmd->aItems.size(); ++i) {
        if (pmd->aItems[i].id == id)
            return FoundItem{hwnd, pmd, static_cast<int>(i)};
        if (fInclude && pmd->aItems[i].hwndSubMenu)
            if (auto found = FindItem(pmd->aItems[i].hwndSubMenu, id, true, iDepth + 1))
                return found;
    }
    return std::nullopt;
}

// The low word of mp1 is the item's id; a nonzero high word extends the search to the submenus.
// When an id occurs twice, the first in search order is found.
std::optional<FoundItem> FindFromMp(HWND hwnd, MPARAM mp1)
{
    return FindItem(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0);
}

// The selection belongs to the menu: the item messages never set or clear MIA_HILITED.
uint16_t KeepHilite(uint16_t afNew, uint16_t afOld)
{
    return static_cast<uint16_t>((afNew & ~MIA_HILITED) | (afOld & MIA_HILITED));
}

MRESULT InsertItem(HWND hwnd, MenuData &md, const MENUITEM *pmi, const char *pszText)
{
    if (!pmi)
        return MIT_ERROR;
    const int cItems = static_cast<int>(md.aItems.size());
    int iPos = pmi->iPosition;
    if (iPos == MIT_END)
        iPos = cItems;
    // With 3 items, positions 0 to 3 are accepted, 3 meaning append, and 4 is refused. The cap on
    // the count keeps every index within the signed 16 bits in which positions are reported.
    if (iPos < 0 || iPos > cItems || cItems >= 0x7FFF)
        return MIT_ERROR;
    // The item is completed aside before it enters the list, so running out of memory while
    // copying the text leaves the menu as it was.
    try {
        MenuItem item;
        item.id = pmi->id;
        item.afStyle = pmi->afStyle;
        item.afAttribute = static_cast<uint16_t>(pmi->afAttribute & ~MIA_HILITED);
        item.hwndSubMenu = pmi->hwndSubMenu;
        item.hItem = pmi->hItem;
        if (pszText) {
            item.text = std::string(pszText);
            item.cchDisplay = MenuDisplayLength(*item.text);
        }
        md.aItems.insert(md.aItems.begin() + iPos, std::move(item));
    } catch (const std::bad_alloc &) {
        return MIT_MEMERROR;
    }
    MenuItemsChanged(hwnd);
    return iPos;
}

BOOL DeleteItem(const FoundItem &found)
{
    // The handle is read before the erase, because afterwards found.i names the following item or
    // none at all.
    HWND hwndSub = found.Item().hwndSubMenu;
    found.pmd->aItems.erase(found.pmd->aItems.begin() + found.i);
    if (hwndSub && WinIsWindow(hwndSub))
        WinDestroyWindow(hwndSub);
    // Destroying the submenu can run window procedures, so the menu's record is looked up again
    // instead of trusting found.pmd.
    if (MenuDataOf(found.hwndMenu))
        MenuItemsChanged(found.hwndMenu);
    return TRUE;
}

BOOL SetItemText(const FoundItem &found, const char *pszText)
{
    MenuItem &item = found.Item();
    try {
        // A null pointer removes the text altogether, while an empty string remains a text of
        // length 0. If the copy fails, the old text stays.
        if (pszText)
            item.text = std::string(pszText);
        else
            item.text.reset();
    } catch (const std::bad_alloc &) {
        return FALSE;
    }
    item.cchDisplay = item.text ? MenuDisplayLength(*item.text) : 0;
    MenuItemsChanged(found.hwndMenu);
    return TRUE;
}

}  // namespace

MenuData *MenuDataOf(HWND hwnd)
{
    if (!WinIsWindow(hwnd))
        return nullptr;
    auto it = Records().find(hwnd);
    return it != Records().end() ? it->second.get() : nullptr;
}

MenuData *MenuCreateData(HWND hwnd)
{
    try {
        auto pmd = std::make_unique<MenuData>();
        pmd->hwnd = hwnd;
        MenuData *p = pmd.get();
        // Ownership passes to the map here; the window word set next is only a borrowed pointer,
        // which MenuFreeData clears again.
        Records()[hwnd] = std::move(pmd);
        WinSetWindowPtr(hwnd, QWP_MENUDATA, p);
        return p;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void MenuFreeData(HWND hwnd)
{
    if (Records().erase(hwnd) != 0)
        WinSetWindowPtr(hwnd, QWP_MENUDATA, nullptr);
}

bool MenuIsBar(HWND hwnd) { return (WinQueryWindowULong(hwnd, QWL_STYLE) & MS_ACTIONBAR) != 0; }

void MenuLayout(HWND hwnd)
{
    MenuData *pmd = MenuDataOf(hwnd);
    if (!pmd)
        return;
    if (MenuIsBar(hwnd)) {
        RECTL rcl;
        WinQueryWindowRect(hwnd, &rcl);
        // Window rectangles include their last column, so an xRight of 79 gives the bar a width of
        // 80.
        LayoutMenuBar(pmd->aItems, static_cast<int16_t>(rcl.xRight + 1), WinQuerySysValue(SV_CYMENU));
    } else {
        LayoutPullDown(pmd->aItems);
    }
}

int MenuItemFromPoint(HWND hwnd, POINTL ptl)
{
    MenuData *pmd = MenuDataOf(hwnd);
    if (!pmd)
        return -1;
    // The layout is renewed first, so the item rectangles tested below fit the current items and
    // window size.
    MenuLayout(hwnd);
    RECTL rclMenu;
    WinQueryWindowRect(hwnd, &rclMenu);
    const bool fBar = MenuIsBar(hwnd);
    for (size_t i = 0; i < pmd->aItems.size(); ++i) {
        RECTL rcl = pmd->aItems[i].rcl;
        // A pull-down's row counts from border to border, check mark and submenu mark too.
        if (!fBar) {
            // In a pull-down 20 columns wide xRight is 19, so each row is hit from column 1 to 18
            // and the borders at 0 and 19 are left out. The rows' vertical extent stays as laid
            // out.
            rcl.xLeft = 1;
            rcl.xRight = static_cast<int16_t>(rclMenu.xRight - 1);
        }
        if (WinPtInRect(&rcl, &ptl))
            return static_cast<int>(i);
    }
    return -1;
}

int MenuSelectedIndex(HWND hwnd)
{
    MenuData *pmd = MenuDataOf(hwnd);
    if (!pmd)
        return -1;
    for (size_t i = 0; i < pmd->aItems.size(); ++i)
        if (pmd->aItems[i].afAttribute & MIA_HILITED)
            return static_cast<int>(i);
    return -1;
}

// Only the style counts here; attribute bits, a disabled state included, do not make an item
// unselectable.
bool MenuIsSelectable(const MenuItem &item) { return !(item.afStyle & (MIS_SEPARATOR | MIS_STATIC)); }

void MenuItemsChanged(HWND hwnd)
{
    MenuData *pmd = MenuDataOf(hwnd);
    if (!pmd || !pmd->fShown)
        return;
    MenuLayout(hwnd);
    if (!MenuIsBar(hwnd)) {
        // The layout is run again for the size it returns, which MenuLayout drops. An xRight of 19
        // matches a width of 20, so only a real change resizes the window.
        const SIZEL sizl = LayoutPullDown(pmd->aItems);
        RECTL rcl;
        WinQueryWindowRect(hwnd, &rcl);
        if (sizl.cx != rcl.xRight + 1 || sizl.cy != rcl.yBottom + 1) {
            // The new size brings its own WM_PAINT.
            WinSetWindowPos(hwnd, nullptr, 0, 0, sizl.cx, sizl.cy, SWP_SIZE);
            return;
        }
    }
    WinInvalidateWindow(hwnd, FALSE);
}

void MenuDeleteAllItems(HWND hwnd)
{
    // The record is fetched anew each round, since deleting an item may destroy a submenu and run
    // other code. The loop also ends if the menu itself loses its record meanwhile.
    while (MenuData *pmd = MenuDataOf(hwnd)) {
        if (pmd->aItems.empty())
            return;
        DeleteItem(FoundItem{hwnd, pmd, 0});
    }
}

MRESULT MenuItemMessage(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    MenuData *pmd = MenuDataOf(hwnd);
    if (!pmd)
        return 0;
    switch (msg) {
    case MM_INSERTITEM:
        return InsertItem(hwnd, *pmd, PVOIDFROMMP<const MENUITEM>(mp1), PVOIDFROMMP<const char>(mp2));
    case MM_DELETEITEM: {
        auto found = FindFromMp(hwnd, mp1);
        return found ? DeleteItem(*found) : FALSE;
    }
    case MM_QUERYITEM: {
        auto found = FindFromMp(hwnd, mp1);
        auto *pmi = PVOIDFROMMP<MENUITEM>(mp2);
        if (!found)
            return FALSE;
        if (pmi) {
            // The position reported counts within the menu that holds the item, which may be a
            // submenu of hwnd. With a null mp2 the message only tells whether the item exists.
            const MenuItem &item = found->Item();
            *pmi = MENUITEM{
                static_cast<int16_t>(found->i), item.afStyle, item.afAttribute, item.id, item.hwndSubMenu, item.hItem};
        }
        return TRUE;
    }
    case MM_SETITEM: {
        const auto *pmi = PVOIDFROMMP<const MENUITEM>(mp2);
        if (!pmi)
            return FALSE;
        // The id comes from the structure, and only the high word of mp1 is used. The item's id
        // and text are therefore left unchanged.
        auto found = FindItem(hwnd, pmi->id, SHORT2FROMMP(mp1) != 0);
        if (!found)
            return FALSE;
        MenuItem &item = found->Item();
        item.afStyle = pmi->afStyle;
        item.afAttribute = KeepHilite(pmi->afAttribute, item.afAttribute);
        item.hwndSubMenu = pmi->hwndSubMenu;
        item.hItem = pmi->hItem;
        MenuItemsChanged(found->hwndMenu);
        return TRUE;
    }
    case MM_QUERYITEMCOUNT:
        return static_cast<MRESULT>(pmd->aItems.size());
    case MM_QUERYSELITEMID: {
        const int i = MenuSelectedIndex(hwnd);
        return i < 0 ? MRESULT(MIT_NONE) : MRESULT(pmd->aItems[static_cast<size_t>(i)].id);
    }
    case MM_SELECTITEM: {
        auto found = FindFromMp(hwnd, mp1);
        if (!found)
            return FALSE;
        // The id is saved because found may no longer be valid after MenuSelect. If the item has
        // vanished by then, nothing is chosen, yet the answer is still TRUE.
        const uint16_t id = found->Item().id;
        MenuSelect(found->hwndMenu, found->i, false);
        // The notifications of the selection may have changed the items.
        if (SHORT1FROMMP(mp2))
            if (auto again = FindItem(found->hwndMenu, id, false))
                MenuChoose(again->hwndMenu, again->i);
        return TRUE;
    }
    case MM_QUERYITEMTEXT: {
        auto found = FindFromMp(hwnd, mp1);
        // The caller gets a pointer into the item's own string, not a copy; it must not be kept
        // across changes to the menu's items.
        return found && found->Item().text ? MRFROMP(found->Item().text->c_str()) : 0;
    }
    case MM_QUERYITEMTEXTLENGTH: {
        auto found = FindFromMp(hwnd, mp1);
        return found && found->Item().text ? static_cast<MRESULT>(found->Item().text->size()) : 0;
    }
    case MM_SETITEMHANDLE: {
        auto found = FindFromMp(hwnd, mp1);
        if (!found)
            return FALSE;
        found->Item().hItem = static_cast<uintptr_t>(mp2);
        return TRUE;
    }
    case MM_SETITEMTEXT: {
        auto found = FindFromMp(hwnd, mp1);
        return found ? SetItemText(*found, PVOIDFROMMP<const char>(mp2)) : FALSE;
    }
    case MM_ITEMPOSITIONFROMID: {
        auto found = FindFromMp(hwnd, mp1);
        return found ? MRESULT(found->i) : MRESULT(MIT_NONE);
    }
    case MM_ITEMIDFROMPOSITION: {
        const auto i = static_cast<int16_t>(SHORT1FROMMP(mp1));
        if (i < 0 || static_cast<size_t>(i) >= pmd->aItems.size())
            return MIT_NONE;
        return pmd->aItems[static_cast<size_t>(i)].id;
    }
    case MM_QUERYITEMATTR: {
        auto found = FindFromMp(hwnd, mp1);
        return found ? (found->Item().afAttribute & SHORT1FROMMP(mp2)) : 0;
    }
    case MM_SETITEMATTR: {
        auto found = FindFromMp(hwnd, mp1);
        if (!found)
            return FALSE;
        MenuItem &item = found->Item();
        const uint16_t fsMask = SHORT1FROMMP(mp2);
        // The low word of mp2 is the mask and the high word the new bits. Leaving MIA_HILITED
        // aside, attributes 5 with mask 3 and value 2 become 6: bit 4 is kept and the two masked
        // bits are replaced.
        const auto afNew = static_cast<uint16_t>((item.afAttribute & ~fsMask) | (SHORT2FROMMP(mp2) & fsMask));
        item.afAttribute = KeepHilite(afNew, item.afAttribute);
        MenuItemsChanged(found->hwndMenu);
        return TRUE;
    }
    }
    return 0;
}
