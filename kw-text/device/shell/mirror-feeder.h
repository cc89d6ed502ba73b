// Feeds the shell's screen mirror on a thread of its own, so that a shell pouring out
// output waits for the terminal alone and not also for the mirror's interpreting. The
// mirror receives exactly the bytes and resizes given here, in the same order; it is
// never more than a few megabytes behind (Feed then waits for it), and Finish waits
// until it has taken everything, after which the mirror may be read again. The thread
// is woken only once a few hundred kilobytes wait, so a fast writer wakes it seldom
// and it takes them in large pieces; what is left comes with Finish.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class VtermMirror;

class MirrorFeeder {
public:
    static constexpr size_t kMaxBehind = 4 * 1024 * 1024;
    static constexpr size_t kWakeAt = 256 * 1024;

    explicit MirrorFeeder(VtermMirror &mirror);
    ~MirrorFeeder();
    MirrorFeeder(const MirrorFeeder &) = delete;
    MirrorFeeder &operator=(const MirrorFeeder &) = delete;

    void Feed(std::string_view sz);
    void Resize(uint16_t cx, uint16_t cy);
    // Everything given has reached the mirror, and the thread has ended.
    void Finish();

private:
    struct Step {
        std::string sz;  // bytes, or (when fResize) nothing
        bool fResize = false;
        uint16_t cx = 0;
        uint16_t cy = 0;
    };

    void Run();

    VtermMirror &mirror_;
    std::mutex mutex_;
    std::condition_variable cvWork_;  // a step came, or the end
    std::condition_variable cvRoom_;  // the mirror took a step
    std::deque<Step> steps_;
    size_t cbBehind_ = 0;
    bool fEnd_ = false;
    std::thread thread_;
};
