// The message queue's hot paths: posting and retrieving, and sending. Each benchmark
// also counts the heap allocations made inside its timed loop ("allocs"), which must
// stay 0: the process's malloc family and operator new are replaced by counting ones.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <new>

#include "kw-text/core/windows/wnd.h"
#include "kw-text/kw-text.h"

extern "C" {
void *__libc_malloc(std::size_t cb);
void *__libc_calloc(std::size_t c, std::size_t cb);
void *__libc_realloc(void *pv, std::size_t cb);
void __libc_free(void *pv);
}

namespace {

bool fCounting = false;
long cAllocs = 0;

void CountAlloc()
{
    if (fCounting)
        ++cAllocs;
}

// Counts the allocations made between its construction and Stop().
class AllocCounter {
public:
    AllocCounter()
    {
        cAllocs = 0;
        fCounting = true;
    }
    long Stop()
    {
        fCounting = false;
        return cAllocs;
    }
};

}  // namespace

extern "C" void *malloc(std::size_t cb) noexcept
{
    CountAlloc();
    return __libc_malloc(cb);
}
extern "C" void *calloc(std::size_t c, std::size_t cb) noexcept
{
    CountAlloc();
    return __libc_calloc(c, cb);
}
extern "C" void *realloc(void *pv, std::size_t cb) noexcept
{
    CountAlloc();
    return __libc_realloc(pv, cb);
}
extern "C" void free(void *pv) noexcept { __libc_free(pv); }

void *operator new(std::size_t cb)
{
    CountAlloc();
    if (void *pv = __libc_malloc(cb ? cb : 1))
        return pv;
    throw std::bad_alloc();
}
void operator delete(void *pv) noexcept { __libc_free(pv); }
void operator delete(void *pv, std::size_t) noexcept { __libc_free(pv); }

namespace {

MRESULT EchoProc(HWND, uint16_t, MPARAM mp1, MPARAM) { return static_cast<MRESULT>(mp1 + 1); }

void SendHook(const SMHSTRUCT *psmh) { benchmark::DoNotOptimize(psmh->msg); }

struct QueueWithWindow {
    HWND hwnd = WndAllocateRecord();  // sends go only to records of the window pool
    QueueWithWindow()
    {
        hwnd->usSignature = kWndSignatureLive;
        hwnd->pfnwp = EchoProc;
        WinCreateMsgQueue(nullptr, 32);
    }
    ~QueueWithWindow()
    {
        WinDestroyMsgQueue();
        WndReleaseRecord(hwnd);
    }
};

void BM_PostAndRetrieve(benchmark::State &state)
{
    QueueWithWindow q;
    QMSG qmsg;
    AllocCounter counter;
    for (auto _ : state) {
        WinPostMsg(q.hwnd, WM_USER, 1, 2);
        benchmark::DoNotOptimize(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    }
    state.counters["allocs"] = static_cast<double>(counter.Stop());
}
BENCHMARK(BM_PostAndRetrieve);

// A full ring each round: 31 posts, then a filtered retrieval that takes the last
// one out of the middle, then the rest in order.
void BM_FullRingWithFilteredRemoval(benchmark::State &state)
{
    QueueWithWindow q;
    WND wndOther = *q.hwnd;  // only posted to and filtered on, never sent
    QMSG qmsg;
    AllocCounter counter;
    for (auto _ : state) {
        for (int i = 0; i < 30; ++i)
            WinPostMsg(q.hwnd, WM_USER, 1, 2);
        WinPostMsg(&wndOther, WM_USER + 1, 1, 2);
        WinPeekMsg(&qmsg, &wndOther, 0, 0, PM_REMOVE);
        while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
            benchmark::DoNotOptimize(qmsg);
    }
    state.counters["allocs"] = static_cast<double>(counter.Stop());
    state.SetItemsProcessed(state.iterations() * 31);
}
BENCHMARK(BM_FullRingWithFilteredRemoval);

void BM_SendRoundTrip(benchmark::State &state)
{
    QueueWithWindow q;
    const bool fHook = state.range(0) != 0;
    if (fHook)
        WinSetHook(HookProc(SendHook), HK_SENDMSG);
    MPARAM mp = 0;
    AllocCounter counter;
    for (auto _ : state) {
        mp = static_cast<MPARAM>(WinSendMsg(q.hwnd, WM_USER, mp, 0));
        benchmark::DoNotOptimize(mp);
    }
    state.counters["allocs"] = static_cast<double>(counter.Stop());
    if (fHook)
        WinReleaseHook(HookProc(SendHook), HK_SENDMSG);
}
BENCHMARK(BM_SendRoundTrip)->Arg(0)->Arg(1)->ArgName("sendhook");

// The control: installing a hook does allocate its record, once per iteration, so a
// count of 0 above is the counter's finding and not a counter that sees nothing.
void BM_HookInstallControl(benchmark::State &state)
{
    AllocCounter counter;
    for (auto _ : state) {
        WinSetHook(HookProc(SendHook), HK_SENDMSG);
        WinReleaseHook(HookProc(SendHook), HK_SENDMSG);
    }
    state.counters["allocs"] = static_cast<double>(counter.Stop());
}
BENCHMARK(BM_HookInstallControl);

}  // namespace
