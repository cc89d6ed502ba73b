// The window system's global windows and the pool of window records. Records are
// carved from chunks that are never given back, and a destroyed record waits in a
// queue behind many others before it is reused, so a stale handle keeps pointing at
// readable memory with the dead signature for as long as possible.
#include "kw-text/core/windows/wnd.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <new>

WindowSystemState &WinSystemState()
{
    static WindowSystemState state;
    return state;
}

namespace {

constexpr size_t kFirstChunkRecords = 64;
// Dead records are reused only while more than this many wait, oldest first.
constexpr size_t kReuseDelay = 256;

struct Chunk {
    std::unique_ptr<WND[]> pwnd;
    size_t cwnd = 0;
};

struct Pool {
    std::vector<Chunk> chunks;  // each twice as large as the one before
    size_t cUsedInLast = 0;     // records handed out from the newest chunk
    std::deque<HWND> dead;      // released records, oldest first
};

Pool &ThePool()
{
    static Pool pool;
    return pool;
}

}  // namespace

HWND WndAllocateRecord()
{
    Pool &pool = ThePool();
    try {
        if (pool.dead.size() > kReuseDelay) {
            HWND hwnd = pool.dead.front();
            pool.dead.pop_front();
            return hwnd;
        }
        if (pool.chunks.empty() || pool.cUsedInLast == pool.chunks.back().cwnd) {
            const size_t cwnd = pool.chunks.empty() ? kFirstChunkRecords : pool.chunks.back().cwnd * 2;
            Chunk chunk{std::make_unique<WND[]>(cwnd), cwnd};
            pool.chunks.push_back(std::move(chunk));
            pool.cUsedInLast = 0;
        }
        return &pool.chunks.back().pwnd[pool.cUsedInLast++];
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void WndReleaseRecord(HWND hwnd)
{
    *hwnd = WND{};  // dead signature, no links, window words freed
    try {
        ThePool().dead.push_back(hwnd);
    } catch (const std::bad_alloc &) {
        // The record is simply not reused; it stays dead and readable.
    }
}

bool WndIsPoolRecord(const void *pv)
{
    const auto ul = reinterpret_cast<std::uintptr_t>(pv);
    // Newest first: each chunk is as large as all before it together.
    const std::vector<Chunk> &chunks = ThePool().chunks;
    for (auto it = chunks.rbegin(); it != chunks.rend(); ++it) {
        const Chunk &chunk = *it;
        const auto ulFirst = reinterpret_cast<std::uintptr_t>(chunk.pwnd.get());
        const std::uintptr_t ulEnd = ulFirst + chunk.cwnd * sizeof(WND);
        if (ul >= ulFirst && ul < ulEnd)
            return (ul - ulFirst) % sizeof(WND) == 0;
    }
    return false;
}
