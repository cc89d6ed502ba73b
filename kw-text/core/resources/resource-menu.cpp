// Menu templates: reading an RT_MENU walk (count, items, nested submenu templates) with
// every read checked, filling a menu window from it through MM_INSERTITEM, and
// WinCreateMenu / WinLoadMenu, which make a frame's menu bar.
#include "kw-text/core/queue/queue.h"
#include "kw-text/core/resources/resource-decode.h"
#include "kw-text/core/windows/window-manager.h"

namespace {

// One level: the count and its items; submenus recurse with one level more.
bool ParseMenuLevel(ByteReader &rd, int iDepth, std::vector<MenuTemplateItem> &aItems)
{
    if (iDepth > kMenuMaxDepth)
        return false;
    const uint16_t cItems = rd.U16();
    for (uint16_t i = 0; i < cItems && rd.Ok(); ++i) {
        MenuTemplateItem item;
        item.id = rd.U16();
        item.afStyle = rd.U16();
        item.afAttribute = rd.U16();
        item.szText = rd.String();
        if (rd.Ok() && (item.afStyle & MIS_SUBMENU) && !ParseMenuLevel(rd, iDepth + 1, item.aSubItems))
            return false;
        aItems.push_back(std::move(item));
    }
    return rd.Ok();
}

bool FillMenuLevel(HWND hwndMenu, const std::vector<MenuTemplateItem> &aItems, const MenuFillOps &ops)
{
    for (const MenuTemplateItem &item : aItems) {
        MENUITEM mi;
        mi.iPosition = -1;
        mi.afStyle = item.afStyle;
        mi.afAttribute = item.afAttribute;
        mi.id = item.id;
        if (item.afStyle & MIS_SUBMENU) {
            mi.hwndSubMenu = ops.createSubMenu(hwndMenu, item.id);
            if (!mi.hwndSubMenu)
                return false;
        }
        if (ops.insertItem(hwndMenu, mi, item.szText.c_str()) < 0)
            return false;
        if (mi.hwndSubMenu && !FillMenuLevel(mi.hwndSubMenu, item.aSubItems, ops))
            return false;
    }
    return true;
}

// The windows the fill makes: "#MENU" windows owned by the menu they belong to.
const MenuFillOps &WindowFillOps()
{
    static const MenuFillOps ops{
        [](HWND hwndMenu, uint16_t idSubMenu) {
            return WinCreateWindow(hwndMenu, "#MENU", nullptr, 0, 0, 0, 0, 0, hwndMenu, HWND_TOP, idSubMenu, nullptr);
        },
        [](HWND hwndMenu, const MENUITEM &mi, const char *pszText) {
            return static_cast<int16_t>(WinSendMsg(hwndMenu, MM_INSERTITEM, MPFROMP(&mi), MPFROMP(pszText)));
        },
    };
    return ops;
}

}  // namespace

std::optional<std::vector<MenuTemplateItem>> ParseMenuTemplate(std::span<const uint8_t> abTemplate)
{
    ByteReader rd(abTemplate);
    std::vector<MenuTemplateItem> aItems;
    if (!ParseMenuLevel(rd, 0, aItems))
        return std::nullopt;
    return aItems;
}

BOOL FillMenuFromTemplate(HWND hwndMenu, const std::vector<MenuTemplateItem> &aItems, const MenuFillOps &ops)
{
    return FillMenuLevel(hwndMenu, aItems, ops) ? TRUE : FALSE;
}

HWND WinCreateMenu(HWND hwndFrame, const void *pvTemplate, size_t cbTemplate)
{
    if (!pvTemplate)
        return nullptr;
    // The whole walk is checked before any window exists, so a template that runs past
    // its bytes creates nothing.
    const auto aItems = ParseMenuTemplate({static_cast<const uint8_t *>(pvTemplate), cbTemplate});
    if (!aItems)
        return nullptr;
    HWND hwndMenu =
        WinCreateWindow(hwndFrame, "#MENU", nullptr, MS_ACTIONBAR, 0, 0, 0, 0, hwndFrame, HWND_TOP, FID_MENU, nullptr);
    if (!hwndMenu)
        return nullptr;
    FillMenuFromTemplate(hwndMenu, *aItems, WindowFillOps());
    return hwndMenu;
}

HWND WinLoadMenu(HWND hwndFrame, const char *pszFile, uint16_t id)
{
    const auto abRecord = WinLoadResource(pszFile, RT_MENU, id);
    if (abRecord.empty())
        return nullptr;
    const ByteSpan abPayload = ResourcePayload(abRecord);
    return WinCreateMenu(hwndFrame, abPayload.data(), abPayload.size());
}
