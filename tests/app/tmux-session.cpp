// Drives a program in a real terminal through a private tmux server.
#include "tmux-session.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <thread>

namespace {

// Makes one shell word of any text, since Tmux passes its command line through a shell. Nothing is
// special inside single quotes except the quote itself, so each one closes the string, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'. An empty string becomes '', which
// still counts as an argument.
std::string Quote(const std::string &sz)
{
    std::string szOut = "'";
    for (char ch : sz) {
        if (ch == '\'')
            szOut += "'\\''";
        else
            szOut += ch;
    }
    return szOut + "'";
}

// Together with the process id this keeps socket names apart, both between sessions in one test
// process and between test processes running at once.
std::atomic<int> cSessions{0};

// The pane's shell prints this with the status after it; WaitForExit looks for it and ExitStatus
// reads the number behind it.
constexpr const char *kExitMark = "[program exit ";

}  // namespace

TmuxSession::TmuxSession(const std::string &szCommand, int cx, int cy)
{
    // The configuration and state paths below are built from this name, so they are as distinct as
    // the socket.
    szSocket_ = "orx-test-" + std::to_string(getpid()) + "-" + std::to_string(cSessions++);
    // remain-on-exit must be in force before the program can end, so it comes from the
    // configuration the server starts with.
    szConfig_ = "/tmp/" + szSocket_ + ".conf";
    if (FILE *pf = std::fopen(szConfig_.c_str(), "w")) {
        // set-clipboard on: text the program sends with OSC 52 becomes a tmux buffer.
        std::fputs("set -g remain-on-exit on\nset -g status off\nset -s escape-time 10\nset -s set-clipboard on\n", pf);
        std::fclose(pf);
    }
    // Copies of unsaved text that a program under test keeps go to a folder of the
    // session's own, never the user's: a copy left there would be announced at the next
    // start of every program under test. A command may still name a folder of its own.
    szStateDir_ = "/tmp/" + szSocket_ + ".state";
    int iStatus = 0;
    // The first command on a new socket starts the server, and -f is read only then. The pane's
    // size is given here too, so the program starts at cx by cy with no resize.
    Tmux({"-f", szConfig_, "new-session", "-d", "-x", std::to_string(cx), "-y", std::to_string(cy), "-e",
          "TERM=xterm-256color", "-e", "XDG_STATE_HOME=" + szStateDir_,
          // The shell outlives the program so the pane shows what the program left behind
          // (modes included) and the exit status.
          szCommand + "; echo \"" + std::string(kExitMark) + "$?]\"; exec sleep 100000"},
         &iStatus);
    fStarted_ = iStatus == 0;
}

// Killing the server also ends the shell's long sleep. The files are removed even if the session
// never started, as the configuration is written before that is known.
TmuxSession::~TmuxSession()
{
    if (fStarted_)
        Tmux({"kill-server"});
    std::remove(szConfig_.c_str());
    // With an error code remove_all does not throw, which a destructor must not let out.
    std::error_code ec;
    std::filesystem::remove_all(szStateDir_, ec);
}

// Runs one tmux command on this session's socket, waits for it to end and returns its standard
// output. The status is tmux's exit code, or -1 if the pipe could not be opened or the command did
// not exit normally.
std::string TmuxSession::Tmux(const std::vector<std::string> &args, int *piStatus)
{
    std::string szCommand = "tmux -L " + Quote(szSocket_);
    for (const std::string &sz : args)
        szCommand += " " + Quote(sz);
    szCommand += " 2>/dev/null";
    std::string szOut;
    FILE *pf = popen(szCommand.c_str(), "r");
    if (!pf) {
        if (piStatus)
            *piStatus = -1;
        return szOut;
    }
    char buf[4096];
    size_t cb;
    while ((cb = fread(buf, 1, sizeof buf, pf)) > 0)
        szOut.append(buf, cb);
    const int iStatus = pclose(pf);
    if (piStatus)
        *piStatus = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
    return szOut;
}

void TmuxSession::SendKeys(const std::vector<std::string> &keys, bool fLiteral)
{
    std::vector<std::string> args{"send-keys"};
    if (fLiteral)
        args.push_back("-l");
    args.insert(args.end(), keys.begin(), keys.end());
    Tmux(args);
}

namespace {

// Builds ESC [ < code ; column ; row, ended by M for a press or movement and m for a release. SGR
// numbers the buttons 0 left, 1 middle, 2 right, counts cells from 1 and adds 32 for motion: a
// left drag at (10, 6) is code 32, column 11, row 7.
std::string MouseReport(int x, int y, int iButton, bool fRelease, bool fMotion)
{
    const int iCode = (iButton == 1 ? 0 : iButton == 2 ? 2 : 1) + (fMotion ? 32 : 0);
    return "\x1b[<" + std::to_string(iCode) + ";" + std::to_string(x + 1) + ";" + std::to_string(y + 1) +
           (fRelease ? "m" : "M");
}

}  // namespace

void TmuxSession::SendMouse(int x, int y, int iButton, bool fRelease, bool fMotion)
{
    // Literal, so that tmux hands the bytes on instead of looking them up as a key name.
    SendKeys({MouseReport(x, y, iButton, fRelease, fMotion)}, true);
}

void TmuxSession::DoubleClick(int x, int y)
{
    const std::string szClick = MouseReport(x, y, 1, false, false) + MouseReport(x, y, 1, true, false);
    SendKeys({szClick + szClick}, true);
}

