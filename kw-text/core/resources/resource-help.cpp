// Help tables: RT_HELPTABLE records of help ids and context strings, their private
// copies, and the lookup that hands a context string to the help hook.
#include <cstring>
#include <memory>
#include <new>

#include "kw-text/core/resources/resource-decode.h"

// Decodes help tables and answers lookups in them. An entry is a 16-bit id followed by a
// zero-terminated string, so its length is known only once read; the reader's sticky failure state
// therefore ends the loop, and a single bad entry rejects the whole table. WinLoadHelpTable moves
// the result to the heap, where it stays until WinDestroyHelpTable.
std::optional<HELPTABLE> HelpTableFromPayload(ByteSpan abPayload)
{
    ByteReader rd(abPayload);
    const uint16_t cEntries = rd.U16();
    HELPTABLE ht;
    for (uint16_t i = 0; i < cEntries && rd.Ok(); ++i) {
        HELPTABLEENTRY entry;
        entry.idHelp = rd.U16();
        entry.szContext = rd.String();
        ht.aEntries.push_back(std::move(entry));
    }
    if (!rd.Ok())
        return std::nullopt;
    return ht;
}

HELPTABLE *WinLoadHelpTable(const char *pszFile, uint16_t id)
{
    const auto abRecord = WinLoadResource(pszFile, RT_HELPTABLE, id);
    if (abRecord.empty())
        return nullptr;
    try {
        auto ht = HelpTableFromPayload(ResourcePayload(abRecord));
        return ht ? std::make_unique<HELPTABLE>(std::move(*ht)).release() : nullptr;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

uint16_t WinQueryHelpContext(const HELPTABLE *pht, uint16_t idHelp, uint16_t cbBuffer, char *pszBuffer)
{
    if (!pht)
        return 0;
    // The first entry with the id decides, even if its string does not fit.
    for (const HELPTABLEENTRY &entry : pht->aEntries) {
        if (entry.idHelp != idHelp)
            continue;
        // The size includes the zero: "open" needs 5 bytes, and a buffer of 4 is left untouched
        // with 0 returned.
        const size_t cbNeeded = entry.szContext.size() + 1;
        if (!pszBuffer)
            return static_cast<uint16_t>(cbNeeded);
        if (cbNeeded > cbBuffer)
            return 0;
        std::memcpy(pszBuffer, entry.szContext.c_str(), cbNeeded);
        return static_cast<uint16_t>(cbNeeded);
    }
    return 0;
}

BOOL WinDestroyHelpTable(HELPTABLE *pht)
{
    std::unique_ptr<HELPTABLE> owner(pht);
    return TRUE;
}
