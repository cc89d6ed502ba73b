// String blocks: sixteen length-prefixed strings per RT_STRING record, and
// WinLoadString, which cuts a string to the caller's buffer.
#include <algorithm>
#include <cstring>

#include "kw-text/core/resources/resource-decode.h"

ByteSpan ResourcePayload(ByteSpan abRecord)
{
    if (abRecord.size() < kResourceHeaderSize)
        return {};
    return abRecord.subspan(kResourceHeaderSize);
}

// Strings are reached by stepping over the entries before them, so one bad entry also hides those
// after it.
std::optional<std::string_view> StringFromBlock(ByteSpan abPayload, unsigned iString)
{
    size_t off = 0;
    for (unsigned i = 0;; ++i) {
        if (!FitsIn(abPayload, off, 1))
            return std::nullopt;
        const size_t cbEntry = abPayload[off];
        // An empty string has length 1; refusing 0 keeps cbEntry - 1 from wrapping.
        if (cbEntry == 0 || !FitsIn(abPayload, off + 1, cbEntry))
            return std::nullopt;
        if (i == iString)
            return std::string_view(reinterpret_cast<const char *>(abPayload.data() + off + 1), cbEntry - 1);
        off += cbEntry + 1;
    }
}

uint16_t WinLoadString(const char *pszFile, uint16_t idString, uint16_t cchMax, char *pszBuffer)
{
    if (cchMax == 0 || !pszBuffer)
        return 0;
    // String 35 is in block 35 / 16 + 1 = 3, at index 35 % 16 = 3.
    const auto abRecord = WinLoadResource(pszFile, RT_STRING, static_cast<uint16_t>(idString / kStringsPerBlock + 1));
    // sv points into abRecord, which must outlive the copy below.
    const auto sv = StringFromBlock(ResourcePayload(abRecord), idString % kStringsPerBlock);
    if (!sv)
        return 0;
    // With cchMax 5, a seven-character string is cut to 4, leaving room for the zero.
    const size_t cch = std::min<size_t>(sv->size(), cchMax - 1);
    std::memcpy(pszBuffer, sv->data(), cch);
    pszBuffer[cch] = '\0';
    return static_cast<uint16_t>(cch);
}
