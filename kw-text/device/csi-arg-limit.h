// Keeps every control sequence a shell writes within the number of parameters the
// emulator behind the shell's screen mirror can hold. That emulator keeps a control
// sequence's parameters in a fixed array and does not check its bounds, so a program
// printing "ESC [ 1;;;;...;;; J" with more than sixteen parameters would write past it.
// The separators after the sixteenth parameter are dropped here, with the digits that
// follow them, so the sequence still ends where it ended and means what its first
// sixteen parameters mean. The state carries over from one chunk to the next, since a
// sequence may be split between two reads.
#pragma once

#include <string>
#include <string_view>

class CsiArgLimit {
public:
    static constexpr int kMaxArgs = 16;

    // The chunk as the emulator may see it.
    std::string Filter(std::string_view sz);

private:
    enum class State { Ground, Escape, Csi };
    State state_ = State::Ground;
    int cArgs_ = 0;  // parameters begun in the current sequence
    bool fDropping_ = false;
};
