// Dialog templates: reading the pre-order item tree of an RT_DIALOG payload with every
// offset checked against the template, and the walk that creates its windows in
// template order for the dialog manager.
#include "kw-text/core/resources/resource-decode.h"

#include <algorithm>
#include <cstdint>

#include "kw-text/core/windows/wnd.h"

namespace {

// Resolves a string offset against the template; 0 is no string.
bool ResolveString(ByteSpan abTemplate, uint16_t off, const char *&psz)
{
    psz = nullptr;
    if (off == 0)
        return true;
    const auto sv = LoadString(abTemplate, off);
    if (!sv)
        return false;
    psz = sv->data();
    return true;
}

bool ReadItem(ByteSpan abTemplate, size_t off, DLGITEMINFO &item)
{
    if (!FitsIn(abTemplate, off, kDlgItemSize))
        return false;
    item.cChildren = LoadU16(abTemplate, off + 2);
    item.flStyle = LoadU32(abTemplate, off + 12);
    item.x = LoadI16(abTemplate, off + 16);
    item.y = LoadI16(abTemplate, off + 18);
    item.cx = LoadI16(abTemplate, off + 20);
    item.cy = LoadI16(abTemplate, off + 22);
    item.id = LoadU16(abTemplate, off + 24);
    if (!ResolveString(abTemplate, LoadU16(abTemplate, off + 6), item.pszClass) ||
        !ResolveString(abTemplate, LoadU16(abTemplate, off + 10), item.pszText))
        return false;
    const uint16_t offCtlData = LoadU16(abTemplate, off + 28);
    if (offCtlData != 0) {
        if (offCtlData >= abTemplate.size())
            return false;
        item.pCtlData = abTemplate.data() + offCtlData;
        item.cbCtlData = abTemplate.size() - offCtlData;
    }
    return true;
}

}  // namespace

std::optional<std::vector<DLGITEMINFO>> ParseDlgTemplate(std::span<const uint8_t> abBytes)
{
    if (!FitsIn(abBytes, 0, 2))
        return std::nullopt;
    const size_t cbTemplate = LoadU16(abBytes, 0);
    if (cbTemplate < kDlgMinTemplate || cbTemplate > abBytes.size())
        return std::nullopt;
    const ByteSpan abTemplate = abBytes.first(cbTemplate);

    std::vector<DLGITEMINFO> aItems(1);
    if (!ReadItem(abTemplate, kDlgHeaderSize, aItems[0]))
        return std::nullopt;
    // Pre-order: the stack holds every item whose children are still being read, with
    // the number of its children still to come.
    struct Open {
        int iItem;
        unsigned cLeft;
    };
    std::vector<Open> aOpen{{0, aItems[0].cChildren}};
    while (!aOpen.empty()) {
        if (aOpen.back().cLeft == 0) {
            aOpen.pop_back();
            continue;
        }
        --aOpen.back().cLeft;
        DLGITEMINFO item;
        item.iParent = aOpen.back().iItem;
        // Every item takes 30 bytes of the template, so a count that promises more
        // items than fit ends here.
        if (!ReadItem(abTemplate, kDlgHeaderSize + aItems.size() * kDlgItemSize, item))
            return std::nullopt;
        aItems.push_back(item);
        aOpen.push_back({static_cast<int>(aItems.size() - 1), item.cChildren});
    }
    return aItems;
}

HWND WinCreateDlgItemWindow(const DLGITEMINFO &item, HWND hwndParent, HWND hwndOwner)
{
    // A template is at most 0xFFFF bytes long, so its rest fits the 16-bit count.
    const auto cbCtlData = static_cast<uint16_t>(std::min<size_t>(item.pCtlData ? item.cbCtlData : 0, UINT16_MAX));
    return WndCreateWindow(hwndParent, item.pszClass, item.pszText, item.flStyle, item.x, item.y, item.cx, item.cy,
                           hwndOwner, HWND_TOP, item.id, const_cast<uint8_t *>(item.pCtlData), cbCtlData);
}

BOOL WalkDlgTemplate(const std::vector<DLGITEMINFO> &aItems, HWND hwndParent, const PFNCREATEDLGITEM &pfnCreate)
{
    std::vector<HWND> ahwnd;
    ahwnd.reserve(aItems.size());
    for (const DLGITEMINFO &item : aItems) {
        HWND hwndItemParent = hwndParent;
        if (item.iParent >= 0) {
            if (static_cast<size_t>(item.iParent) >= ahwnd.size())
                return FALSE;  // not in pre-order
            hwndItemParent = ahwnd[static_cast<size_t>(item.iParent)];
        }
        const HWND hwnd = pfnCreate(item, hwndItemParent);
        if (!hwnd)
            return FALSE;
        ahwnd.push_back(hwnd);
    }
    return TRUE;
}
