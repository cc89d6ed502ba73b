// The hex dump's blocks served from a range of a file: whatever the file, the range and
// the requests, an answer keeps the control's contract (lMin <= lOff, lOff + cbData <=
// lMax, at most one block) and holds the file's own bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "desk/dump-blocks.h"

namespace {

int64_t Take(const uint8_t *&pb, size_t &cb, size_t cbValue)
{
    uint64_t u = 0;
    for (size_t i = 0; i < cbValue && cb > 0; ++i, ++pb, --cb)
        u = u << 8 | *pb;
    return static_cast<int64_t>(u);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pb, size_t cb)
{
    // The range and a few requests come first (values of up to 3 bytes, so they land
    // in and around the file), the file's bytes after them.
    const int64_t lStart = Take(pb, cb, 2) - 0x100;
    const int64_t lLength = Take(pb, cb, 3) - 0x100;
    int64_t alOff[4];
    uint16_t acbWanted[4];
    for (size_t i = 0; i < 4; ++i) {
        alOff[i] = Take(pb, cb, 3) - 0x100;
        acbWanted[i] = static_cast<uint16_t>(Take(pb, cb, 2));
    }
    const std::vector<uint8_t> ab(pb, pb + cb);
    MemoryFile file("fuzz", ab);
    for (size_t i = 0; i < 4; ++i) {
        HDB hdb{alOff[i], 0, 0, nullptr, acbWanted[i], 0};
        if (!ServeDumpBlock(hdb, file, lStart, lLength)) {
            if (hdb.pData)
                __builtin_trap();
            continue;
        }
        const bool fSound = hdb.pData && hdb.cbData > 0 && hdb.cbData <= kHexDumpMaxBlock && hdb.lMin == lStart &&
                            hdb.lOff >= hdb.lMin && hdb.lOff + hdb.cbData <= hdb.lMax && hdb.lMax <= lStart + lLength &&
                            hdb.lOff + hdb.cbData <= static_cast<int64_t>(ab.size());
        if (!fSound || std::memcmp(hdb.pData, ab.data() + hdb.lOff, hdb.cbData) != 0)
            __builtin_trap();
        FreeDumpBlock(hdb);
    }
    return 0;
}
