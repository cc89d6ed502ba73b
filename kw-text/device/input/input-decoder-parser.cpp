// The input parser's state machine. Every byte is consumed: what does not form a
// valid sequence is dropped whole, so no stray characters leak out of bad input.
#include "kw-text/device/input/input-decoder-parser.h"

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kBel = 0x07;
constexpr uint8_t kCan = 0x18;
constexpr uint8_t kSub = 0x1A;
constexpr uint8_t kDel = 0x7F;
constexpr uint32_t kMaxValue = 0x0FFFFFFF;

// The paste end marker, ESC [ 2 0 1 ~.
constexpr std::string_view kPasteEnd = "\x1b[201~";

constexpr bool IsControl(uint8_t b) { return b < 0x20 || b == kDel; }

// The bytes that may open a terminal reply in a DCS (XTVERSION "DCS > |", status
// strings "DCS 1 $ r", capabilities "DCS 1 + r"), an OSC (a number) or an APC ("G").
// After anything else, ESC P, ESC ] and ESC _ are Alt+key.
constexpr bool OpensString(uint8_t bIntro, uint8_t b)
{
    const bool fDigit = b >= '0' && b <= '9';
    switch (bIntro) {
    case ']':
        return fDigit;
    case 'P':
        return fDigit || b == '>' || b == '+' || b == '=' || b == '$' || b == '!' || b == '|';
    case '_':
        return b == 'G';
    default:
        return false;
    }
}

}  // namespace

void EscapeParser::Feed(std::span<const uint8_t> bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        if (state_ == State::Paste) {
            // Pasted text comes in long printable runs: hand them over whole.
            size_t iEnd = i;
            while (iEnd < bytes.size() && bytes[iEnd] >= 0x20 && bytes[iEnd] < kDel)
                ++iEnd;
            if (iEnd > i) {
                sink_.OnPasteAscii(bytes.subspan(i, iEnd - i));
                i = iEnd;
                continue;
            }
        }
        while (!Step(bytes[i])) {
        }
        ++i;
    }
}

bool EscapeParser::Step(uint8_t b)
{
    switch (state_) {
    case State::Ground:
        return StepGround(b);
    case State::Escape:
        return StepEscape(b);
    case State::Sequence:
        return StepSequence(b);
    case State::LinuxKey:
        if (b >= 0x20 && b < kDel) {
            // ESC [ [ A..E are F1..F5; any other printable byte ends a bad sequence.
            state_ = State::Ground;
            if (b >= 0x40)
                sink_.OnLinuxFunctionKey(b, fSeqAlt_);
            return true;
        }
        state_ = State::Ground;
        return false;
    case State::X10Mouse:
        if (b < 0x20) {
            // A report's bytes are all 0x20 or above: this was a key after all.
            AbandonX10Mouse();
            return false;
        }
        abX10_[cbX10_++] = b;
        if (cbX10_ == abX10_.size()) {
            state_ = State::Ground;
            sink_.OnX10Mouse(abX10_[0], abX10_[1], abX10_[2]);
        }
        return true;
    case State::StringIntro:
        return StepStringIntro(b);
    case State::String:
        return StepString(b);
    case State::StringEscape:
        if (b == '\\') {
            state_ = State::Ground;
            sink_.OnString(bStringIntro_, strString_);
            return true;
        }
        // An ESC that does not end the string starts something new.
        state_ = State::Escape;
        fMeta_ = false;
        return false;
    case State::Utf8:
        return StepUtf8(b);
    case State::Paste:
        return StepPaste(b);
    case State::PasteEnd:
        return StepPasteEnd(b);
    }
    return true;
}

bool EscapeParser::StepGround(uint8_t b)
{
    if (b == kEsc) {
        state_ = State::Escape;
        fMeta_ = false;
    } else if (IsControl(b)) {
        sink_.OnControl(b, false);
    } else if (b < 0x80) {
        sink_.OnText(b, false);
    } else {
        BeginUtf8(b, State::Ground, false);
    }
    return true;
}

