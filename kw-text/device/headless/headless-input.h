// Scripted input for tests: an input script (keys by name with modifiers, text, mouse
// clicks and drags at cells, waits) turned into the bytes a terminal sends, and the
// headless input device, which decodes them with a manual clock as the terminal's
// device would. A journal playback hook (kw-text/core: InpPlayScript) replays the
// script through the message queue.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kw-text/device/input/input-decoder.h"
#include "kw-text/device/input/input-device.h"
#include "kw-text/device/input/terminal-input.h"

// The bytes an xterm-like terminal sends for a key named with its modifiers: "a", "A",
// "Enter", "Alt+F4", "Ctrl+Shift+Left", "Shift+Tab", "Ctrl+x", "Alt+ж". Modifiers are
// Shift, Ctrl and Alt joined by "+"; names are those of the keys (Enter, Tab, Esc,
// Backspace, Space, Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
// F1..F12, the keypad's KPEnter, KP+, KP-, KP*, KP/, KP. and KP0..KP9 with Num Lock
// on) or one character. "Alt" alone is the lone Alt, which terminals send as F10.
// Empty for a name that is not known.
std::optional<std::string> KeyNameToBytes(std::string_view szName);

// One step of a script.
struct ScriptStep {
    enum class Kind : uint8_t { Bytes, Wait };
    Kind kind = Kind::Bytes;
    std::string szBytes;  // what the terminal sends
    uint32_t ms = 0;      // a wait's length
};

// Mouse buttons of a script: 1 left, 2 right, 3 middle (the messages they give while
// the buttons are not swapped).
class InputScript {
public:
    InputScript &Key(std::string_view szName);
    InputScript &Keys(std::initializer_list<std::string_view> names);
    InputScript &Text(std::string_view szUtf8);
    InputScript &Bytes(std::string_view szBytes);
    InputScript &MoveTo(int x, int y);
    InputScript &Press(int x, int y, int iButton = 1);
    InputScript &Release(int x, int y, int iButton = 1);
    InputScript &Click(int x, int y, int iButton = 1);
    InputScript &DoubleClick(int x, int y, int iButton = 1);
    // Press at the first cell, move cell by cell along a straight line, release at the
    // last.
    InputScript &Drag(int x0, int y0, int x1, int y1, int iButton = 1);
    InputScript &Wait(uint32_t ms);

    // A script as text, one step a line: key NAME..., text "...", click X Y [BUTTON],
    // dblclick X Y [BUTTON], press X Y [BUTTON], release X Y [BUTTON], move X Y,
    // drag X0 Y0 X1 Y1 [BUTTON], wait MS. Blank lines and lines starting with # are
    // skipped. Empty, with the reason in *pszError, when a line is not understood.
    static std::optional<InputScript> Parse(std::string_view szScript, std::string *pszError = nullptr);

    // False once a step was given something it cannot send (an unknown key name, a
    // button outside 1..3, a cell outside the terminal's reach); Error says which.
    bool Ok() const { return szError_.empty(); }
    const std::string &Error() const { return szError_; }
    const std::vector<ScriptStep> &Steps() const { return steps_; }

private:
    InputScript &Mouse(int x, int y, int iButton, bool fRelease, bool fMotion);
    void Fail(std::string szWhy);

    std::vector<ScriptStep> steps_;
    std::string szError_;
};

// The headless input device: a clock that runs only when told (or when the program
// sleeps), the pointer, and a decoder of its own, so key state, double clicks and
// repaired button releases come out as the terminal's device gives them.
class HeadlessInput final : public InputDevice {
public:
    explicit HeadlessInput(uint32_t msStart = 1000);

    uint32_t QueryTime() override { return msNow_; }
    POINTL QueryPointer() override { return pointer_.ptl; }
    uint32_t QueryPointerMoveTime() override { return pointer_.msMoved; }
    void SetPointer(POINTL ptl) override { pointer_.MoveTo(ptl, msNow_); }
    void Click() override { ++cClicks_; }
    void Alarm(uint16_t usFrequency, uint16_t msDuration) override;
    uint16_t QueryHostEnvironment() override { return 1; }
    void Configure(const InputSettings &settings) override;
    uint16_t QueryMouseButtons() override { return 3; }
    void Start(PFNINPUTSINK pfnSink) override { pfnSink_ = pfnSink; }
    void Stop() override { pfnSink_ = nullptr; }
    void Poll() override;
    // Sleeping is the clock running on to the deadline (a wait without one runs a
    // second), as long as the idle limit allows.
    void Idle(uint32_t msTimeout) override;
    uint16_t QueryKeyState(uint16_t vk) override;
    uint16_t QueryPhysKeyState(uint16_t usScan) override { return decoder_.QueryPhysKeyState(usScan); }
    // Counted, not done: the test goes on as a continued program would.
    bool StopProgram() override
    {
        ++cStops_;
        return true;
    }

    // The device's own path: bytes as the terminal sends them, decoded now and
    // delivered to the queue at the next Poll; a script's waits run the clock on.
    void Type(std::string_view szBytes);
    void Type(const InputScript &script);

    // The journal's path: the records one step makes when it comes at msAt, movement
    // included (the key state follows the step; the pointer moves when the journal
    // hands a record over).
    void DecodeStep(const ScriptStep &step, uint32_t msAt, std::vector<QMSG> &aqmsg);
    // The journal handed this record to the queue: from now on the mouse buttons are
    // as its records left them (the decoder may already be a step ahead).
    void NoteReplayed(const QMSG &qmsg);

    void Advance(uint32_t ms) { msNow_ += ms; }
    // A program that still waits for input when the clock passes this point has waited
    // for something the script never sends: the test ends there with a message on
    // standard error instead of hanging. 0: no limit.
    void SetIdleLimit(uint32_t msClock) { msIdleLimit_ = msClock; }

    DecoderSettings &Settings() { return decoder_.Settings(); }
    int Alarms() const { return cAlarms_; }
    int Clicks() const { return cClicks_; }
    int Stops() const { return cStops_; }
    // The timeout of every Idle call, in order.
    const std::vector<uint32_t> &IdleWaits() const { return aulIdle_; }

private:
    void Settle(std::vector<QMSG> &aqmsg, PointerTrack &pointer, bool fMoveMessages);

    uint32_t msNow_;
    uint32_t msIdleLimit_ = 0;
    PointerTrack pointer_;
    PointerTrack pointerJournal_;  // where the journal's records have taken the pointer
    bool fReplaying_ = false;
    std::array<bool, 3> afButtonReplayed_{};  // buttons 1..3 down, as replayed
    InputDecoder decoder_;
    PFNINPUTSINK pfnSink_ = nullptr;
    std::vector<InputRecord> records_;
    std::vector<QMSG> aqmsgTyped_;
    std::vector<uint32_t> aulIdle_;
    int cAlarms_ = 0;
    int cClicks_ = 0;
    int cStops_ = 0;
};
