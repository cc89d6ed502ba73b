// The terminal display: the controlling terminal (/dev/tty, so standard input and output
// may be redirected) in raw mode on its alternate screen, drawn by the frame writer with
// one write per frame.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "kw-text/device/display/display.h"
#include "kw-text/device/terminal/terminal-frame.h"
#include "kw-text/support/fd-io.h"

struct termios;

// How a terminal takes pointer shapes (OSC 22): not at all, by the X cursor font's
// names (xterm), or by the CSS names.
enum class PointerShapeNames : uint8_t { None, X11, Css };

// The OSC 22 that shows a toolkit pointer shape (0 the terminal's default pointer) in
// a terminal taking these names; empty for None.
std::string PointerShapeSequence(PointerShapeNames names, uint16_t usShape);

class TerminalDisplay final : public DisplayDevice {
public:
    // szPath: the terminal to open. fHandleSignals: install the signal handling of
    // signals.h when opening (the program's display does; a test's does not).
    explicit TerminalDisplay(std::string szPath = "/dev/tty", bool fHandleSignals = true);
    ~TerminalDisplay() override;
    TerminalDisplay(const TerminalDisplay &) = delete;
    TerminalDisplay &operator=(const TerminalDisplay &) = delete;

    bool Open(std::string &szError) override;
    void Close() override;
    bool IsOpen() const override { return fd_.Valid(); }
    ScreenSize QuerySize() override;
    void Present(std::span<const uint16_t> cells, ScreenSize size, const TextCursor &cursor) override;
    void SetCursor(const TextCursor &cursor) override;
    void Invalidate() override;
    void Bell() override;
    void SetPointerShape(uint16_t usShape) override;
    bool KeepsScreenAfterClose() const override { return false; }

    // What the terminal said at start-up when asked for synchronized output (mode 2026).
    void SetSynchronizedOutput(bool fSupported) { frame_.SetSynchronized(fSupported); }
    // The start-up query's answer about pointer shapes; the default pointer goes on the
    // restore list, so the end puts it back.
    void SetPointerShapes(PointerShapeNames names);
    // Whether runs of one glyph may use the repeat sequence (REP).
    void SetRepeatSequence(bool fSupported) { frame_.SetRepeat(fSupported); }
    // The Linux console (found with TIOCLINUX) gets its own colour and cursor sequences.
    bool IsLinuxConsole() const { return dialect_ == ColourDialect::LinuxConsole; }
    // False when the locale's character set is not UTF-8 and glyphs are converted.
    bool IsUtf8() const { return fUtf8_; }
    int Fd() const { return fd_.Get(); }

    // The bytes that draw these cells whole from the top-left corner in this terminal's
    // glyphs and colours, the cursor shown where given, colours reset at the end.
    std::string EncodeWholeScreen(std::span<const uint16_t> cells, ScreenSize size, const TextCursor &cursor) const;

    // Gives the terminal to a shell (main screen, its own settings) and takes it back; the
    // frame after Resume is drawn whole. pszInput: as for TermSuspend. Taking the
    // terminal back resets its margins and origin mode, which puts the main screen's
    // cursor home; where the caller knows where the shell left it (ptCursor, 0-based
    // column and row) it goes back there, so the main screen keeps its cursor under
    // what the shell wrote, for the next shell and after the program ends.
    void Suspend(std::string *pszInput = nullptr);
    void Resume(std::optional<std::pair<int, int>> ptCursor = std::nullopt);
    // Puts right what programs leave on the terminal (seq::kTakeBack) and draws the next
    // frame whole: after a shell, and for Ctrl+L. Nothing while suspended.
    void TakeBack();

private:
    void Write(const std::string &sz);

    std::string szPath_;
    bool fHandleSignals_;
    UniqueFd fd_;
    bool fUtf8_ = true;
    ColourDialect dialect_ = ColourDialect::Ansi;
    FrameWriter frame_;
    PointerShapeNames pointerNames_ = PointerShapeNames::None;
    uint16_t usPointerShape_ = 0;
    std::string szBuffer_;  // one frame's bytes, kept to reuse its memory
};

// The terminal the program draws on (the default display device).
TerminalDisplay &TheTerminalDisplay();

// The start-up query's answer about synchronized output, for the program's terminal.
void VioSetSynchronizedOutput(BOOL fSupported);
// The same for the repeat sequence, judged from the terminal's answers and kind.
void VioSetRepeatSequence(BOOL fSupported);

// The same for pointer shapes.
void VioSetPointerShapes(PointerShapeNames names);

// The program's terminal descriptor for reading input (-1 while it is not open).
int VioTerminalFd();

// Why a terminal type cannot carry a full-screen program (TERM unset, empty or "dumb",
// as an editor's shell buffer says), as one line; empty when the type will do. Only the
// name is judged: nothing is written to the terminal.
std::string UnusableTerminalReason(const char *pszTerm);

// The screen's code page: ORX_CODEPAGE ("437" or "866") when set to one of those, else
// 866 where the locale's language (its name, as in "ru_RU.UTF-8") is Russian, Ukrainian
// or Belarusian, else 437.
CodePage ChooseCodePage(const char *pszOverride, const char *pszLocale);
// The same for the program's environment (ORX_CODEPAGE; LC_ALL, LC_CTYPE, LANG).
CodePage EnvironmentCodePage();

// Raw mode: bytes in as they come (no line editing, echo or signal keys), bytes out as
// they are written; the rest of the settings as found.
termios TerminalRawSettings(const termios &tiosFound);

// Size of a terminal: TIOCGWINSZ on the descriptor, 80 x 25 when it fails or reports 0;
// larger sizes than 2048 in either direction are cut to 2048.
ScreenSize TerminalSizeOf(int fd);
