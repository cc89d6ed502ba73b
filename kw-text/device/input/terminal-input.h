// The terminal's input device: reads the program's terminal, decodes keys and mouse
// reports into queue records, keeps the clock and the pointer, sleeps in poll() on the
// terminal and the signal pipe, and sets up the terminal's input modes at start.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kw-text/device/input/input-decoder.h"
#include "kw-text/device/input/input-device.h"
#include "kw-text/device/terminal/terminal-display.h"

// The DEC private modes whose state at start is asked for (DECRQM) so that the end puts
// back what the terminal had. The input's: cursor keys, keypad (DECNKM), focus reports,
// meta sends escape, bracketed paste, mouse reports and their SGR form; the feature
// query asks for these. The display's: autowrap and the cursor's visibility, which the
// display asks for itself before it sets them.
inline constexpr uint16_t kReportedModes[] = {1, 66, 1004, 1036, 2004, 1002, 1003, 1006, 7, 25};

// A mode's state as the terminal reported it (DECRPM's 0 not known to it, 1 set,
// 2 reset, 3 set for good, 4 reset for good), or Unreported when it did not answer.
enum class ModeState : uint8_t { Unreported, Unknown, Set, Reset, AlwaysSet, AlwaysReset };

// What the start-up query found out about the terminal.
struct TerminalFeatures {
    bool fAnswered = false;       // the device attributes came back before the timeout
    bool fKittyKeyboard = false;  // kitty keyboard protocol claimed and believed
    bool fSynchronizedOutput = false;
    bool fInsideTmux = false;
    bool fRepeatSequence = false;  // REP is used (OffersRepeatSequence)
    std::string szCursorStyle;     // DECSCUSR for the cursor style found (DECRQSS), if told
    std::string szVersion;         // XTVERSION's answer, if any
    std::array<ModeState, std::size(kReportedModes)> aModes{};  // in the order of kReportedModes

    ModeState Mode(uint16_t usMode) const;
};

// The queries sent at start, the primary device attributes last: every terminal answers
// that one, so its answer ends the wait. The cursor style is asked for (DECRQSS) so that
// the end puts it back.
inline constexpr std::string_view kFeatureQuery =
    "\x1b[?u\x1b[?2026$p\x1b[>0q"
    "\x1b[?1$p\x1b[?66$p\x1b[?1004$p\x1b[?1036$p\x1b[?2004$p\x1b[?1002$p\x1b[?1003$p\x1b[?1006$p"
    "\x1bP$q q\x1b\\"
    "\x1b[c";

// Terminals that name themselves in XTVERSION and send xterm's keypad codes in the
// application keypad (others, PuTTY and the Linux console among them, send their
// keypad's first row as ESC O P..S, the codes of F1..F4).
bool UsesXtermKeypad(std::string_view szVersion);

// st, which names itself only in TERM ("st", "st-256color"): in its numeric keypad
// mode its Delete sends CSI P (F1's string elsewhere) and Insert CSI 4 h, so it gets
// the application keypad, where its editing keys send xterm's strings.
bool IsStTerminal(const char *pszTerm);

// How a terminal takes pointer shapes (OSC 22), by its XTVERSION answer.
PointerShapeNames PointerShapesOf(std::string_view szVersion);

// The replies as far as the answer to the device attributes, judged. Inside tmux
// (fTmuxEnvironment, or tmux naming itself in XTVERSION) only what tmux provides itself
// is believed: it reports no key releases, so the kitty protocol is not used there.
TerminalFeatures JudgeFeatureReplies(const std::vector<TerminalReply> &replies, bool fTmuxEnvironment);

// Whether the terminal takes the repeat sequence (REP, CSI n b): only one that names
// itself in XTVERSION as a terminal known to take it (xterm, kitty, foot, WezTerm);
// many that answer the device attributes ignore it (rxvt-unicode, st, PuTTY), and tmux
// 3.3, GNU screen and the Linux console drop it, so every run of equal cells would be
// missing there.
bool OffersRepeatSequence(const TerminalFeatures &features, bool fLinuxConsole, const char *pszTerm);

