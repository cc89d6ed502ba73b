// Where the screen before start comes from: tmux's current pane (asked with a fixed
// argument list, no shell, and a time limit) or the Linux console's /dev/vcsa.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kw-text/device/shell/screen-capture.h"

#include "kw-text/support/fd-io.h"

extern char **environ;

namespace {

constexpr int msCommandLimit = 2000;
constexpr size_t kLargestOutput = 8 * 1024 * 1024;
constexpr int kLargestSide = 2048;

// Runs a program with a fixed argument list (found on PATH, no shell), standard input
// from /dev/null and standard error dropped; its output when it ends with status 0
// within the time limit. A program that runs over is killed.
std::optional<std::string> RunForOutput(const std::vector<std::string> &args)
{
    int afd[2];
    if (pipe2(afd, O_CLOEXEC) != 0)
        return std::nullopt;
    UniqueFd fdRead(afd[0]);
    UniqueFd fdWrite(afd[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fdWrite.Get(), 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The child starts with default signal handling, whatever this process installed.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t setDefault;
    sigemptyset(&setDefault);
    for (int iSignal : {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGPIPE})
        sigaddset(&setDefault, iSignal);
    sigset_t setNone;
    sigemptyset(&setNone);
    posix_spawnattr_setsigdefault(&attr, &setDefault);
    posix_spawnattr_setsigmask(&attr, &setNone);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char *> argv;
    for (const std::string &sz : args)
        argv.push_back(const_cast<char *>(sz.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int iSpawn = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    fdWrite.Reset();  // the child holds the write end; its end of output is ours to see
    if (iSpawn != 0)
        return std::nullopt;

    std::string szOut;
    bool fComplete = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(msCommandLimit);
    for (;;) {
        const auto msLeft =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (msLeft <= 0)
            break;
        pollfd pfd{fdRead.Get(), POLLIN, 0};
        const int iReady = poll(&pfd, 1, int(msLeft));
        if (iReady < 0 && errno == EINTR)
            continue;
        if (iReady <= 0)
            break;
        char ach[65536];
        const ssize_t cb = read(fdRead.Get(), ach, sizeof ach);
        if (cb < 0 && errno == EINTR)
            continue;
        if (cb <= 0) {
            fComplete = cb == 0;
            break;
        }
        if (szOut.size() + size_t(cb) > kLargestOutput)
            break;
        szOut.append(ach, size_t(cb));
    }
    fdRead.Reset();
    if (!fComplete)
        kill(pid, SIGKILL);
    int iStatus = 0;
    while (waitpid(pid, &iStatus, 0) < 0 && errno == EINTR) {
    }
    if (!fComplete || !WIFEXITED(iStatus) || WEXITSTATUS(iStatus) != 0)
        return std::nullopt;
    return szOut;
}

std::optional<CellImage> CaptureTmuxPane()
{
    const char *pszTmux = std::getenv("TMUX");
    const char *pszPane = std::getenv("TMUX_PANE");
    if (!pszTmux || !*pszTmux || !pszPane || !*pszPane)
        return std::nullopt;
    // One tmux call asks for the pane's geometry and then its cells: the two answers
    // come from the same moment, and the start waits for one child, not two.
    const std::optional<std::string> szOut = RunForOutput({"tmux", "display-message", "-p", "-t", pszPane,
                                                           "#{pane_width} #{pane_height} #{cursor_x} #{cursor_y}", ";",
                                                           "capture-pane", "-p", "-e", "-N", "-t", pszPane});
    if (!szOut)
        return std::nullopt;
    const size_t ichEnd = szOut->find('\n');
    if (ichEnd == std::string::npos)
        return std::nullopt;
    int cx = 0, cy = 0, x = 0, y = 0;
    if (std::sscanf(szOut->substr(0, ichEnd).c_str(), "%d %d %d %d", &cx, &cy, &x, &y) != 4 || cx <= 0 || cy <= 0 ||
        cx > kLargestSide || cy > kLargestSide)
        return std::nullopt;
    const std::string_view szText = std::string_view(*szOut).substr(ichEnd + 1);
    CellImage img = ParseAnsiScreen(szText, uint16_t(cx), uint16_t(cy));
    img.xCursor = int16_t(std::clamp(x, 0, cx - 1));
    img.yCursor = int16_t(std::clamp(y, 0, cy - 1));
    return img;
}

// At most cbMost bytes of a device; nullopt when it cannot be opened.
std::optional<std::vector<uint8_t>> ReadDevice(const std::string &szPath, size_t cbMost)
{
    const UniqueFd fd(open(szPath.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid())
        return std::nullopt;
    std::vector<uint8_t> bytes(cbMost);
    size_t cb = 0;
    while (cb < bytes.size()) {
        const ssize_t cbRead = read(fd.Get(), bytes.data() + cb, bytes.size() - cb);
        if (cbRead < 0 && errno == EINTR)
            continue;
        if (cbRead <= 0)
            break;
        cb += size_t(cbRead);
    }
    bytes.resize(cb);
    return bytes;
}

// The console the controlling terminal is, when it is a virtual console (/dev/ttyN,
// major 4, minors 1 to 63): its /dev/vcsaN image.
std::optional<CellImage> CaptureVirtualConsole()
{
    struct stat st {};
    {
        const UniqueFd fdTty(open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC));
        if (!fdTty.Valid() || fstat(fdTty.Get(), &st) != 0)
            return std::nullopt;
    }
    if (!S_ISCHR(st.st_mode) || major(st.st_rdev) != 4 || minor(st.st_rdev) < 1 || minor(st.st_rdev) > 63)
        return std::nullopt;
    const std::string szNumber = std::to_string(minor(st.st_rdev));
    const std::optional<std::vector<uint8_t>> bytes = ReadDevice("/dev/vcsa" + szNumber, 4 + 2 * 255 * 255);
    if (!bytes)
        return std::nullopt;
    // The characters as Unicode, where the kernel offers them (Linux 4.19 on).
    const std::vector<uint8_t> unicode =
        ReadDevice("/dev/vcsu" + szNumber, 4 * 255 * 255).value_or(std::vector<uint8_t>{});
    return ParseVcsa(*bytes, unicode);
}

// The screen the last shell left, as its mirror saw it.
std::optional<CellImage> imgShell;

}  // namespace

void VioKeepShellScreen(CellImage img) { imgShell = std::move(img); }

BOOL VioCaptureScreen(CellImage *pimg)
{
    if (!pimg)
        return FALSE;
    if (imgShell) {
        *pimg = *imgShell;
        return TRUE;
    }
    std::optional<CellImage> img = CaptureTmuxPane();
    if (!img)
        img = CaptureVirtualConsole();
    if (!img)
        return FALSE;
    *pimg = std::move(*img);
    return TRUE;
}
