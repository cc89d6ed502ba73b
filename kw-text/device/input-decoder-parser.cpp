// The input parser's state machine. Every byte is consumed: what does not form a
// valid sequence is dropped whole, so no stray characters leak out of bad input.
#include "kw-text/device/input-decoder-parser.h"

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
        if (m_state == State::Paste) {
            // Pasted text comes in long printable runs: hand them over whole.
            size_t iEnd = i;
            while (iEnd < bytes.size() && bytes[iEnd] >= 0x20 && bytes[iEnd] < kDel)
                ++iEnd;
            if (iEnd > i) {
                m_sink.OnPasteAscii(bytes.subspan(i, iEnd - i));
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
    switch (m_state) {
    case State::Ground:
        return StepGround(b);
    case State::Escape:
        return StepEscape(b);
    case State::Sequence:
        return StepSequence(b);
    case State::LinuxKey:
        if (b >= 0x20 && b < kDel) {
            // ESC [ [ A..E are F1..F5; any other printable byte ends a bad sequence.
            m_state = State::Ground;
            if (b >= 0x40)
                m_sink.OnLinuxFunctionKey(b, m_fSeqAlt);
            return true;
        }
        m_state = State::Ground;
        return false;
    case State::X10Mouse:
        if (b < 0x20) {
            // A report's bytes are all 0x20 or above: this was a key after all.
            AbandonX10Mouse();
            return false;
        }
        m_abX10[m_cbX10++] = b;
        if (m_cbX10 == m_abX10.size()) {
            m_state = State::Ground;
            m_sink.OnX10Mouse(m_abX10[0], m_abX10[1], m_abX10[2]);
        }
        return true;
    case State::StringIntro:
        return StepStringIntro(b);
    case State::String:
        return StepString(b);
    case State::StringEscape:
        if (b == '\\') {
            m_state = State::Ground;
            m_sink.OnString(m_bStringIntro, m_strString);
            return true;
        }
        // An ESC that does not end the string starts something new.
        m_state = State::Escape;
        m_fMeta = false;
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
        m_state = State::Escape;
        m_fMeta = false;
    } else if (IsControl(b)) {
        m_sink.OnControl(b, false);
    } else if (b < 0x80) {
        m_sink.OnText(b, false);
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
        if (m_fMeta || m_fEscIsKey)
            m_sink.OnEscape();
        m_fMeta = !m_fEscIsKey;
        return true;
    }
    if (b == '[' || b == 'O') {
        BeginSequence(b);
        return true;
    }
    if (m_fMeta) {
        // The prefix only carries over to a sequence; here it was a key of its own.
        m_sink.OnEscape();
        m_fMeta = false;
        return false;
    }
    if (b == ']' || b == 'P' || b == '_') {
        m_bStringIntro = b;
        m_fSeqAlt = false;
        m_state = State::StringIntro;
        return true;
    }
    m_state = State::Ground;
    if (IsControl(b))
        m_sink.OnControl(b, true);
    else if (b < 0x80)
        m_sink.OnText(b, true);
    else
        BeginUtf8(b, State::Ground, true);
    return true;
}

void EscapeParser::BeginSequence(uint8_t bIntro)
{
    m_seq.bIntro = bIntro;
    m_seq.bMarker = 0;
    m_seq.bIntermediate = 0;
    m_seq.bFinal = 0;
    m_seq.cParams = 0;
    m_seq.fMalformed = false;
    m_cbSeq = 0;
    m_fSeqAlt = m_fMeta;
    m_fMeta = false;
    m_state = State::Sequence;
}

bool EscapeParser::StepSequence(uint8_t b)
{
    const bool fCsi = m_seq.bIntro == '[';
    if (b == kEsc) {
        if (m_cbSeq == 0)
            ResolvePrefix(m_seq.bIntro);
        m_state = State::Escape;
        m_fMeta = false;
        return true;
    }
    if (b == kCan || b == kSub) {
        m_state = State::Ground;  // cancelled
        return true;
    }
    if (IsControl(b) || b >= 0x80) {
        if (m_cbSeq == 0) {
            ResolvePrefix(m_seq.bIntro);
            return false;
        }
        if (b >= 0x80) {
            m_state = State::Ground;  // not part of any sequence: drop it and go on
            return false;
        }
        return true;  // controls inside a sequence are ignored
    }
    // SS3 carries at most a modifier number before its final byte; after ESC O
    // anything else means the O was Alt+Shift+O.
    if (!fCsi && ((b >= 0x20 && b <= 0x2F) || (b >= 0x3A && b <= 0x3F && b != ';'))) {
        if (m_cbSeq == 0) {
            ResolvePrefix(m_seq.bIntro);
            return false;
        }
        m_seq.fMalformed = true;
    }
    if (++m_cbSeq > kMaxSequenceBytes)
        m_seq.fMalformed = true;
    if (b <= 0x2F) {
        // rxvt ends shifted editing keys with '$' (CSI 2 $); with a private marker the
        // '$' is the intermediate of a mode report (CSI ? 2026 ; 2 $ y).
        if (b == '$' && fCsi && m_seq.bMarker == 0) {
            FinishSequence(b);
            return true;
        }
        if (m_seq.bIntermediate == 0)
            m_seq.bIntermediate = b;
        return true;
    }
    if (b <= 0x3B) {
        AddParamByte(b);
        return true;
    }
    if (b <= 0x3F) {
        if (m_cbSeq == 1 && fCsi)
            m_seq.bMarker = b;
        else
            m_seq.fMalformed = true;
        return true;
    }
    if (fCsi && m_cbSeq == 1) {
        if (b == '[') {  // the Linux console's F1..F5
            m_state = State::LinuxKey;
            return true;
        }
        if (b == 'M' && m_fX10Mouse) {  // an X10-encoded mouse report
            m_cbX10 = 0;
            m_state = State::X10Mouse;
            return true;
        }
    }
    FinishSequence(b);
    return true;
}

void EscapeParser::AddParamByte(uint8_t b)
{
    if (m_seq.bIntermediate != 0)
        m_seq.fMalformed = true;
    if (m_seq.cParams == 0) {
        m_seq.cParams = 1;
        m_seq.acSub[0] = 0;
    }
    const size_t iParam = m_seq.cParams - 1;
    uint8_t &cSub = m_seq.acSub[iParam];
    if (b == ';') {
        if (m_seq.cParams == ControlSequence::kMaxParams) {
            m_seq.fMalformed = true;
            return;
        }
        m_seq.acSub[m_seq.cParams++] = 0;
        return;
    }
    if (cSub == 0) {
        cSub = 1;
        m_seq.aValues[iParam][0] = 0;
    }
    if (b == ':') {
        if (cSub == ControlSequence::kMaxSub) {
            m_seq.fMalformed = true;
            return;
        }
        m_seq.aValues[iParam][cSub++] = 0;
        return;
    }
    uint32_t &ul = m_seq.aValues[iParam][cSub - 1];
    ul = ul > (kMaxValue - 9) / 10 ? kMaxValue : ul * 10 + (b - '0');
}

void EscapeParser::FinishSequence(uint8_t bFinal)
{
    m_seq.bFinal = bFinal;
    m_state = State::Ground;
    if (m_seq.fMalformed)
        return;
    const bool fPasteStart = m_seq.bIntro == '[' && m_seq.bMarker == 0 && bFinal == '~' &&
                             m_seq.bIntermediate == 0 && m_seq.cParams == 1 &&
                             m_seq.acSub[0] == 1 && m_seq.aValues[0][0] == 200;
    if (fPasteStart) {
        m_state = State::Paste;
        m_sink.OnPasteEdge(true);
        return;
    }
    m_sink.OnSequence(m_seq, m_fSeqAlt);
}

// ESC [, ESC O, ESC ], ESC P and ESC _ that go no further were Alt+key.
void EscapeParser::ResolvePrefix(uint8_t bIntro)
{
    m_state = State::Ground;
    if (m_fSeqAlt)
        m_sink.OnEscape();
    m_fSeqAlt = false;
    m_sink.OnText(bIntro, true);
}

bool EscapeParser::StepStringIntro(uint8_t b)
{
    if (OpensString(m_bStringIntro, b)) {
        m_strString.assign(1, static_cast<char>(b));
        m_state = State::String;
        return true;
    }
    ResolvePrefix(m_bStringIntro);
    return false;
}

bool EscapeParser::StepString(uint8_t b)
{
    if (b == kBel) {
        m_state = State::Ground;
        m_sink.OnString(m_bStringIntro, m_strString);
    } else if (b == kEsc) {
        m_state = State::StringEscape;
    } else if (b == kCan || b == kSub) {
        m_state = State::Ground;
    } else if (m_strString.size() < kMaxStringBytes) {
        m_strString.push_back(static_cast<char>(b));
    }
    return true;
}

// ESC [ M whose report never came whole (a control byte, or a pause where a report
// comes in one piece): the key of that name (F1 of the SCO mode), then the bytes read
// after it as typed.
void EscapeParser::AbandonX10Mouse()
{
    m_state = State::Ground;
    m_seq.bFinal = 'M';
    m_seq.cParams = 0;
    m_sink.OnSequence(m_seq, m_fSeqAlt);
    const size_t cb = m_cbX10;
    m_cbX10 = 0;
    for (size_t i = 0; i < cb; ++i)
        while (!Step(m_abX10[i])) {
        }
}

void EscapeParser::BeginUtf8(uint8_t b, State stateReturn, bool fAlt)
{
    m_stateUtf8Return = stateReturn;
    m_fUtf8Alt = fAlt;
    if (b >= 0xC2 && b <= 0xDF) {
        m_cpUtf8 = b & 0x1F;
        m_cpMin = 0x80;
        m_cUtf8Need = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        m_cpUtf8 = b & 0x0F;
        m_cpMin = 0x800;
        m_cUtf8Need = 2;
    } else if (b >= 0xF0 && b <= 0xF4) {
        m_cpUtf8 = b & 0x07;
        m_cpMin = 0x10000;
        m_cUtf8Need = 3;
    } else {
        m_state = stateReturn;  // not a lead byte: dropped
        return;
    }
    m_state = State::Utf8;
}

bool EscapeParser::StepUtf8(uint8_t b)
{
    if ((b & 0xC0) != 0x80) {
        m_state = m_stateUtf8Return;  // truncated character: dropped
        return false;
    }
    m_cpUtf8 = (m_cpUtf8 << 6) | (b & 0x3F);
    if (--m_cUtf8Need > 0)
        return true;
    m_state = m_stateUtf8Return;
    const bool fValid = m_cpUtf8 >= m_cpMin && m_cpUtf8 <= 0x10FFFF &&
                        !(m_cpUtf8 >= 0xD800 && m_cpUtf8 <= 0xDFFF);
    if (!fValid)
        return true;
    if (m_stateUtf8Return == State::Paste)
        m_sink.OnPasteText(m_cpUtf8);
    else
        m_sink.OnText(m_cpUtf8, m_fUtf8Alt);
    return true;
}

bool EscapeParser::StepPaste(uint8_t b)
{
    if (b == kEsc) {
        m_iPasteMarker = 1;
        m_state = State::PasteEnd;
    } else if (IsControl(b)) {
        m_sink.OnPasteControl(b);
    } else if (b < 0x80) {
        m_sink.OnPasteText(b);
    } else {
        BeginUtf8(b, State::Paste, false);
    }
    return true;
}

bool EscapeParser::StepPasteEnd(uint8_t b)
{
    if (b == static_cast<uint8_t>(kPasteEnd[m_iPasteMarker])) {
        if (++m_iPasteMarker == kPasteEnd.size()) {
            m_state = State::Ground;
            m_sink.OnPasteEdge(false);
        }
        return true;
    }
    // Not the end marker: the ESC is dropped, what followed it is pasted text.
    for (size_t i = 1; i < m_iPasteMarker; ++i)
        m_sink.OnPasteText(static_cast<uint8_t>(kPasteEnd[i]));
    m_state = State::Paste;
    return false;
}

void EscapeParser::Flush()
{
    switch (m_state) {
    case State::Ground:
        return;
    case State::Escape:
        if (m_fMeta)
            m_sink.OnEscape();
        m_sink.OnEscape();
        break;
    case State::Sequence:
        if (m_cbSeq == 0) {
            ResolvePrefix(m_seq.bIntro);
            return;
        }
        break;
    case State::StringIntro:
        ResolvePrefix(m_bStringIntro);
        return;
    case State::X10Mouse:
        AbandonX10Mouse();
        Flush();   // what the replayed bytes left waiting
        return;
    case State::Utf8:
        if (m_stateUtf8Return == State::Paste)
            m_sink.OnPasteEdge(false);
        break;
    case State::Paste:
    case State::PasteEnd:
        m_sink.OnPasteEdge(false);
        break;
    default:
        break;
    }
    m_state = State::Ground;
    m_fMeta = false;
}

EscapeParser::Pending EscapeParser::QueryPending() const
{
    switch (m_state) {
    case State::Ground:
        return Pending::None;
    case State::Escape:
    case State::StringIntro:
    case State::X10Mouse:   // a terminal writes a report in one piece
        return Pending::Prefix;
    case State::Sequence:
        return m_cbSeq == 0 ? Pending::Prefix : Pending::Sequence;
    case State::Utf8:
        return m_stateUtf8Return == State::Paste ? Pending::Paste : Pending::Sequence;
    case State::Paste:
    case State::PasteEnd:
        return Pending::Paste;
    default:
        return Pending::Sequence;
    }
}

void EscapeParser::Reset()
{
    m_state = State::Ground;
    m_fMeta = false;
    m_fSeqAlt = false;
    m_strString.clear();
}
