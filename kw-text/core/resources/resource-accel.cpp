// Accelerator tables: decoding RT_ACCELTABLE records, the private copies frames keep
// (character keys upper-cased), copying a table out by the file's byte count, and
// WinLoadAccelTable.
#include <algorithm>
#include <memory>
#include <new>

#include "kw-text/core/resources/resource-decode.h"
#include "kw-text/support/chartab.h"

namespace {

// Turns the bytes of an accelerator record into a table in memory. Loading takes the record's
// payload, decodes it into a temporary table and has WinCreateAccelTable make the heap copy that
// the caller keeps until WinDestroyAccelTable. Copying out counts in the file's layout, a 2-byte
// count followed by fixed-size entries, not in the size of the C++ objects.
constexpr size_t kAccelCountSize = 2;

constexpr size_t AccelTableBytes(size_t cEntries) { return kAccelCountSize + cEntries * kAccelEntrySize; }

}  // namespace

std::optional<ACCELTABLE> AccelTableFromPayload(ByteSpan abPayload)
{
    ByteReader rd(abPayload);
    const uint16_t cEntries = rd.U16();
    // The whole extent is checked against the count before anything is reserved, so the reads in
    // the loop cannot run out.
    if (!rd.Ok() || !FitsIn(abPayload, kAccelCountSize, size_t(cEntries) * kAccelEntrySize))
        return std::nullopt;
    ACCELTABLE acct;
    acct.aaccel.reserve(cEntries);
    for (uint16_t i = 0; i < cEntries; ++i) {
        ACCEL acc;
        acc.fs = rd.U16();
        acc.key = rd.U16();
        acc.cmd = rd.U16();
        acct.aaccel.push_back(acc);
    }
    return acct;
}

ACCELTABLE *WinCreateAccelTable(const ACCELTABLE *pacct)
{
    if (!pacct || pacct->aaccel.size() > UINT16_MAX)
        return nullptr;
    try {
        auto pacctNew = std::make_unique<ACCELTABLE>(*pacct);
        for (ACCEL &acc : pacctNew->aaccel) {
            // The cast to uint8_t stops sign extension: where char is signed, an upper-cased 0x8E
            // would otherwise be stored as 0xFF8E.
            if ((acc.fs & AF_CHAR) && acc.key <= 0xFF)
                acc.key = static_cast<uint8_t>(UpperChar(static_cast<char>(acc.key)));
        }
        return pacctNew.release();
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

BOOL WinDestroyAccelTable(ACCELTABLE *pacct)
{
    std::unique_ptr<ACCELTABLE> owner(pacct);
    return TRUE;
}

uint16_t WinCopyAccelTable(const ACCELTABLE *pacct, ACCELTABLE *pacctDst, uint16_t cbDst)
{
    if (!pacct)
        return 0;
    const size_t cEntries = pacct->aaccel.size();
    // A null destination asks for the size needed, capped at 65535.
    if (!pacctDst)
        return static_cast<uint16_t>(std::min<size_t>(AccelTableBytes(cEntries), UINT16_MAX));
    if (cbDst < kAccelCountSize)
        return 0;
    // Only whole entries are copied: with 6-byte entries, cbDst 15 leaves room for (15 - 2) / 6 =
    // 2, and 14 is returned.
    const size_t cCopied = std::min(cEntries, (cbDst - kAccelCountSize) / kAccelEntrySize);
    pacctDst->aaccel.assign(pacct->aaccel.begin(), pacct->aaccel.begin() + static_cast<std::ptrdiff_t>(cCopied));
    return static_cast<uint16_t>(AccelTableBytes(cCopied));
}

ACCELTABLE *WinLoadAccelTable(const char *pszFile, uint16_t id)
{
    const auto abRecord = WinLoadResource(pszFile, RT_ACCELTABLE, id);
    if (abRecord.empty())
        return nullptr;
    const auto acct = AccelTableFromPayload(ResourcePayload(abRecord));
    return acct ? WinCreateAccelTable(&*acct) : nullptr;
}
