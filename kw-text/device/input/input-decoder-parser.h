// The byte-level syntax of terminal input: plain and UTF-8 characters, the ESC
// prefix, CSI and SS3 sequences, control strings and bracketed paste, parsed one byte
// at a time so that input split anywhere parses the same.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// One CSI or SS3 sequence as received: parameters separated by ';', each with up to
// kMaxSub values separated by ':'.
struct ControlSequence {
    static constexpr size_t kMaxParams = 16;
    static constexpr size_t kMaxSub = 8;

    uint8_t bIntro = '[';       // '[' CSI, 'O' SS3
    uint8_t bMarker = 0;        // private marker '<', '=', '>', '?' or 0
    uint8_t bIntermediate = 0;  // first intermediate byte (0x20-0x2F) or 0
    uint8_t bFinal = 0;
    uint8_t cParams = 0;                      // 0 when no parameter was written
    std::array<uint8_t, kMaxParams> acSub{};  // values written per parameter (0 = empty)
    std::array<std::array<uint32_t, kMaxSub>, kMaxParams> aValues{};
    bool fMalformed = false;

    // Value j of parameter i, or ulDefault when it was not written.
    uint32_t Value(size_t i, size_t j = 0, uint32_t ulDefault = 0) const
    {
        return (i < cParams && j < acSub[i]) ? aValues[i][j] : ulDefault;
    }
    bool Has(size_t i, size_t j = 0) const { return i < cParams && j < acSub[i]; }
};

// What the parser found; the decoder turns it into records.
class ParserSink {
public:
    virtual void OnText(uint32_t cp, bool fAlt) = 0;   // printable character
    virtual void OnControl(uint8_t b, bool fAlt) = 0;  // C0 control or DEL, not ESC
    virtual void OnEscape() = 0;                       // a lone ESC key
    virtual void OnSequence(const ControlSequence &seq, bool fAlt) = 0;
    virtual void OnLinuxFunctionKey(uint8_t bFinal, bool fAlt) = 0;  // ESC [ [ A..E
    virtual void OnX10Mouse(uint8_t b, uint8_t x, uint8_t y) = 0;    // ESC [ M b x y
    virtual void OnString(uint8_t bIntro, std::string_view sv) = 0;  // OSC, DCS, APC body
    virtual void OnPasteText(uint32_t cp) = 0;
    virtual void OnPasteAscii(std::span<const uint8_t> run) = 0;  // printable ASCII only
    virtual void OnPasteControl(uint8_t b) = 0;
    virtual void OnPasteEdge(bool fStart) = 0;

protected:
    ~ParserSink() = default;
};

class EscapeParser {
public:
    // What waits for more input: nothing, an ESC prefix that becomes a key when the
    // input pauses, a sequence that is dropped if it never ends, or an open paste.
    enum class Pending { None, Prefix, Sequence, Paste };

    explicit EscapeParser(ParserSink &sink) : sink_(sink) {}

    // fX10Mouse: ESC [ M starts a mouse report in the X10 encoding (mouse reports are
    // on); otherwise it is a key. fEscIsKeyBeforeSequence: an ESC followed by another
    // sequence is the Esc key (the terminal encodes Alt itself).
    void SetOptions(bool fX10Mouse, bool fEscIsKeyBeforeSequence)
    {
        fX10Mouse_ = fX10Mouse;
        fEscIsKey_ = fEscIsKeyBeforeSequence;
    }

    void Feed(std::span<const uint8_t> bytes);
    // The input paused: a prefix becomes its key, a partial sequence is dropped, an
    // open paste is closed.
    void Flush();
    Pending QueryPending() const;
    void Reset();

private:
    enum class State : uint8_t {
        Ground,
        Escape,       // after ESC (fMeta_: after ESC ESC)
        Sequence,     // CSI or SS3 body
        LinuxKey,     // after ESC [ [
        X10Mouse,     // the three bytes after ESC [ M (mouse reports on)
        StringIntro,  // after ESC ], ESC P or ESC _, deciding string or Alt+key
        String,
        StringEscape,  // ESC inside a string: ST or a new sequence
        Utf8,
        Paste,
        PasteEnd,  // matching the paste end marker
    };

    static constexpr size_t kMaxSequenceBytes = 256;
    static constexpr size_t kMaxStringBytes = 512;

    bool Step(uint8_t b);  // false: the byte must be looked at again in the new state
    bool StepGround(uint8_t b);
    bool StepEscape(uint8_t b);
    bool StepSequence(uint8_t b);
    bool StepStringIntro(uint8_t b);
    bool StepString(uint8_t b);
    bool StepUtf8(uint8_t b);
    bool StepPaste(uint8_t b);
    bool StepPasteEnd(uint8_t b);

    void BeginSequence(uint8_t bIntro);
    void FinishSequence(uint8_t bFinal);
    void AddParamByte(uint8_t b);
    void BeginUtf8(uint8_t b, State stateReturn, bool fAlt);
    void ResolvePrefix(uint8_t bIntro);
    void AbandonX10Mouse();

    ParserSink &sink_;
    State state_ = State::Ground;

    bool fX10Mouse_ = false;
    bool fEscIsKey_ = false;
    bool fMeta_ = false;    // an ESC came before the current ESC
    bool fSeqAlt_ = false;  // the sequence being read had an ESC prefix
    ControlSequence seq_;
    size_t cbSeq_ = 0;  // bytes after the introducer

    std::array<uint8_t, 3> abX10_{};
    size_t cbX10_ = 0;

    uint8_t bStringIntro_ = 0;
    std::string strString_;

    uint32_t cpUtf8_ = 0;
    uint32_t cpMin_ = 0;
    int cUtf8Need_ = 0;
    State stateUtf8Return_ = State::Ground;
    bool fUtf8Alt_ = false;

    size_t iPasteMarker_ = 0;
};