bool EscapeParser::StepEscape(uint8_t b)
{
    if (b == kEsc) {
        // ESC ESC: the first one is an Alt prefix for what follows the second, unless
        // the terminal says Alt in its sequences: then it was the Esc key, typed (or
        // sent by a script) just before the next key.
        if (fMeta_ || fEscIsKey_)
            sink_.OnEscape();
        fMeta_ = !fEscIsKey_;
        return true;
    }
    if (b == '[' || b == 'O') {
        BeginSequence(b);
        return true;
    }
    if (fMeta_) {
        // The prefix only carries over to a sequence; here it was a key of its own.
        sink_.OnEscape();
        fMeta_ = false;
        return false;
    }
    if (b == ']' || b == 'P' || b == '_') {
        bStringIntro_ = b;
        fSeqAlt_ = false;
        state_ = State::StringIntro;
        return true;
    }
    state_ = State::Ground;
    if (IsControl(b))
        sink_.OnControl(b, true);
    else if (b < 0x80)
        sink_.OnText(b, true);
    else
        BeginUtf8(b, State::Ground, true);
    return true;
}

void EscapeParser::BeginSequence(uint8_t bIntro)
{
    seq_.bIntro = bIntro;
    seq_.bMarker = 0;
    seq_.bIntermediate = 0;
    seq_.bFinal = 0;
    seq_.cParams = 0;
    seq_.fMalformed = false;
    cbSeq_ = 0;
    fSeqAlt_ = fMeta_;
    fMeta_ = false;
    state_ = State::Sequence;
}

bool EscapeParser::StepSequence(uint8_t b)
{
    const bool fCsi = seq_.bIntro == '[';
    if (b == kEsc) {
        if (cbSeq_ == 0)
            ResolvePrefix(seq_.bIntro);
        state_ = State::Escape;
        fMeta_ = false;
        return true;
    }
    if (b == kCan || b == kSub) {
        state_ = State::Ground;  // cancelled
        return true;
    }
    if (IsControl(b) || b >= 0x80) {
        if (cbSeq_ == 0) {
            ResolvePrefix(seq_.bIntro);
            return false;
        }
        if (b >= 0x80) {
            state_ = State::Ground;  // not part of any sequence: drop it and go on
            return false;
        }
        return true;  // controls inside a sequence are ignored
    }
    // SS3 carries at most a modifier number before its final byte; after ESC O
    // anything else means the O was Alt+Shift+O.
    if (!fCsi && ((b >= 0x20 && b <= 0x2F) || (b >= 0x3A && b <= 0x3F && b != ';'))) {
        if (cbSeq_ == 0) {
            ResolvePrefix(seq_.bIntro);
            return false;
        }
        seq_.fMalformed = true;
    }
    if (++cbSeq_ > kMaxSequenceBytes)
        seq_.fMalformed = true;
    if (b <= 0x2F) {
        // rxvt ends shifted editing keys with '$' (CSI 2 $); with a private marker the
        // '$' is the intermediate of a mode report (CSI ? 2026 ; 2 $ y).
        if (b == '$' && fCsi && seq_.bMarker == 0) {
            FinishSequence(b);
            return true;
        }
        if (seq_.bIntermediate == 0)
            seq_.bIntermediate = b;
        return true;
    }
    if (b <= 0x3B) {
        AddParamByte(b);
        return true;
    }
    if (b <= 0x3F) {
        if (cbSeq_ == 1 && fCsi)
            seq_.bMarker = b;
        else
            seq_.fMalformed = true;
        return true;
    }
    if (fCsi && cbSeq_ == 1) {
        if (b == '[') {  // the Linux console's F1..F5
            state_ = State::LinuxKey;
            return true;
        }
        if (b == 'M' && fX10Mouse_) {  // an X10-encoded mouse report
            cbX10_ = 0;
            state_ = State::X10Mouse;
            return true;
        }
    }
    FinishSequence(b);
    return true;
}

