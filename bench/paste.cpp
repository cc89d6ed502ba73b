// A 1 MB bracketed paste through the terminal's input device on a pseudo-terminal,
// taken by a ring of 31 records that the program empties between looks, as the
// message loop does. Reports the time and the most heap held meanwhile.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "kw-text/device/input/terminal-input.h"
#include "kw-text/device/terminal/restore.h"

namespace {

constexpr size_t kPasted = 1 << 20;
constexpr size_t kRing = 31;

// The device is given the function SlaveFd instead of a number, so the descriptor lives at file
// level; it is -1 until a pseudo-terminal is opened and again once it is closed.
int fdSlave = -1;
int SlaveFd() { return fdSlave; }

// cTaken counts the records accepted in the current iteration, cRoom how many more the ring takes
// before the loop empties it again.
size_t cTaken = 0;
size_t cRoom = 0;

// A refused record is not counted, so the total is reached only if the device offers it again
// later.
bool RingSink(const QMSG &)
{
    if (cRoom == 0)
        return false;
    --cRoom;
    ++cTaken;
    return true;
}

size_t HeapInUse()
{
    const struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

// Every 79th character is a carriage return (i = 78, 157, ...), giving lines of 78 letters. The
// two bracketed-paste markers add 6 bytes each, 1,048,588 in all.
std::string PasteInput()
{
    std::string sz = "\x1b[200~";
    for (size_t i = 0; i < kPasted; ++i)
        sz += (i % 79 == 78) ? '\r' : static_cast<char>('a' + i % 26);
    return sz + "\x1b[201~";
}

void BM_PasteThroughTheTerminalDevice(benchmark::State &state)
{
    static const std::string szPaste = PasteInput();
    int fdMaster = -1;
    if (openpty(&fdMaster, &fdSlave, nullptr, nullptr, nullptr) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    termios tiosSaved{};
    tcgetattr(fdSlave, &tiosSaved);
    termios tiosRaw = tiosSaved;
    cfmakeraw(&tiosRaw);
    tcsetattr(fdSlave, TCSANOW, &tiosRaw);
    TermRestoreBegin(fdSlave, tiosSaved, tiosRaw);
    // Non-blocking mode ends the drain loop below once nothing is left to read, and keeps the
    // writer thread from getting stuck in write.
    fcntl(fdMaster, F_SETFL, fcntl(fdMaster, F_GETFL) | O_NONBLOCK);
    size_t cbHeapGrowth = 0;
    {
        TerminalInput term{SlaveFd, false};
        term.SetQueryTimeout(300);
        // The reply is queued before Start, so it is already waiting when the device first reads.
        [[maybe_unused]] const ssize_t cbAnswer = write(fdMaster, "\x1b[?62;c", 7);
        term.Start(RingSink);
        char achDrain[4096];
        while (read(fdMaster, achDrain, sizeof achDrain) > 0) {
        }
        for (auto _ : state) {
            cTaken = 0;
            const size_t cbHeapBefore = HeapInUse();
            std::atomic<bool> fStop{false};
            // The pseudo-terminal buffers far less than the paste, so writing needs its own thread
            // while this one reads. The 100 ms poll limit lets it notice fStop.
            std::thread writer([&] {
                for (size_t ib = 0; ib < szPaste.size() && !fStop;) {
                    pollfd pfd{fdMaster, POLLOUT, 0};
                    if (poll(&pfd, 1, 100) <= 0)
                        continue;
                    const ssize_t cb =
                        write(fdMaster, szPaste.data() + ib, std::min<size_t>(szPaste.size() - ib, 4096));
                    if (cb > 0)
                        ib += size_t(cb);
                }
            });
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            // A whole paste is 2,097,152 records, two for each pasted character; the deadline
            // bounds the wait if some never come.
            while (cTaken < 2 * kPasted && std::chrono::steady_clock::now() < deadline) {
                cRoom = kRing;
                term.Poll();
                // The inner min stops the unsigned subtraction from wrapping when the heap has
                // shrunk: 8 MB before and 5 MB now gives 5 - 5 = 0.
                cbHeapGrowth = std::max(cbHeapGrowth, HeapInUse() - std::min(HeapInUse(), cbHeapBefore));
                // Untouched room means that Poll delivered nothing, so wait for input instead of
                // spinning.
                if (cRoom == kRing)
                    term.Idle(100);
            }
            // After a timeout the writer may still have bytes left; it must end before the locals
            // it captured by reference go out of scope.
            fStop = true;
            writer.join();
            if (cTaken < 2 * kPasted) {
                state.SkipWithError("the paste did not arrive whole");
                break;
            }
        }
        term.Stop();
    }
    state.counters["heap_growth_MB"] = static_cast<double>(cbHeapGrowth) / (1 << 20);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * szPaste.size()));
    TermRestore();
    close(fdMaster);
    close(fdSlave);
    fdSlave = -1;
}
BENCHMARK(BM_PasteThroughTheTerminalDevice)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
