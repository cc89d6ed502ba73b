// The record scan of a resource file: the MZ image end of an executable, and the walk
// over 8-byte headers that stops at the first record of the wanted type and id.
#include "kw-text/core/resources/resource-scan.h"

#include <cstring>
#include <new>

#include "kw-text/core/resources/resource.h"
#include "kw-text/support/chartab.h"

bool MemoryResourceStream::Read(uint8_t *pb, size_t cb)
{
    if (!FitsIn(ab_, off_, cb))
        return false;
    if (cb != 0)
        std::memcpy(pb, ab_.data() + off_, cb);
    off_ += cb;
    return true;
}

bool MemoryResourceStream::Skip(size_t cb)
{
    if (!FitsIn(ab_, off_, cb))
        return false;
    off_ += cb;
    return true;
}

std::optional<size_t> ExecutableImageEnd(ByteSpan abHeader)
{
    if (abHeader.size() < 6 || abHeader[0] != 'M' || abHeader[1] != 'Z')
        return std::nullopt;
    const size_t cbLastPage = LoadU16(abHeader, 2);
    const size_t cPages = LoadU16(abHeader, 4);
    constexpr size_t kPage = 512;
    if (cbLastPage == 0)
        return cPages * kPage;  // a full last page
    if (cPages == 0)
        return std::nullopt;  // a partly filled page of an image with none
    return (cPages - 1) * kPage + cbLastPage;
}

std::vector<uint8_t> ScanResourceRecords(ResourceStream &stream, bool fExecutable, uint16_t usType, uint16_t id)
{
    if (fExecutable) {
        uint8_t abMz[6];
        if (!stream.Read(abMz, sizeof abMz))
            return {};
        // An image that would end inside its own header is no executable.
        const auto offImageEnd = ExecutableImageEnd(abMz);
        if (!offImageEnd || *offImageEnd < sizeof abMz || !stream.Skip(*offImageEnd - sizeof abMz))
            return {};
    }
    for (;;) {
        uint8_t abHeader[kResourceHeaderSize];
        if (!stream.Read(abHeader, sizeof abHeader))
            return {};
        const uint16_t cb = LoadU16(abHeader, 6);
        if (cb < kResourceHeaderSize)
            return {};  // the end of the records
        const size_t cbPayload = cb - kResourceHeaderSize;
        if (LoadU16(abHeader, 0) == usType && LoadU16(abHeader, 2) == id) {
            std::vector<uint8_t> abRecord;
            try {
                abRecord.resize(cb);
            } catch (const std::bad_alloc &) {
                return {};
            }
            std::memcpy(abRecord.data(), abHeader, sizeof abHeader);
            if (!stream.Read(abRecord.data() + sizeof abHeader, cbPayload))
                return {};
            return abRecord;
        }
        if (!stream.Skip(cbPayload))
            return {};
    }
}

bool IsExecutableName(const std::string &szPath)
{
    constexpr std::string_view kExe = ".EXE";
    return szPath.size() >= kExe.size() &&
           EqualNoCase(std::string_view(szPath).substr(szPath.size() - kExe.size()), kExe);
}
