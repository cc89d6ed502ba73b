// The input decoder: feeds the parser, times the ESC prefix and unfinished
// sequences, and turns what the parser finds into key, mouse and reply records.
#include "kw-text/device/input/input-decoder.h"

#include <algorithm>

InputDecoder::InputDecoder(const DecoderSettings &settings) : settings_(settings) {}

void InputDecoder::Feed(std::span<const uint8_t> bytes, uint32_t msNow)
{
    if (bytes.empty())
        return;
    const EscapeParser::Pending pending = parser_.QueryPending();
    if (pending != EscapeParser::Pending::None &&
        msNow - msLastByte_ >= std::max(TimeoutFor(pending), settings_.msSequenceTimeout))
        Settle();
    msLastByte_ = msNow;
    msEvent_ = msNow;
    parser_.SetOptions(settings_.fMouseReports, settings_.fKitty || settings_.fAltEncoded);
    parser_.Feed(bytes);
}

void InputDecoder::Feed(std::string_view sv, uint32_t msNow)
{
    Feed(std::span(reinterpret_cast<const uint8_t *>(sv.data()), sv.size()), msNow);
}

uint32_t InputDecoder::TimeoutFor(EscapeParser::Pending pending) const
{
    switch (pending) {
    case EscapeParser::Pending::Prefix:
        return settings_.msEscTimeout;
    case EscapeParser::Pending::Sequence:
        return settings_.msSequenceTimeout;
    case EscapeParser::Pending::Paste:
        return settings_.msPasteTimeout;
    case EscapeParser::Pending::None:
        break;
    }
    return 0;
}

std::optional<uint32_t> InputDecoder::Deadline() const
{
    const EscapeParser::Pending pending = parser_.QueryPending();
    if (pending == EscapeParser::Pending::None)
        return std::nullopt;
    return msLastByte_ + TimeoutFor(pending);
}

void InputDecoder::Tick(uint32_t msNow)
{
    const std::optional<uint32_t> deadline = Deadline();
    if (deadline && static_cast<int32_t>(msNow - *deadline) >= 0)
        Settle();
}

// What waits is settled as of the moment its last byte came.
void InputDecoder::Settle()
{
    msEvent_ = msLastByte_;
    parser_.Flush();
    fPasteAfterCr_ = false;
}

void InputDecoder::Reset()
{
    parser_.Reset();
    keys_.ReleaseAll();
    mouse_.Reset();
    cCursorReports_ = 0;
    fPasteAfterCr_ = false;
}

void InputDecoder::TakeRecords(std::vector<InputRecord> &records)
{
    records.clear();
    records.swap(records_);
}

void InputDecoder::TakeReplies(std::vector<TerminalReply> &replies)
{
    replies.clear();
    replies.swap(replies_);
}

uint16_t InputDecoder::QueryKeyState(uint16_t vk) const
{
    if (vk >= VK_BUTTON1 && vk <= VK_BUTTON3)
        return mouse_.IsButtonDown(vk, settings_) ? 0x8000 : 0;
    return keys_.QueryKeyState(vk);
}

void InputDecoder::EmitKey(const std::optional<KeyEvent> &ev)
{
    if (ev)
        keys_.Emit(*ev, msEvent_, settings_, records_);
}

// ---------------------------------------------------------------------------------
// What the parser found.

void InputDecoder::OnText(uint32_t cp, bool fAlt) { EmitKey(KeyFromText(cp, fAlt)); }

void InputDecoder::OnControl(uint8_t b, bool fAlt) { EmitKey(KeyFromControl(b, fAlt)); }

void InputDecoder::OnEscape() { EmitKey(EscapeKey()); }

void InputDecoder::OnLinuxFunctionKey(uint8_t bFinal, bool fAlt) { EmitKey(KeyFromLinuxFunction(bFinal, fAlt)); }

void InputDecoder::OnSequence(const ControlSequence &seq, bool fAlt)
{
    if (ReplyFromSequence(seq))
        return;
    if (seq.bIntro == '[' && seq.bMarker == '<' && (seq.bFinal == 'M' || seq.bFinal == 'm')) {
        MouseReport report;
        if (seq.bIntermediate == 0 && seq.cParams == 3 &&
            MouseReportFromSgr(seq.Value(0), seq.Value(1), seq.Value(2), seq.bFinal == 'm', report))
            mouse_.Report(report, msEvent_, settings_, records_);
        return;
    }
    EmitKey(KeyFromSequence(seq, fAlt, settings_));
}

void InputDecoder::OnX10Mouse(uint8_t b, uint8_t x, uint8_t y)
{
    MouseReport report;
    if (MouseReportFromX10(b, x, y, report))
        mouse_.Report(report, msEvent_, settings_, records_);
}

