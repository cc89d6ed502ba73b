// The terminal input decoder: bytes and the clock in, key and mouse records and
// terminal replies out. No system calls; state carries across calls, so input split
// at any byte decodes the same.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "kw-text/device/input/input-decoder-keystate.h"
#include "kw-text/device/input/input-decoder-parser.h"
#include "kw-text/device/input/input-decoder-records.h"
#include "kw-text/device/input/mouse-decoder.h"

class InputDecoder : private ParserSink {
public:
    explicit InputDecoder(const DecoderSettings &settings = {});
    InputDecoder(const InputDecoder &) = delete;
    InputDecoder &operator=(const InputDecoder &) = delete;

    // The settings are read at every event, so a change applies to the next one.
    DecoderSettings &Settings() { return settings_; }
    const DecoderSettings &Settings() const { return settings_; }

    // Bytes read from the terminal at msNow. Input that paused longer than a
    // sequence may take is settled first (as Tick would have).
    void Feed(std::span<const uint8_t> bytes, uint32_t msNow);
    void Feed(std::string_view sv, uint32_t msNow);

    // When the decoder must be called again if no input arrives (a lone ESC becomes
    // the Esc key, an unfinished sequence is dropped); empty when nothing waits.
    std::optional<uint32_t> Deadline() const;
    // Call when the deadline has passed without input.
    void Tick(uint32_t msNow);

    // A cursor position report was asked for (CSI 6 n): the next CSI row ; col R is
    // that answer rather than F3 with modifiers. The next primary device attributes
    // answer ends the wait.
    void ExpectCursorReport() { ++cCursorReports_; }

    // Forget partial input, held keys and buttons.
    void Reset();

    const std::vector<InputRecord> &Records() const { return records_; }
    const std::vector<TerminalReply> &Replies() const { return replies_; }
    // Hand over what was decoded (the vectors are swapped, so their storage is reused).
    void TakeRecords(std::vector<InputRecord> &records);
    void TakeReplies(std::vector<TerminalReply> &replies);

    POINTL QueryPointer() const { return mouse_.Pointer(); }
    // WinGetKeyState and WinGetPhysKeyState answers (VK_BUTTON1..3: the mouse).
    uint16_t QueryKeyState(uint16_t vk) const;
    uint16_t QueryPhysKeyState(uint16_t usScan) { return keys_.QueryPhysKeyState(usScan); }

private:
    // ParserSink
    void OnText(uint32_t cp, bool fAlt) override;
    void OnControl(uint8_t b, bool fAlt) override;
    void OnEscape() override;
    void OnSequence(const ControlSequence &seq, bool fAlt) override;
    void OnLinuxFunctionKey(uint8_t bFinal, bool fAlt) override;
    void OnX10Mouse(uint8_t b, uint8_t x, uint8_t y) override;
    void OnString(uint8_t bIntro, std::string_view sv) override;
    void OnPasteText(uint32_t cp) override;
    void OnPasteAscii(std::span<const uint8_t> run) override;
    void OnPasteControl(uint8_t b) override;
    void OnPasteEdge(bool fStart) override;

    void EmitKey(const std::optional<KeyEvent> &ev);
    bool ReplyFromSequence(const ControlSequence &seq);
    void AddReply(ReplyKind kind, const ControlSequence *pseq, std::string_view svText = {});
    uint32_t TimeoutFor(EscapeParser::Pending pending) const;
    void Settle();

    DecoderSettings settings_;
    EscapeParser parser_{*this};
    KeyStateTable keys_;
    MouseTracker mouse_;

    std::vector<InputRecord> records_;
    std::vector<TerminalReply> replies_;

    uint32_t msEvent_ = 0;     // the time given to records being made
    uint32_t msLastByte_ = 0;  // when the last byte arrived
    unsigned cCursorReports_ = 0;
    bool fPasteAfterCr_ = false;   // a pasted CR was just seen: a following LF is the same break
    bool fPasteStarting_ = false;  // a paste began and has given no key yet
    // Marks the first record emitted from iFirst on as a paste's first, if one is due.
    void MarkPasteStart(size_t iFirst);
};
