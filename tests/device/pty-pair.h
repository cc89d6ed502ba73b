// A pseudo-terminal for the display tests: the terminal side is what the display opens,
// the controlling side is read into a terminal emulator.
#pragma once

#include <termios.h>

#include <chrono>
#include <string>

class PtyPair {
public:
    PtyPair(int cx, int cy);
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool Ok() const { return fdMaster_ >= 0; }
    int Master() const { return fdMaster_; }
    int Slave() const { return fdSlave_; }
    const std::string &SlaveName() const { return szSlave_; }

    void SetSize(int cx, int cy);
    // The controlling side goes away, as when the terminal window is closed.
    void CloseMaster();
    termios Settings() const;

    // Everything the terminal side wrote, until nothing more arrives for msQuiet.
    std::string ReadAvailable(std::chrono::milliseconds msQuiet = std::chrono::milliseconds(100));
    // Everything this process has written on the terminal side so far: a mark written
    // after it comes out last, so nothing is waited for once the mark is read.
    std::string ReadWritten();
    // Types bytes on the terminal, as a user would.
    void Type(const std::string &sz);

private:
    int fdMaster_ = -1;
    int fdSlave_ = -1;
    std::string szSlave_;
};