void InputDecoder::OnString(uint8_t bIntro, std::string_view sv)
{
    // XTVERSION: DCS > | name(version) ST; a valid status string: DCS 1 $ r text ST.
    // Other strings (colour and clipboard answers) are not used and are dropped.
    if (bIntro == 'P' && sv.starts_with(">|"))
        AddReply(ReplyKind::Version, nullptr, sv.substr(2));
    else if (bIntro == 'P' && sv.starts_with("1$r"))
        AddReply(ReplyKind::StatusString, nullptr, sv.substr(3));
}

void InputDecoder::MarkPasteStart(size_t iFirst)
{
    if (fPasteStarting_ && records_.size() > iFirst) {
        records_[iFirst].fPasteStart = true;
        fPasteStarting_ = false;
    }
}

void InputDecoder::OnPasteText(uint32_t cp)
{
    fPasteAfterCr_ = false;
    const size_t iFirst = records_.size();
    EmitKey(KeyFromPasteText(cp));
    MarkPasteStart(iFirst);
}

void InputDecoder::OnPasteAscii(std::span<const uint8_t> run)
{
    fPasteAfterCr_ = false;
    const size_t iFirst = records_.size();
    keys_.EmitPastedRun(run, msEvent_, settings_, records_);
    MarkPasteStart(iFirst);
}

void InputDecoder::OnPasteControl(uint8_t b)
{
    // A line break is one Enter whether it came as CR, LF or CR LF.
    const bool fSameBreak = b == 0x0A && fPasteAfterCr_;
    fPasteAfterCr_ = b == 0x0D;
    if (!fSameBreak) {
        const size_t iFirst = records_.size();
        EmitKey(KeyFromPasteControl(b));
        MarkPasteStart(iFirst);
    }
}

void InputDecoder::OnPasteEdge(bool fStart)
{
    fPasteAfterCr_ = false;
    fPasteStarting_ = fStart;
}

// ---------------------------------------------------------------------------------
// Terminal replies.

bool InputDecoder::ReplyFromSequence(const ControlSequence &seq)
{
    if (seq.bIntro != '[')
        return false;
    const uint8_t bMarker = seq.bMarker;
    const uint8_t bFinal = seq.bFinal;
    const uint8_t bInter = seq.bIntermediate;
    if (bMarker == '?' && bFinal == 'c' && bInter == 0) {
        // The device attributes close every batch of queries, and answers come in
        // order: a cursor report that has not come by now never will.
        cCursorReports_ = 0;
        AddReply(ReplyKind::PrimaryAttributes, &seq);
    } else if (bMarker == '>' && bFinal == 'c' && bInter == 0) {
        AddReply(ReplyKind::SecondaryAttributes, &seq);
    } else if (bMarker == '?' && bFinal == 'u' && bInter == 0) {
        AddReply(ReplyKind::KittyFlags, &seq);
    } else if (bMarker == '?' && bFinal == 'R' && bInter == 0) {
        AddReply(ReplyKind::CursorPosition, &seq);  // DECXCPR: never a key
    } else if (bMarker == '?' && bFinal == 'y' && bInter == '$') {
        AddReply(ReplyKind::ModeReport, &seq);
    } else if (bMarker == '>' && bFinal == 'm' && bInter == 0) {
        AddReply(ReplyKind::ModifyOtherKeys, &seq);
    } else if (bMarker == 0 && bFinal == 'R' && bInter == 0 && cCursorReports_ > 0 && seq.cParams == 2) {
        // CSI row ; col R is also F3 with modifiers; it is a report only when one was
        // asked for.
        --cCursorReports_;
        AddReply(ReplyKind::CursorPosition, &seq);
    } else if (bMarker == 0 && (bFinal == 'I' || bFinal == 'O') && bInter == 0 && seq.cParams == 0 &&
               settings_.fFocusReports) {
        // Focus reports (only once asked for: CSI O is also a key). While the terminal
        // is not ours, key releases go elsewhere: every key held is released now, and a
        // lone Alt pressed before (the Alt of Alt+Tab) opens no menu when it comes up.
        if (bFinal == 'O')
            keys_.ReleaseHeld(msEvent_, records_);
        AddReply(bFinal == 'I' ? ReplyKind::FocusIn : ReplyKind::FocusOut, &seq);
    } else {
        // Any other sequence with a private marker (except the SGR mouse) or an
        // intermediate byte is an answer we do not use; drop it.
        const bool fMouse = bMarker == '<' && (bFinal == 'M' || bFinal == 'm');
        return bMarker != 0 && !fMouse;
    }
    return true;
}

void InputDecoder::AddReply(ReplyKind kind, const ControlSequence *pseq, std::string_view svText)
{
    TerminalReply reply;
    reply.kind = kind;
    reply.time = msEvent_;
    if (pseq) {
        reply.cParams = static_cast<uint8_t>(std::min<size_t>(pseq->cParams, TerminalReply::kMaxParams));
        for (size_t i = 0; i < reply.cParams; ++i)
            reply.aParams[i] = pseq->Value(i);
    }
    reply.szText = svText;
    replies_.push_back(std::move(reply));
}
