// The terminal display: opening the terminal (raw mode, alternate screen, every mode
// pushed on the restore list), its size, and writing frames through the frame writer.
#include "kw-text/device/terminal/terminal-display.h"

#include <fcntl.h>
#include <langinfo.h>
#include <linux/tiocl.h>
#include <locale.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "kw-text/device/display/host-text.h"
#include "kw-text/device/terminal/restore.h"
#include "kw-text/device/terminal/signals.h"
#include "kw-text/support/fd-io.h"

namespace {

constexpr uint16_t kLargestSide = 2048;

// The character set of the user's locale (LC_ALL, LC_CTYPE, LANG), read without touching
// the program's own locale. A locale that is not installed is judged by its name.
std::string EnvironmentCodeset()
{
    if (locale_t loc = newlocale(LC_CTYPE_MASK, "", locale_t(0))) {
        std::string sz = nl_langinfo_l(CODESET, loc);
        freelocale(loc);
        return sz;
    }
    for (const char *pszName : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *pszValue = std::getenv(pszName);
        if (!pszValue || !*pszValue)
            continue;
        const std::string_view sz(pszValue);
        const bool fUtf8 = sz.find("UTF-8") != sz.npos || sz.find("utf8") != sz.npos || sz.find("utf-8") != sz.npos ||
                           sz.find("UTF8") != sz.npos;
        return fUtf8 ? "UTF-8" : "ANSI_X3.4-1968";
    }
    return "ANSI_X3.4-1968";
}

// The first of the locale variables that is set, as the C library picks it.
const char *LocaleName()
{
    for (const char *pszName : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *pszValue = std::getenv(pszName);
        if (pszValue && *pszValue)
            return pszValue;
    }
    return nullptr;
}

bool IsLinuxConsoleFd(int fd)
{
    char achArg[2] = {TIOCL_GETSHIFTSTATE, 0};
    return ioctl(fd, TIOCLINUX, achArg) == 0;
}

bool SameRawSettings(const termios &a, const termios &b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           (a.c_cflag & CSIZE) == (b.c_cflag & CSIZE);
}

// The pointer shapes that have names: the shapes of moving and sizing a window, of a
// window that refuses a click, and of a link (the help control's).
struct PointerShapeName {
    uint16_t usShape;
    const char *pszX11;
    const char *pszCss;
};
constexpr PointerShapeName kPointerShapeNames[] = {
    {0x00, "xterm", "default"},  // the terminal's own pointer
    {0x04, "fleur", "move"},     // moving, or sizing both ways
    {0x1D, "sb_h_double_arrow", "ew-resize"},
    {0x12, "sb_v_double_arrow", "ns-resize"},
    {0x58, "X_cursor", "not-allowed"},
    {0x69, "hand2", "pointer"},
};

}  // namespace

std::string PointerShapeSequence(PointerShapeNames names, uint16_t usShape)
{
    if (names == PointerShapeNames::None)
        return {};
    const PointerShapeName *pName = &kPointerShapeNames[0];
    for (const PointerShapeName &name : kPointerShapeNames)
        if (name.usShape == usShape)
            pName = &name;
    return std::string("\x1b]22;") + (names == PointerShapeNames::X11 ? pName->pszX11 : pName->pszCss) + "\x1b\\";
}

CodePage ChooseCodePage(const char *pszOverride, const char *pszLocale)
{
    if (pszOverride) {
        if (std::string_view(pszOverride) == "866")
            return CodePage::Cp866;
        if (std::string_view(pszOverride) == "437")
            return CodePage::Cp437;
    }
    if (!pszLocale)
        return CodePage::Cp437;
    const std::string_view sv(pszLocale);
    const std::string_view svLanguage = sv.substr(0, sv.find_first_of("_.@"));
    for (const char *pszCyrillic : {"ru", "uk", "be"})
        if (svLanguage == pszCyrillic)
            return CodePage::Cp866;
    return CodePage::Cp437;
}

CodePage EnvironmentCodePage() { return ChooseCodePage(std::getenv("ORX_CODEPAGE"), LocaleName()); }

