// Drives a program in a real terminal: a private tmux server runs it in a pane of a
// given size (ESC reaches the program after 10 ms, not tmux's default 500); tests type
// with send-keys, click with raw SGR mouse reports, and read the screen with
// capture-pane. A failed wait reports the screen it saw.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "tests/wait-until.h"

class TmuxSession {
public:
    // Starts a detached session whose pane runs the shell command.
    TmuxSession(const std::string &szCommand, int cx = 80, int cy = 25);
    ~TmuxSession();
    TmuxSession(const TmuxSession &) = delete;
    TmuxSession &operator=(const TmuxSession &) = delete;

    bool Started() const { return fStarted_; }

    // send-keys with tmux key names ("Enter", "M-x", "F10") or, with fLiteral, text.
    void SendKeys(const std::vector<std::string> &keys, bool fLiteral = false);
    // A mouse report as the terminal sends it (SGR), at a 0-based cell. Buttons: 1 left,
    // 2 right, 3 middle; fMotion reports a movement with the button held.
    void SendMouse(int x, int y, int iButton, bool fRelease, bool fMotion = false);
    void Click(int x, int y, int iButton = 1);
    // Two clicks in one write, as a quick double click arrives: however slowly the test
    // runs, the program sees them within its double-click time.
    void DoubleClick(int x, int y);
    // Pastes the text as the terminal's paste would: bracketed where the program asked
    // for it, line feeds sent as carriage returns (tmux's paste-buffer).
    void Paste(const std::string &szText);
    // The pane's new size; the program hears of it as a terminal resize.
    void Resize(int cx, int cy);
    // The visible screen, one string per row, trailing blanks kept as tmux gives them.
    std::vector<std::string> Capture();
    std::string CaptureText();
    // The row and column of the needle's first place on the screen, or (-1, -1). The
    // rows come as UTF-8: the column counts characters, not bytes.
    std::pair<int, int> Locate(const std::string &szNeedle);
    // One row of the screen (empty past the last row).
    std::string Row(size_t y);
    // Waits until the row contains the needle; false on timeout.
    bool WaitForRow(size_t y, const std::string &szNeedle,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // The same with each cell's colours as SGR sequences (capture-pane -e).
    std::vector<std::string> CaptureWithColours();
    // The newest tmux buffer (what the program last copied with OSC 52); empty when
    // there is none.
    std::string Buffer();
    // A format such as "#{alternate_on}" evaluated for the pane.
    std::string Query(const std::string &szFormat);
    // Waits until the screen text contains the needle; false on timeout.
    bool WaitForText(const std::string &szNeedle, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // The same for an assertion: on timeout the failure shows the screen, framed.
    ::testing::AssertionResult ScreenShows(const std::string &szNeedle,
                                           std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // The screen as text with a frame around it, for failure messages.
    std::string FramedScreen();
    // Waits until the program has ended; the pane's shell then shows its exit status.
    bool WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    int ExitStatus();

private:
    std::string Tmux(const std::vector<std::string> &args, int *piStatus = nullptr);

    std::string szSocket_;
    std::string szConfig_;
    std::string szStateDir_;
    bool fStarted_ = false;
};

// ORX started without a file shows " Open File " first: Escape closes it. Succeeds once
// the dialog has come and gone, so a test starts from the empty desktop.
::testing::AssertionResult CloseOpenFileDialog(TmuxSession &tmux);

// Checks the modes a program may switch on and must switch off again before it ends:
// the alternate screen, the hidden cursor, mouse reports, the application keypad.
void ExpectTerminalRestored(TmuxSession &tmux);
