// The mirror's thread takes the steps in order, one at a time, with the lock released
// while the mirror works. It takes no signals: they stay with the relay, which watches
// its signal pipe.
#include "kw-text/device/shell/mirror-feeder.h"

#include <signal.h>

#include "kw-text/device/shell/vterm-mirror.h"

MirrorFeeder::MirrorFeeder(VtermMirror &mirror) : mirror_(mirror)
{
    sigset_t setAll;
    sigset_t setBefore;
    sigfillset(&setAll);
    pthread_sigmask(SIG_SETMASK, &setAll, &setBefore);
    thread_ = std::thread([this] { Run(); });
    pthread_sigmask(SIG_SETMASK, &setBefore, nullptr);
}

MirrorFeeder::~MirrorFeeder() { Finish(); }

void MirrorFeeder::Feed(std::string_view sz)
{
    if (sz.empty())
        return;
    bool fWake = false;
    {
        std::unique_lock lock(mutex_);
        cvRoom_.wait(lock, [this] { return cbBehind_ < kMaxBehind; });
        // Bytes after bytes not yet taken join them: the mirror gets fewer, larger pieces.
        if (steps_.size() > 1 && !steps_.back().fResize)
            steps_.back().sz.append(sz);
        else
            steps_.push_back(Step{std::string(sz)});
        cbBehind_ += sz.size();
        fWake = cbBehind_ >= kWakeAt;
    }
    if (fWake)
        cvWork_.notify_one();
}

void MirrorFeeder::Resize(uint16_t cx, uint16_t cy)
{
    std::lock_guard lock(mutex_);
    steps_.push_back(Step{{}, true, cx, cy});
}

void MirrorFeeder::Finish()
{
    {
        std::lock_guard lock(mutex_);
        fEnd_ = true;
        cvWork_.notify_one();
    }
    if (thread_.joinable())
        thread_.join();
}

void MirrorFeeder::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        cvWork_.wait(lock, [this] { return fEnd_ || cbBehind_ >= kWakeAt; });
        if (steps_.empty())
            return;  // the end, with everything taken
        // The front step stays in the queue while the mirror works on it, so Feed never
        // appends to it.
        Step &step = steps_.front();
        lock.unlock();
        if (step.fResize)
            mirror_.Resize(step.cx, step.cy);
        else
            mirror_.Feed(step.sz);
        lock.lock();
        cbBehind_ -= step.sz.size();
        steps_.pop_front();
        cvRoom_.notify_all();
    }
}