void TmuxSession::Click(int x, int y, int iButton)
{
    SendMouse(x, y, iButton, false);
    SendMouse(x, y, iButton, true);
}

void TmuxSession::Paste(const std::string &szText)
{
    // The "--" ends the options, so text that starts with a dash is still taken as text.
    Tmux({"set-buffer", "-b", "orx-test-paste", "--", szText});
    Tmux({"paste-buffer", "-p", "-d", "-b", "orx-test-paste"});
}

void TmuxSession::Resize(int cx, int cy)
{
    Tmux({"resize-window", "-x", std::to_string(cx), "-y", std::to_string(cy)});
}

std::vector<std::string> TmuxSession::Capture()
{
    std::istringstream in(CaptureText());
    std::vector<std::string> rows;
    for (std::string sz; std::getline(in, sz);)
        rows.push_back(sz);
    return rows;
}

std::string TmuxSession::CaptureText() { return Tmux({"capture-pane", "-p"}); }

std::pair<int, int> TmuxSession::Locate(const std::string &szNeedle)
{
    const std::vector<std::string> rows = Capture();
    for (size_t y = 0; y < rows.size(); ++y)
        if (const size_t x = rows[y].find(szNeedle); x != std::string::npos) {
            int cColumns = 0;
            // UTF-8 continuation bytes have the form 10xxxxxx and are skipped. In "│ ab" the "a"
            // is at byte 4 but column 2. The result is row first, the reverse of Click's x, y.
            for (size_t i = 0; i < x; ++i)
                cColumns += (static_cast<unsigned char>(rows[y][i]) & 0xC0) != 0x80;
            return {static_cast<int>(y), cColumns};
        }
    return {-1, -1};
}

std::string TmuxSession::Row(size_t y)
{
    const std::vector<std::string> rows = Capture();
    return y < rows.size() ? rows[y] : std::string();
}

bool TmuxSession::WaitForRow(size_t y, const std::string &szNeedle, std::chrono::milliseconds timeout)
{
    return WaitUntil([&] { return Row(y).find(szNeedle) != std::string::npos; }, timeout);
}

std::vector<std::string> TmuxSession::CaptureWithColours()
{
    std::istringstream in(Tmux({"capture-pane", "-p", "-e"}));
    std::vector<std::string> rows;
    for (std::string sz; std::getline(in, sz);)
        rows.push_back(sz);
    return rows;
}

std::string TmuxSession::Buffer()
{
    int iStatus = 0;
    std::string sz = Tmux({"show-buffer"}, &iStatus);
    // tmux fails when it has no buffer.
    return iStatus == 0 ? sz : std::string();
}

std::string TmuxSession::Query(const std::string &szFormat)
{
    std::string sz = Tmux({"display-message", "-p", szFormat});
    while (!sz.empty() && sz.back() == '\n')
        sz.pop_back();
    return sz;
}

bool TmuxSession::WaitForText(const std::string &szNeedle, std::chrono::milliseconds timeout)
{
    // Each poll captures the screen anew. Rows are separated by line feeds, so a needle must lie
    // within one row.
    return WaitUntil([&] { return CaptureText().find(szNeedle) != std::string::npos; }, timeout);
}

::testing::AssertionResult TmuxSession::ScreenShows(const std::string &szNeedle, std::chrono::milliseconds timeout)
{
    if (WaitForText(szNeedle, timeout))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the screen never showed \"" << szNeedle << "\":\n" << FramedScreen();
}

std::string TmuxSession::FramedScreen()
{
    const std::vector<std::string> rows = Capture();
    size_t cx = 0;
    for (const std::string &sz : rows)
        cx = std::max(cx, sz.size());
    std::string szOut = "+" + std::string(cx, '-') + "+\n";
    for (const std::string &sz : rows)
        szOut += "|" + sz + std::string(cx - std::min(cx, sz.size()), ' ') + "|\n";
    return szOut + "+" + std::string(cx, '-') + "+\n";
}

bool TmuxSession::WaitForExit(std::chrono::milliseconds timeout) { return WaitForText(kExitMark, timeout); }

int TmuxSession::ExitStatus()
{
    const std::string szText = CaptureText();
    const size_t ich = szText.rfind(kExitMark);
    if (ich == std::string::npos)
        return -1;
    // atoi stops at the closing bracket: "[program exit 3]" gives 3. Without a mark the result is
    // -1, so call WaitForExit first.
    return std::atoi(szText.c_str() + ich + std::string_view(kExitMark).size());
}

// Call it after WaitForExit: the pane outlives the program, so its flags show what was left
// behind. A failed query gives an empty string, which matches none of these.
void ExpectTerminalRestored(TmuxSession &tmux)
{
    EXPECT_EQ(tmux.Query("#{alternate_on}"), "0");
    EXPECT_EQ(tmux.Query("#{cursor_flag}"), "1");
    EXPECT_EQ(tmux.Query("#{mouse_any_flag}"), "0");
    EXPECT_EQ(tmux.Query("#{keypad_flag}"), "0");
}

::testing::AssertionResult CloseOpenFileDialog(TmuxSession &tmux)
{
    constexpr const char *kTitle = " Open File ";
    // The dialog must be seen first, or the check for its absence could pass before it was drawn.
    if (const ::testing::AssertionResult shown = tmux.ScreenShows(kTitle); !shown)
        return shown;
    tmux.SendKeys({"Escape"});
    if (WaitUntil([&] { return tmux.CaptureText().find(kTitle) == std::string::npos; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the Open File dialog stayed:\n" << tmux.FramedScreen();
}
