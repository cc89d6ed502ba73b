// Drives a program in a real terminal: a private tmux server runs it in a pane of a
// given size; tests type with send-keys and read the screen with capture-pane.
#pragma once

#include <chrono>
#include <string>
#include <vector>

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
    // The visible screen, one string per row, trailing blanks kept as tmux gives them.
    std::vector<std::string> Capture();
    std::string CaptureText();
    // A format such as "#{alternate_on}" evaluated for the pane.
    std::string Query(const std::string &szFormat);
    // Waits until the screen text contains the needle; false on timeout.
    bool WaitForText(const std::string &szNeedle,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Waits until the program has ended; the pane's shell then shows its exit status.
    bool WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    int ExitStatus();

private:
    std::string Tmux(const std::vector<std::string> &args, int *piStatus = nullptr);

    std::string szSocket_;
    std::string szConfig_;
    bool fStarted_ = false;
};
