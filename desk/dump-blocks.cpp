// Serving the hex dump control's blocks from a file.
#include "desk/dump-blocks.h"

#include <algorithm>
#include <memory>
#include <span>

// Reads the stretch of a file range at hdb.lOff into a new heap block that hdb.pData owns until
// FreeDumpBlock deletes it, with pData null after every failure.
bool ServeDumpBlock(HDB &hdb, OffsetFile &file, int64_t lStart, int64_t lLength)
{
    hdb.pData = nullptr;
    if (lStart < 0 || lLength < 0)
        return false;
    hdb.lMin = lStart;
    hdb.lMax = lStart + lLength;
    if (hdb.lOff == 0)
        hdb.lOff = lStart;
    if (hdb.lOff < hdb.lMin || hdb.lOff >= hdb.lMax)
        return false;
    int64_t cb = lLength <= kHexDumpMaxBlock ? lLength : std::clamp<int64_t>(hdb.cbData, 1, kHexDumpMaxBlock);
    // A 100-byte range that fits one block, asked for at its byte 40, gives cb = min(100, 60) =
    // 60.
    cb = std::min(cb, hdb.lMax - hdb.lOff);
    // The block is the control's until it gives it back; FreeDumpBlock takes it over.
    std::unique_ptr<uint8_t[]> pb(new (std::nothrow) uint8_t[static_cast<size_t>(cb)]);
    if (!pb)
        return false;
    const size_t cbRead =
        file.ReadAt(static_cast<uint64_t>(hdb.lOff), std::span<uint8_t>(pb.get(), static_cast<size_t>(cb)));
    if (cbRead == 0)
        return false;
    // With 60 bytes wanted and 20 read, lMax becomes lOff + 20.
    if (static_cast<int64_t>(cbRead) < cb)
        hdb.lMax = hdb.lOff + static_cast<int64_t>(cbRead);
    hdb.pData = pb.release();
    hdb.cbData = static_cast<uint16_t>(cbRead);
    return true;
}

void FreeDumpBlock(HDB &hdb)
{
    std::unique_ptr<const uint8_t[]> pb(hdb.pData);
    hdb.pData = nullptr;
    hdb.cbData = 0;
}