void EscapeParser::AddParamByte(uint8_t b)
{
    if (seq_.bIntermediate != 0)
        seq_.fMalformed = true;
    if (seq_.cParams == 0) {
        seq_.cParams = 1;
        seq_.acSub[0] = 0;
    }
    const size_t iParam = seq_.cParams - 1;
    uint8_t &cSub = seq_.acSub[iParam];
    if (b == ';') {
        if (seq_.cParams == ControlSequence::kMaxParams) {
            seq_.fMalformed = true;
            return;
        }
        seq_.acSub[seq_.cParams++] = 0;
        return;
    }
    if (cSub == 0) {
        cSub = 1;
        seq_.aValues[iParam][0] = 0;
    }
    if (b == ':') {
        if (cSub == ControlSequence::kMaxSub) {
            seq_.fMalformed = true;
            return;
        }
        seq_.aValues[iParam][cSub++] = 0;
        return;
    }
    uint32_t &ul = seq_.aValues[iParam][cSub - 1];
    ul = ul > (kMaxValue - 9) / 10 ? kMaxValue : ul * 10 + (b - '0');
}

void EscapeParser::FinishSequence(uint8_t bFinal)
{
    seq_.bFinal = bFinal;
    state_ = State::Ground;
    if (seq_.fMalformed)
        return;
    const bool fPasteStart = seq_.bIntro == '[' && seq_.bMarker == 0 && bFinal == '~' && seq_.bIntermediate == 0 &&
                             seq_.cParams == 1 && seq_.acSub[0] == 1 && seq_.aValues[0][0] == 200;
    if (fPasteStart) {
        state_ = State::Paste;
        sink_.OnPasteEdge(true);
        return;
    }
    sink_.OnSequence(seq_, fSeqAlt_);
}

// ESC [, ESC O, ESC ], ESC P and ESC _ that go no further were Alt+key.
void EscapeParser::ResolvePrefix(uint8_t bIntro)
{
    state_ = State::Ground;
    if (fSeqAlt_)
        sink_.OnEscape();
    fSeqAlt_ = false;
    sink_.OnText(bIntro, true);
}

bool EscapeParser::StepStringIntro(uint8_t b)
{
    if (OpensString(bStringIntro_, b)) {
        strString_.assign(1, static_cast<char>(b));
        state_ = State::String;
        return true;
    }
    ResolvePrefix(bStringIntro_);
    return false;
}

bool EscapeParser::StepString(uint8_t b)
{
    if (b == kBel) {
        state_ = State::Ground;
        sink_.OnString(bStringIntro_, strString_);
    } else if (b == kEsc) {
        state_ = State::StringEscape;
    } else if (b == kCan || b == kSub) {
        state_ = State::Ground;
    } else if (strString_.size() < kMaxStringBytes) {
        strString_.push_back(static_cast<char>(b));
    }
    return true;
}

// ESC [ M whose report never came whole (a control byte, or a pause where a report
// comes in one piece): the key of that name (F1 of the SCO mode), then the bytes read
// after it as typed.
void EscapeParser::AbandonX10Mouse()
{
    state_ = State::Ground;
    seq_.bFinal = 'M';
    seq_.cParams = 0;
    sink_.OnSequence(seq_, fSeqAlt_);
    const size_t cb = cbX10_;
    cbX10_ = 0;
    for (size_t i = 0; i < cb; ++i)
        while (!Step(abX10_[i])) {
        }
}

void EscapeParser::BeginUtf8(uint8_t b, State stateReturn, bool fAlt)
{
    stateUtf8Return_ = stateReturn;
    fUtf8Alt_ = fAlt;
    if (b >= 0xC2 && b <= 0xDF) {
        cpUtf8_ = b & 0x1F;
        cpMin_ = 0x80;
        cUtf8Need_ = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        cpUtf8_ = b & 0x0F;
        cpMin_ = 0x800;
        cUtf8Need_ = 2;
    } else if (b >= 0xF0 && b <= 0xF4) {
        cpUtf8_ = b & 0x07;
        cpMin_ = 0x10000;
        cUtf8Need_ = 3;
    } else {
        state_ = stateReturn;  // not a lead byte: dropped
        return;
    }
    state_ = State::Utf8;
}