std::string UnusableTerminalReason(const char *pszTerm)
{
    if (!pszTerm || !*pszTerm)
        return "orx: TERM is not set; run it in a full-screen terminal such as xterm.";
    if (std::string_view(pszTerm) == "dumb")
        return "orx: the terminal type \"dumb\" cannot show full screens; run it in a terminal such as xterm.";
    return {};
}

termios TerminalRawSettings(const termios &tiosFound)
{
    termios tios = tiosFound;
    cfmakeraw(&tios);
    tios.c_cc[VMIN] = 1;
    tios.c_cc[VTIME] = 0;
    return tios;
}

ScreenSize TerminalSizeOf(int fd)
{
    winsize ws{};
    if (fd < 0 || ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0)
        return kDefaultScreenSize;
    return {std::min<uint16_t>(ws.ws_col, kLargestSide), std::min<uint16_t>(ws.ws_row, kLargestSide)};
}

TerminalDisplay::TerminalDisplay(std::string szPath, bool fHandleSignals)
    : szPath_(std::move(szPath)), fHandleSignals_(fHandleSignals)
{
}

TerminalDisplay::~TerminalDisplay() { Close(); }

bool TerminalDisplay::Open(std::string &szError)
{
    if (fd_.Valid())
        return true;
    UniqueFd fd(open(szPath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!fd.Valid()) {
        szError = "The terminal (" + szPath_ + ") could not be opened: " + std::strerror(errno) + ".";
        return false;
    }
    termios tiosSaved{};
    if (tcgetattr(fd.Get(), &tiosSaved) != 0) {
        szError = szPath_ + " is not a terminal: " + std::strerror(errno) + ".";
        return false;
    }
    // tcsetattr succeeds when any of the settings took, so the result is read back.
    const termios tiosRaw = TerminalRawSettings(tiosSaved);
    termios tiosNow{};
    if (tcsetattr(fd.Get(), TCSANOW, &tiosRaw) != 0 || tcgetattr(fd.Get(), &tiosNow) != 0 ||
        !SameRawSettings(tiosNow, tiosRaw)) {
        const int iErrno = errno;
        tcsetattr(fd.Get(), TCSANOW, &tiosSaved);
        szError = "The terminal (" + szPath_ + ") could not be put in raw mode";
        szError += iErrno ? std::string(": ") + std::strerror(iErrno) + "." : ".";
        return false;
    }
    fd_ = std::move(fd);
    TermRestoreBegin(fd_.Get(), tiosSaved, tiosRaw);
    if (fHandleSignals_)
        SigInstall();

    dialect_ = IsLinuxConsoleFd(fd_.Get()) ? ColourDialect::LinuxConsole : ColourDialect::Ansi;
    // The glyphs written, the characters typed and the case tables follow one code page.
    SetScreenCodePage(EnvironmentCodePage());
    const std::string szCodeset = EnvironmentCodeset();
    const GlyphSet gs = GlyphSetForCodeset(szCodeset.c_str());
    fUtf8_ = strcasecmp(szCodeset.c_str(), "UTF-8") == 0 || strcasecmp(szCodeset.c_str(), "UTF8") == 0;
    SetHostTextUtf8(fUtf8_);  // file names are in the locale's character set
    frame_.SetGlyphSet(gs);
    frame_.SetDialect(dialect_);

    // Each mode goes on the restore list as it is set; leaving them runs newest first.
    Write(seq::kDisplayModeQuery);
    TermSetMode(seq::kEnterAltScreen, seq::kLeaveAltScreen);
    TermSetMode(seq::kAutowrapOff, seq::kAutowrapOn);
    TermSetMode(seq::kHideCursor, seq::kShowCursor);
    TermSetMode("", dialect_ == ColourDialect::LinuxConsole ? seq::kLinuxDefaultCursor : seq::kDefaultCursorStyle);
    TermSetMode("", seq::kResetSgr);
    frame_.Invalidate();
    frame_.AssumeCursorHidden();
    return true;
}

void TerminalDisplay::Close()
{
    if (!fd_.Valid())
        return;
    if (TermFd() == fd_.Get())
        TermRestore();
    fd_.Reset();
    pointerNames_ = PointerShapeNames::None;
    usPointerShape_ = 0;
}

ScreenSize TerminalDisplay::QuerySize()
{
    if (fd_.Valid())
        return TerminalSizeOf(fd_.Get());
    const UniqueFd fd(open(szPath_.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
    return TerminalSizeOf(fd.Get());
}

void TerminalDisplay::Present(std::span<const uint16_t> cells, ScreenSize size, const TextCursor &cursor)
{
    if (!fd_.Valid() || TermSuspended())
        return;
    szBuffer_.clear();
    frame_.EncodeFrame(cells, size, cursor, szBuffer_);
    Write(szBuffer_);
}

void TerminalDisplay::SetCursor(const TextCursor &cursor)
{
    if (!fd_.Valid() || TermSuspended())
        return;
    szBuffer_.clear();
    frame_.EncodeCursor(cursor, szBuffer_);
    Write(szBuffer_);
}

void TerminalDisplay::Invalidate() { frame_.Invalidate(); }

void TerminalDisplay::Bell()
{
    if (fd_.Valid() && !TermSuspended())
        Write(seq::kBell);
}

void TerminalDisplay::SetPointerShapes(PointerShapeNames names)
{
    if (!fd_.Valid() || names == pointerNames_)
        return;
    pointerNames_ = names;
    usPointerShape_ = 0;
    TermSetMode("", PointerShapeSequence(names, 0));
}

void TerminalDisplay::SetPointerShape(uint16_t usShape)
{
    if (!fd_.Valid() || pointerNames_ == PointerShapeNames::None || usShape == usPointerShape_)
        return;
    usPointerShape_ = usShape;
    if (!TermSuspended())
        Write(PointerShapeSequence(pointerNames_, usShape));
}

std::string TerminalDisplay::EncodeWholeScreen(std::span<const uint16_t> cells, ScreenSize size,
                                               const TextCursor &cursor) const
{
    FrameWriter frame = frame_;
    frame.SetSynchronized(false);
    frame.Invalidate();
    std::string sz;
    frame.EncodeFrame(cells, size, cursor, sz);
    sz += seq::kResetSgr;
    return sz;
}

void TerminalDisplay::Suspend(std::string *pszInput)
{
    if (fd_.Valid())
        TermSuspend(pszInput);
}

void TerminalDisplay::Resume(std::optional<std::pair<int, int>> ptCursor)
{
    if (!fd_.Valid() || !TermSuspended())
        return;
    // The shell drew on the screen and may have left any string, mode, colour or cursor
    // behind; the open string must end before the modes go back on.
    Write(seq::kTakeBack);
    if (ptCursor)
        Write("\x1b[" + std::to_string(ptCursor->second + 1) + ";" + std::to_string(ptCursor->first + 1) + "H");
    TermResume();
    frame_.Invalidate();
    frame_.AssumeCursorHidden();
}

void TerminalDisplay::TakeBack()
{
    if (!fd_.Valid() || TermSuspended())
        return;
    Write(seq::kTakeBack);
    frame_.Invalidate();
}

void TerminalDisplay::Write(const std::string &sz)
{
    WriteAll(fd_.Get(), sz);  // a terminal that went away: nothing more can be shown
}

TerminalDisplay &TheTerminalDisplay()
{
    static TerminalDisplay term;
    return term;
}

void VioSetSynchronizedOutput(BOOL fSupported) { TheTerminalDisplay().SetSynchronizedOutput(fSupported != FALSE); }

void VioSetPointerShapes(PointerShapeNames names) { TheTerminalDisplay().SetPointerShapes(names); }
void VioSetRepeatSequence(BOOL fSupported) { TheTerminalDisplay().SetRepeatSequence(fSupported != FALSE); }

int VioTerminalFd() { return TheTerminalDisplay().Fd(); }
