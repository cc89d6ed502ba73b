// The shell on the program's terminal: the terminal given back, the relay between the
// terminal and the shell's pseudo-terminal (with the mirror fed on the way), and the
// terminal taken over again.
#include "kw-text/device/shell/terminal-shell.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <span>
#include <string>

#include "kw-text/device/display/glyphs.h"
#include "kw-text/device/input/keys.h"
#include "kw-text/device/input/terminal-input.h"
#include "kw-text/device/shell/mirror-feeder.h"
#include "kw-text/device/shell/pty-session.h"
#include "kw-text/device/shell/vterm-mirror.h"
#include "kw-text/device/terminal/restore.h"
#include "kw-text/device/terminal/signals.h"
#include "kw-text/device/terminal/terminal-display.h"
#include "kw-text/support/fd-io.h"

namespace {

// What the relay holds of the shell's output at most: enough to go on reading while
// the terminal shows what came before, little enough that an interrupted program
// stops showing soon even on a slow line.
constexpr size_t kChunk = 128 * 1024;
// How often the relay looks whether the shell has ended while its pseudo-terminal
// stays open (a job left in the background may keep it open).
constexpr int msLookForEnd = 200;
// How long the terminal may take to say where its cursor is.
constexpr int msCursorReportLimit = 200;

// Asks the terminal where its cursor is; what else arrives meanwhile (keys typed
// ahead) is left in szTyped for the shell.
std::optional<CursorReport> AskCursor(int fdTerm, std::string &szTyped)
{
    if (!WriteAll(fdTerm, "\x1b[6n"))
        return std::nullopt;
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(msCursorReportLimit);
    for (;;) {
        const auto msLeft =
            std::chrono::duration_cast<std::chrono::milliseconds>(tEnd - std::chrono::steady_clock::now()).count();
        if (msLeft <= 0)
            return std::nullopt;
        pollfd pfd{fdTerm, POLLIN, 0};
        const int iReady = poll(&pfd, 1, int(msLeft));
        if (iReady < 0 && errno == EINTR)
            continue;
        if (iReady <= 0 || !(pfd.revents & POLLIN))
            return std::nullopt;
        char ach[256];
        const ssize_t cb = read(fdTerm, ach, sizeof ach);
        if (cb < 0 && errno == EINTR)
            continue;
        if (cb <= 0)
            return std::nullopt;
        szTyped.append(ach, size_t(cb));
        if (const std::optional<CursorReport> report = TakeCursorReport(szTyped))
            return report;
    }
}

// The terminal opened once more, for the relay's writes alone, which must never wait:
// a file description of its own, so that its flag touches no other process sharing the
// terminal. Invalid where it cannot be opened; the relay then writes as it reads.
UniqueFd OpenForOutput(int fdTerm)
{
    const char *pszName = ttyname(fdTerm);
    const std::string szName = pszName ? pszName : "/proc/self/fd/" + std::to_string(fdTerm);
    return UniqueFd(open(szName.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

// Moves what the shell wrote and what the user types between the two terminals until
// the shell has ended.
class Relay {
public:
    Relay(PtySession &session, int fdTerm, MirrorFeeder &mirror, const termios &tiosRelay)
        : session_(session), fdTerm_(fdTerm), fdOut_(OpenForOutput(fdTerm)), mirror_(mirror), tiosRelay_(tiosRelay),
          ach_(kChunk)
    {
    }

    // The request to end the program that came meanwhile (0: none).
    int Run()
    {
        // The shell's side is read without waiting, as far as it has something.
        fcntl(session_.MasterFd(), F_SETFL, fcntl(session_.MasterFd(), F_GETFL) | O_NONBLOCK);
        auto tLooked = std::chrono::steady_clock::now();
        for (;;) {
            pollfd apfd[5];
            nfds_t cfd = 0;
            // While the buffer is full the shell's side waits, and with it the shell.
            apfd[cfd++] = pollfd{Room() > 0 ? session_.MasterFd() : -1, POLLIN, 0};
            const nfds_t iTerm = cfd;
            if (fTermOpen_)
                apfd[cfd++] = pollfd{fdTerm_, POLLIN, 0};
            const nfds_t iOut = cfd;
            if (Pending() > 0)
                apfd[cfd++] = pollfd{fdOut_.Get(), POLLOUT, 0};
            const nfds_t iSignals = cfd;
            if (SigPipeFd() >= 0)
                apfd[cfd++] = pollfd{SigPipeFd(), POLLIN, 0};
            // The shell's end wakes the relay: its terminal stays open until then.
            const nfds_t iEnd = cfd;
            if (session_.EndFd() >= 0)
                apfd[cfd++] = pollfd{session_.EndFd(), POLLIN, 0};
            const int iReady = poll(apfd, cfd, msLookForEnd);
            if (iReady < 0 && errno != EINTR)
                break;
            const bool fEnded = iReady > 0 && iEnd < cfd && apfd[iEnd].revents;
            if (iReady > 0 && apfd[0].revents && !PassOutput())
                break;  // no one holds the shell's terminal any more
            if (iReady > 0 && ((iOut < iSignals && apfd[iOut].revents) || apfd[0].revents))
                WriteSome();
            if (iReady > 0 && fTermOpen_ && apfd[iTerm].revents)
                PassInput();
            if (iReady > 0 && iSignals < cfd && SigPipeFd() >= 0 && apfd[iSignals].revents)
                TakeSignals();
            // Not after every burst of a fast writer: the shell is asked at most as often
            // as the relay would wait for it.
            const auto tNow = std::chrono::steady_clock::now();
            if (fEnded || iReady == 0 || tNow - tLooked >= std::chrono::milliseconds(msLookForEnd)) {
                tLooked = tNow;
                if (session_.Reap(false)) {
                    DrainOutput();
                    break;
                }
            }
        }
        WriteRest();
        return iEndSignal_;
    }

private:
    // What was read and not yet written: ach_[ibStart_, ibEnd_).
    size_t Pending() const { return ibEnd_ - ibStart_; }
    size_t Room() const { return ach_.size() - Pending(); }

    // What the shell's side holds now, read into room until it is full or nothing more
    // waits; fOpen goes false when that side has ended.
    size_t ReadWaiting(std::span<char> room, bool &fOpen)
    {
        size_t cbHave = 0;
        while (cbHave < room.size()) {
            const ssize_t cb = read(session_.MasterFd(), room.data() + cbHave, room.size() - cbHave);
            if (cb < 0 && errno == EINTR)
                continue;
            if (cb < 0 && errno == EAGAIN)
                break;
            if (cb <= 0) {
                fOpen = false;
                break;
            }
            cbHave += size_t(cb);
        }
        return cbHave;
    }

    // False at the end of the shell's output. A pseudo-terminal gives a few kilobytes a
    // read: what it has is read on, without waiting, until the buffer is full or nothing
    // more is there. What was read goes to the mirror at once, and to the terminal as
    // far as it takes it without waiting: the rest waits for room there, while the
    // shell's side is read on, so that neither terminal waits for the other.
    bool PassOutput()
    {
        if (!fdOut_.Valid())
            return PassOutputInTurn();
        if (ibStart_ > 0 && ibEnd_ + kChunk / 4 > ach_.size()) {
            std::memmove(ach_.data(), ach_.data() + ibStart_, Pending());
            ibEnd_ -= ibStart_;
            ibStart_ = 0;
        }
        bool fOpen = true;
        const size_t cbRead = ReadWaiting(std::span(ach_).subspan(ibEnd_), fOpen);
        mirror_.Feed(std::string_view(ach_.data() + ibEnd_, cbRead));
        ibEnd_ += cbRead;
        if (!fTermOpen_)
            ibStart_ = ibEnd_ = 0;
        return fOpen;
    }

    // Without a terminal of its own to write to, the relay writes each burst in one go.
    bool PassOutputInTurn()
    {
        bool fOpen = true;
        const size_t cbHave = ReadWaiting(ach_, fOpen);
        if (cbHave > 0)
            Show(std::string_view(ach_.data(), cbHave));
        return fOpen || cbHave > 0;
    }

    // As much of what waits as the terminal takes now.
    void WriteSome()
    {
        while (Pending() > 0) {
            const ssize_t cb = write(fdOut_.Get(), ach_.data() + ibStart_, Pending());
            if (cb < 0 && errno == EINTR)
                continue;
            if (cb < 0 && errno == EAGAIN)
                return;
            if (cb <= 0) {
                ibStart_ = ibEnd_ = 0;  // the terminal is gone: its input side ends the shell
                return;
            }
            ibStart_ += size_t(cb);
        }
        ibStart_ = ibEnd_ = 0;
    }

    // Everything still waiting, before the terminal is taken back.
    void WriteRest()
    {
        if (fTermOpen_ && Pending() > 0)
            WriteAll(fdTerm_, ach_.data() + ibStart_, Pending());
        ibStart_ = ibEnd_ = 0;
    }

    void Show(std::string_view sz)
    {
        if (fTermOpen_) {
            WriteRest();
            WriteAll(fdTerm_, sz);
        }
        mirror_.Feed(sz);
    }

    // What the shell wrote just before it ended.
    void DrainOutput()
    {
        WriteRest();
        std::vector<char> ach(kChunk);
        for (;;) {
            const ssize_t cb = read(session_.MasterFd(), ach.data(), ach.size());
            if (cb < 0 && errno == EINTR)
                continue;
            if (cb <= 0)
                return;
            Show(std::string_view(ach.data(), size_t(cb)));
        }
    }

    void PassInput()
    {
        char achIn[4096];
        const ssize_t cb = read(fdTerm_, achIn, sizeof achIn);
        if (cb > 0) {
            WriteAll(session_.MasterFd(), achIn, size_t(cb));
            return;
        }
        if (cb < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        // The terminal went away: the shell is hung up as it would be on it, and the
        // program ends as for a hang-up once the shell is gone.
        fTermOpen_ = false;
        EndShell(SIGHUP);
    }

    void TakeSignals()
    {
        while (const int iSignal = SigReadSignal()) {
            switch (iSignal) {
            case SIGWINCH: {
                const ScreenSize size = TerminalSizeOf(fdTerm_);
                session_.Resize(size);
                mirror_.Resize(size.cx, size.cy);
                break;
            }
            case SIGCONT:
                // Stopped from outside: whoever had the terminal meanwhile may have changed it.
                tcsetattr(fdTerm_, TCSANOW, &tiosRelay_);
                break;
            case SIGINT:
            case SIGTERM:
            case SIGHUP:
                EndShell(iSignal);
                break;
            default:
                if (SigEndsAsHangUp(iSignal))
                    EndShell(iSignal);
                break;
            }
        }
    }

    void EndShell(int iSignal)
    {
        if (!iEndSignal_)
            iEndSignal_ = iSignal;
        session_.Hangup();
    }

    PtySession &session_;
    int fdTerm_;
    UniqueFd fdOut_;  // the terminal again, not waiting
    MirrorFeeder &mirror_;
    termios tiosRelay_;
    std::vector<char> ach_;
    size_t ibStart_ = 0;
    size_t ibEnd_ = 0;
    bool fTermOpen_ = true;
    int iEndSignal_ = 0;
};

}  // namespace

std::optional<CursorReport> TakeCursorReport(std::string &szInput)
{
    for (size_t iStart = szInput.find('\x1b'); iStart != std::string::npos; iStart = szInput.find('\x1b', iStart + 1)) {
        size_t i = iStart + 1;
        if (i >= szInput.size() || szInput[i] != '[')
            continue;
        int aiNumber[2] = {0, 0};
        int iNumber = 0;
        bool fDigits = false;
        bool fBroken = false;
        for (++i; i < szInput.size(); ++i) {
            const char ch = szInput[i];
            if (ch >= '0' && ch <= '9' && aiNumber[iNumber] < 100000) {
                aiNumber[iNumber] = aiNumber[iNumber] * 10 + (ch - '0');
                fDigits = true;
            } else if (ch == ';' && iNumber == 0 && fDigits) {
                iNumber = 1;
                fDigits = false;
            } else {
                fBroken = ch != 'R' || iNumber != 1 || !fDigits;
                break;
            }
        }
        if (i >= szInput.size() || fBroken || aiNumber[0] < 1 || aiNumber[1] < 1)
            continue;
        szInput.erase(iStart, i + 1 - iStart);
        return CursorReport{aiNumber[1] - 1, aiNumber[0] - 1};
    }
    return std::nullopt;
}

namespace {

// The bytes of a virtual key that has a common form; empty for one that has none.
std::string_view VirtualKeyBytes(uint16_t vk)
{
    switch (vk) {
    case VK_NEWLINE:
    case VK_ENTER:
        return "\r";
    case VK_TAB:
        return "\t";
    case VK_BACKTAB:
        return "\x1b[Z";
    case VK_BACKSPACE:
        return "\x7f";
    case VK_ESC:
        return "\x1b";
    case VK_SPACE:
        return " ";
    case VK_UP:
        return "\x1b[A";
    case VK_DOWN:
        return "\x1b[B";
    case VK_RIGHT:
        return "\x1b[C";
    case VK_LEFT:
        return "\x1b[D";
    case VK_HOME:
        return "\x1b[H";
    case VK_END:
        return "\x1b[F";
    case VK_INSERT:
        return "\x1b[2~";
    case VK_DELETE:
        return "\x1b[3~";
    case VK_PAGEUP:
        return "\x1b[5~";
    case VK_PAGEDOWN:
        return "\x1b[6~";
    default:
        return {};
    }
}

std::string KeyBytes(const QMSG &qmsg)
{
    const uint16_t fs = KeyFlagsFromMp(qmsg.mp1);
    const uint16_t usChar = CharFromMp(qmsg.mp2);
    std::string sz;
    if (fs & KC_VIRTUALKEY)
        sz = VirtualKeyBytes(VirtualKeyFromMp(qmsg.mp2));
    if (sz.empty() && (fs & KC_CHAR) && usChar != 0 && usChar <= 0xFF) {
        const auto b = static_cast<uint8_t>(usChar);
        if ((fs & KC_CTRL) && ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')))
            sz = std::string(1, static_cast<char>(b & 0x1F));
        else if (b < 0x80)
            sz = std::string(1, static_cast<char>(b));
        else
            sz = Utf8GlyphSet().Bytes(b);
    }
    if (!sz.empty() && (fs & KC_ALT))
        sz.insert(0, 1, '\x1b');
    return sz;
}

}  // namespace

std::string KeysAsTerminalInput(std::span<const QMSG> aqmsg)
{
    std::string sz;
    for (const QMSG &qmsg : aqmsg) {
        if (qmsg.msg != kInpMsgChar || (KeyFlagsFromMp(qmsg.mp1) & KC_KEYUP))
            continue;
        const std::string szKey = KeyBytes(qmsg);
        for (unsigned i = 0; i < KeyTimesFromMp(qmsg.mp1); ++i)
            sz += szKey;
    }
    return sz;
}

std::string WithCarriageReturns(std::string_view sz)
{
    std::string szOut;
    for (const char ch : sz) {
        if (ch == '\n')
            szOut += '\r';
        szOut += ch;
    }
    return szOut;
}

ShellOutcome VioRunShell(const std::string &szProgram, const std::vector<std::string> &args, std::string_view szBanner,
                         const CellImage *pimgBefore, std::string_view szTypedAhead)
{
    ShellOutcome outcome;
    TerminalDisplay &term = TheTerminalDisplay();
    const int fdTerm = term.Fd();
    termios tiosFound{};
    if (fdTerm < 0 || !TermQuerySaved(&tiosFound)) {
        outcome.szError = std::strerror(ENOTTY);
        return outcome;
    }
    const ScreenSize size = TerminalSizeOf(fdTerm);
    PtySession session;
    if (!session.Start(szProgram, args, tiosFound, size, outcome.szError))
        return outcome;
    outcome.fStarted = true;

    // What the terminal sent until it had taken the program's modes off was typed in
    // them: its keys are decoded and sent on in the plain form; what comes later stays
    // in the terminal for the relay.
    std::string szHandOver;
    term.Suspend(&szHandOver);
    std::vector<QMSG> aqmsgHandOver;
    TheTerminalInput().TakeHandOverKeys(szHandOver, aqmsgHandOver);
    // The terminal passes every byte through while the shell runs: line editing, echo and
    // signal keys belong to the shell's own pseudo-terminal, which has the settings found.
    const termios tiosRelay = TerminalRawSettings(tiosFound);
    tcsetattr(fdTerm, TCSANOW, &tiosRelay);
    VtermMirror mirror(size.cx, size.cy);
    if (pimgBefore)
        mirror.Seed(*pimgBefore);
    std::string szTyped;
    if (const std::optional<CursorReport> report = AskCursor(fdTerm, szTyped))
        mirror.MoveCursor(report->x, report->y);
    const std::string szShown = WithCarriageReturns(szBanner);
    WriteAll(fdTerm, szShown);
    mirror.Feed(szShown);
    szTyped.insert(0, KeysAsTerminalInput(aqmsgHandOver));
    szTyped.insert(0, szTypedAhead);
    if (!szTyped.empty())
        WriteAll(session.MasterFd(), szTyped);

    MirrorFeeder feeder(mirror);
    outcome.iEndSignal = Relay(session, fdTerm, feeder, tiosRelay).Run();
    feeder.Finish();
    outcome.iStatus = session.Reap(true).value_or(0);
    // Keys typed ahead of the shell's end (exit and more in one go) are the program's.
    TheTerminalInput().TakeBackInput(session.TakeUnread());
    CellImage img = mirror.Image();
    const std::pair<int, int> ptCursor{img.xCursor, img.yCursor};
    VioKeepShellScreen(std::move(img));
    term.Resume(ptCursor);
    return outcome;
}