// Where the pointer is and when it last moved, as the input devices keep it.
struct PointerTrack {
    POINTL ptl;
    uint32_t msMoved = 0;
    bool fKnown = false;  // the terminal has reported a position

    void MoveTo(POINTL ptlNew, uint32_t ms)
    {
        if (ptlNew == ptl)
            return;
        ptl = ptlNew;
        msMoved = ms;
    }
};

// The queue records of decoded input (hwnd left for the queue to fill): keys become
// WM_CHAR, button events the button messages; movement moves the pointer and, with
// fMoveMessages (a journal replays movement as records), also gives WM_MOUSEMOVE. The
// wheel gives nothing: the toolkit has no message for it.
void AppendInputMessages(std::span<const InputRecord> records, PointerTrack &pointer, bool fMoveMessages,
                         std::vector<QMSG> &aqmsg);

// Keys that belong to the terminal session rather than to the program: Ctrl+L draws the
// screen again from scratch. A pasted character is never one of them. Ctrl+Z is the
// program's (a text undoes with it; where nothing takes it the program stops).
enum class SessionKey : uint8_t { None, Repaint };
SessionKey SessionKeyOf(const InputRecord &rec);

// Called when the program is about to end at once (the terminal hung up, or a second
// request to end came): documents keep what they hold. The terminal is still set up.
using PFNENDINGHOOK = void (*)(int iSignal);

class TerminalInput final : public InputDevice {
public:
    // pfnFd gives the terminal's descriptor when the sources start (the display's by
    // default). fSignals: the signal pipe is watched (the program's device does; a
    // test's need not).
    explicit TerminalInput(int (*pfnFd)() = nullptr, bool fSignals = true);
    ~TerminalInput() override;
    TerminalInput(const TerminalInput &) = delete;
    TerminalInput &operator=(const TerminalInput &) = delete;

    uint32_t QueryTime() override;
    POINTL QueryPointer() override { return pointer_.ptl; }
    uint32_t QueryPointerMoveTime() override { return pointer_.msMoved; }
    void SetPointer(POINTL ptl) override;
    bool IsPointerKnown() override { return pointer_.fKnown; }
    void Click() override {}  // a terminal has no speaker to click
    void Alarm(uint16_t usFrequency, uint16_t msDuration) override;
    uint16_t QueryHostEnvironment() override { return 1; }
    void Configure(const InputSettings &settings) override;
    uint16_t QueryMouseButtons() override;
    void Start(PFNINPUTSINK pfnSink) override;
    void Stop() override;
    void Poll() override;
    void TakeWaitingKeys(std::vector<QMSG> &aqmsg) override;
    // Bytes the terminal sent while it was being handed over (TermSuspend's input):
    // decoded as the program's modes made the terminal send them, the keys among them
    // appended; replies and mouse reports are dropped. The decoder starts afresh after.
    void TakeHandOverKeys(std::string_view svInput, std::vector<QMSG> &aqmsg);
    // Bytes typed for the program that another program (a shell) read from the
    // terminal and left: decoded first when the sources start again.
    void TakeBackInput(std::string_view svInput) { szTakenBack_.append(svInput); }
    void Idle(uint32_t msTimeout) override;
    uint16_t QueryKeyState(uint16_t vk) override { return decoder_.QueryKeyState(vk); }
    uint16_t QueryPhysKeyState(uint16_t usScan) override { return decoder_.QueryPhysKeyState(usScan); }
    // The terminal is put back as at the end of the run, the program stops, and the
    // terminal is set up and drawn whole when it continues.
    bool StopProgram() override;

    // The signal whose request to end the program took (0: none). The first SIGINT or
    // SIGTERM is delivered as WM_QUIT with the signal number in mp1, so the program
    // can close its desktop as its own Exit command does and end with 128 + the number.
    int QuitSignal() const { return iQuitSignal_; }
    // The program took the request and is closing its desktop (documents may ask):
    // from here on only a second signal ends it at once, however long the answer takes.
    void QuitTaken() { fQuitPending_ = false; }
    // The close was refused (a document's question was answered Cancel): the request
    // is forgotten, and the program ends later with its own status.
    void CancelQuit();
    void SetEndingHook(PFNENDINGHOOK pfn) { pfnEnding_ = pfn; }