bool EscapeParser::StepUtf8(uint8_t b)
{
    if ((b & 0xC0) != 0x80) {
        state_ = stateUtf8Return_;  // truncated character: dropped
        return false;
    }
    cpUtf8_ = (cpUtf8_ << 6) | (b & 0x3F);
    if (--cUtf8Need_ > 0)
        return true;
    state_ = stateUtf8Return_;
    const bool fValid = cpUtf8_ >= cpMin_ && cpUtf8_ <= 0x10FFFF && !(cpUtf8_ >= 0xD800 && cpUtf8_ <= 0xDFFF);
    if (!fValid)
        return true;
    if (stateUtf8Return_ == State::Paste)
        sink_.OnPasteText(cpUtf8_);
    else
        sink_.OnText(cpUtf8_, fUtf8Alt_);
    return true;
}

bool EscapeParser::StepPaste(uint8_t b)
{
    if (b == kEsc) {
        iPasteMarker_ = 1;
        state_ = State::PasteEnd;
    } else if (IsControl(b)) {
        sink_.OnPasteControl(b);
    } else if (b < 0x80) {
        sink_.OnPasteText(b);
    } else {
        BeginUtf8(b, State::Paste, false);
    }
    return true;
}

bool EscapeParser::StepPasteEnd(uint8_t b)
{
    if (b == static_cast<uint8_t>(kPasteEnd[iPasteMarker_])) {
        if (++iPasteMarker_ == kPasteEnd.size()) {
            state_ = State::Ground;
            sink_.OnPasteEdge(false);
        }
        return true;
    }
    // Not the end marker: the ESC is dropped, what followed it is pasted text.
    for (size_t i = 1; i < iPasteMarker_; ++i)
        sink_.OnPasteText(static_cast<uint8_t>(kPasteEnd[i]));
    state_ = State::Paste;
    return false;
}

void EscapeParser::Flush()
{
    switch (state_) {
    case State::Ground:
        return;
    case State::Escape:
        if (fMeta_)
            sink_.OnEscape();
        sink_.OnEscape();
        break;
    case State::Sequence:
        if (cbSeq_ == 0) {
            ResolvePrefix(seq_.bIntro);
            return;
        }
        break;
    case State::StringIntro:
        ResolvePrefix(bStringIntro_);
        return;
    case State::X10Mouse:
        AbandonX10Mouse();
        Flush();  // what the replayed bytes left waiting
        return;
    case State::Utf8:
        if (stateUtf8Return_ == State::Paste)
            sink_.OnPasteEdge(false);
        break;
    case State::Paste:
    case State::PasteEnd:
        sink_.OnPasteEdge(false);
        break;
    default:
        break;
    }
    state_ = State::Ground;
    fMeta_ = false;
}

EscapeParser::Pending EscapeParser::QueryPending() const
{
    switch (state_) {
    case State::Ground:
        return Pending::None;
    case State::Escape:
    case State::StringIntro:
    case State::X10Mouse:  // a terminal writes a report in one piece
        return Pending::Prefix;
    case State::Sequence:
        return cbSeq_ == 0 ? Pending::Prefix : Pending::Sequence;
    case State::Utf8:
        return stateUtf8Return_ == State::Paste ? Pending::Paste : Pending::Sequence;
    case State::Paste:
    case State::PasteEnd:
        return Pending::Paste;
    default:
        return Pending::Sequence;
    }
}

void EscapeParser::Reset()
{
    state_ = State::Ground;
    fMeta_ = false;
    fSeqAlt_ = false;
    strString_.clear();
}
