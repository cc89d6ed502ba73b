// Fuzz target: a corrupt resource file. Every record the scan can reach is loaded and
// handed to the decoder of its type (strings, accelerator tables, menus with their
// fill, dialog templates with their walk, help tables); the whole input also goes to
// each decoder as a bare payload. Nothing may read outside the input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "kw-text/core/resources/resource-decode.h"
#include "kw-text/core/resources/resource-scan.h"

namespace {

volatile size_t g_cbSeen;  // keeps the reads of the decoded data from being dropped

void TouchText(const char *psz)
{
    if (psz)
        g_cbSeen = g_cbSeen + std::strlen(psz);
}

void DecodeStrings(ByteSpan ab)
{
    for (unsigned i = 0; i < kStringsPerBlock; ++i) {
        if (const auto sv = StringFromBlock(ab, i))
            g_cbSeen = g_cbSeen + (sv->empty() ? 0 : uint8_t(sv->back()));
    }
}

void DecodeAccel(ByteSpan ab)
{
    const auto acct = AccelTableFromPayload(ab);
    if (!acct)
        return;
    ACCELTABLE *pacct = WinCreateAccelTable(&*acct);
    ACCELTABLE acctCopy;
    g_cbSeen = g_cbSeen + WinCopyAccelTable(pacct, &acctCopy, static_cast<uint16_t>(ab.size()));
    WinDestroyAccelTable(pacct);
}

void DecodeHelp(ByteSpan ab)
{
    const auto ht = HelpTableFromPayload(ab);
    if (!ht)
        return;
    char sz[64];
    for (const HELPTABLEENTRY &entry : ht->aEntries)
        g_cbSeen = g_cbSeen + WinQueryHelpContext(&*ht, entry.idHelp, sizeof sz, sz);
}

void DecodeMenu(ByteSpan ab)
{
    const auto aItems = ParseMenuTemplate(ab);
    if (!aItems)
        return;
    std::vector<std::unique_ptr<int>> apMenus;
    int iBar = 0;
    const MenuFillOps ops{
        [&](HWND, uint16_t id) {
            apMenus.push_back(std::make_unique<int>(id));
            return reinterpret_cast<HWND>(apMenus.back().get());
        },
        [](HWND, const MENUITEM &mi, const char *pszText) -> int16_t {
            TouchText(pszText);
            return mi.id == 0xFFFE ? -2 : 0;  // an insertion that fails ends the fill
        },
    };
    FillMenuFromTemplate(reinterpret_cast<HWND>(&iBar), *aItems, ops);
}

void DecodeDialog(ByteSpan ab)
{
    const auto aItems = ParseDlgTemplate(ab);
    if (!aItems)
        return;
    std::vector<std::unique_ptr<int>> apWindows;
    int iParent = 0;
    WalkDlgTemplate(*aItems, reinterpret_cast<HWND>(&iParent), [&](const DLGITEMINFO &item, HWND) {
        TouchText(item.pszClass);
        TouchText(item.pszText);
        for (size_t i = 0; i < item.cbCtlData; ++i)
            g_cbSeen = g_cbSeen + item.pCtlData[i];
        apWindows.push_back(std::make_unique<int>(item.id));
        return reinterpret_cast<HWND>(apWindows.back().get());
    });
}

void Decode(uint16_t usType, ByteSpan abPayload)
{
    switch (usType) {
    case RT_STRING:
        DecodeStrings(abPayload);
        break;
    case RT_ACCELTABLE:
        DecodeAccel(abPayload);
        break;
    case RT_HELPTABLE:
        DecodeHelp(abPayload);
        break;
    case RT_MENU:
        DecodeMenu(abPayload);
        break;
    case RT_DIALOG:
        DecodeDialog(abPayload);
        break;
    default:
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pb, size_t cb)
{
    const ByteSpan ab(pb, cb);
    for (uint16_t usType : {RT_STRING, RT_ACCELTABLE, RT_HELPTABLE, RT_MENU, RT_DIALOG})
        Decode(usType, ab);

    // Every record header the scan could stop at, looked up by its type and id both as
    // a plain file and as an executable.
    for (size_t off = 0; FitsIn(ab, off, kResourceHeaderSize);) {
        const uint16_t usType = LoadU16(ab, off);
        const uint16_t id = LoadU16(ab, off + 2);
        const uint16_t cbRecord = LoadU16(ab, off + 6);
        for (bool fExecutable : {false, true}) {
            MemoryResourceStream stream(ab);
            const std::vector<uint8_t> abRecord = ScanResourceRecords(stream, fExecutable, usType, id);
            if (!abRecord.empty())
                Decode(usType, ResourcePayload(abRecord));
        }
        if (cbRecord < kResourceHeaderSize)
            break;
        off += cbRecord;
    }
    return 0;
}
