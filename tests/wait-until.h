// Waiting for a condition instead of for a fixed time: the end-to-end tests poll what
// they expect to see (a screen text, a count) until it holds or the time runs out.
#pragma once

#include <chrono>
#include <thread>

// Polls fCondition every 20 ms; true as soon as it holds, false after the timeout.
template <typename Condition>
bool WaitUntil(Condition fCondition, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    const auto tEnd = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (fCondition())
            return true;
        if (std::chrono::steady_clock::now() >= tEnd)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