    // How long the start-up query waits for the terminal's answer at most.
    void SetQueryTimeout(uint32_t ms) { msQueryTimeout_ = ms; }
    const TerminalFeatures &Features() const { return features_; }
    // The start-up query is sent at Start and its answers are taken as they come, so
    // the first frame never waits for them; until then the terminal has the input
    // modes it had and the display its safe defaults. This waits for the answers (at
    // most the rest of the timeout) and takes the features up now.
    void AwaitFeatures();
    bool FeaturesPending() const { return fAsking_; }
    const DecoderSettings &DecoderSettingsInUse() const { return decoder_.Settings(); }
    // How often Idle came back, for the tests that check an idle program sleeps; how
    // many of those waits ran to their timeout (nothing woke them); how often Poll ran.
    unsigned IdleWakeUps() const { return cIdleWakeUps_; }
    unsigned IdleTimeouts() const { return cIdleTimeouts_; }
    unsigned PollCalls() const { return cPollCalls_; }

private:
    void BeginFeatureQuery();
    void TakeFeatureReplies();
    void EndFeatureQuery();
    std::vector<TerminalReply> Ask(std::string_view szQuery);
    bool PushKittyFlags();
    void SetModes();
    void SetPrivateMode(uint16_t usMode, bool fOn, std::string_view szOn = {}, std::string_view szOff = {});
    void SetModifyOtherKeys();
    void ReviseFoundMode(uint16_t usMode, std::string_view szSet, std::string_view szOn, std::string_view szOff);
    // fsReady: what a poll the caller made said of the terminal (0: poll first).
    void ReadTerminal(bool fWait, uint32_t msWait, short fsReady = 0);
    void Decode(const uint8_t *pb, size_t cb);
    uint16_t QueryConsoleShift() const;
    void TakeDecoded();
    void TakeDecodedRecords();
    void Deliver();
    void ReadSignals();
    void AskToQuit(int iSignal);
    [[noreturn]] void EndNow(int iSignal);
    void Queue(uint16_t msg, uint32_t time, MPARAM mp1 = 0);
    void TakeSessionKeys();
    void RepaintWhole();
    void Reawaken(bool fWasStopped);

    int (*pfnFd_)();
    bool fSignals_;
    int fd_ = -1;
    PFNINPUTSINK pfnSink_ = nullptr;
    InputDecoder decoder_;
    InputSettings settings_;
    TerminalFeatures features_;
    int fdModesSet_ = -1;         // the terminal whose modes are on the restore list
    bool fLinuxConsole_ = false;  // the console tells which modifiers are held
    bool fHungUp_ = false;
    bool fQuitAsked_ = false;    // WM_QUIT was queued for a signal or a hang-up
    bool fQuitPending_ = false;  // ... and the program has not taken it yet
    int iQuitSignal_ = 0;
    bool fIgnoreCont_ = false;  // the SIGCONT that ended our own stop is handled
    PFNENDINGHOOK pfnEnding_ = nullptr;
    uint32_t msQuitAsked_ = 0;
    uint32_t msQueryTimeout_ = 500;
    PointerTrack pointer_;
    unsigned cIdleWakeUps_ = 0;
    unsigned cIdleTimeouts_ = 0;
    unsigned cPollCalls_ = 0;
    std::vector<InputRecord> records_;
    std::vector<TerminalReply> replies_;
    std::vector<TerminalReply> repliesAhead_;  // read past the answer that ended a question
    bool fAsking_ = false;                     // the start-up query has no answer yet
    uint32_t msAskedAt_ = 0;
    std::vector<TerminalReply> repliesStart_;  // the start-up query's answers so far
    std::vector<QMSG> aqmsgDecoded_;
    std::deque<QMSG> backlog_;
    std::string szTakenBack_;  // TakeBackInput's bytes, not yet decoded  // records the full ring has not taken yet
};

// The program's terminal input device.
TerminalInput &TheTerminalInput();
