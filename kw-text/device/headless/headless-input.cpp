// The headless input device: a manual clock, the pointer, and the terminal decoder fed
// with scripted bytes, delivering through the queue's sink or handing records to a
// journal.
#include "kw-text/device/headless/headless-input.h"

#include <cstdio>
#include <cstdlib>

HeadlessInput::HeadlessInput(uint32_t msStart) : msNow_(msStart) {}

void HeadlessInput::Alarm(uint16_t, uint16_t) { ++cAlarms_; }

void HeadlessInput::Configure(const InputSettings &settings)
{
    DecoderSettings &ds = decoder_.Settings();
    ds.msDoubleClick = settings.msDoubleClick;
    ds.cxDoubleClick = settings.cxDoubleClick;
    ds.cyDoubleClick = settings.cyDoubleClick;
    ds.fSwapButtons = false;  // the window system swaps the messages itself
}

// Decodes what the decoder has, settling a lone ESC or a cut sequence first, as a
// terminal that then stays quiet would make it.
void HeadlessInput::Settle(std::vector<QMSG> &aqmsg, PointerTrack &pointer, bool fMoveMessages)
{
    if (const std::optional<uint32_t> deadline = decoder_.Deadline())
        decoder_.Tick(*deadline);
    decoder_.TakeRecords(records_);
    AppendInputMessages(records_, pointer, fMoveMessages, aqmsg);
    std::vector<TerminalReply> replies;
    decoder_.TakeReplies(replies);
}

void HeadlessInput::Type(std::string_view szBytes)
{
    decoder_.Feed(szBytes, msNow_);
    Settle(aqmsgTyped_, pointer_, false);
}

void HeadlessInput::Type(const InputScript &script)
{
    for (const ScriptStep &step : script.Steps()) {
        if (step.kind == ScriptStep::Kind::Wait)
            msNow_ += step.ms;
        else
            Type(step.szBytes);
    }
}

void HeadlessInput::DecodeStep(const ScriptStep &step, uint32_t msAt, std::vector<QMSG> &aqmsg)
{
    if (step.kind != ScriptStep::Kind::Bytes)
        return;
    decoder_.Feed(step.szBytes, msAt);
    Settle(aqmsg, pointerJournal_, true);
}

void HeadlessInput::NoteReplayed(const QMSG &qmsg)
{
    fReplaying_ = true;
    if (qmsg.msg < kInpMsgButton1Down || qmsg.msg >= kInpMsgButton1Down + 9)
        return;
    const int iOffset = qmsg.msg - kInpMsgButton1Down;
    const int iEvent = iOffset % 3;  // down, up, double click
    afButtonReplayed_[size_t(iOffset / 3)] = iEvent != 1;
}

uint16_t HeadlessInput::QueryKeyState(uint16_t vk)
{
    if (fReplaying_ && vk >= VK_BUTTON1 && vk <= VK_BUTTON3)
        return afButtonReplayed_[vk - VK_BUTTON1] ? 0x8000 : 0;
    return decoder_.QueryKeyState(vk);
}

void HeadlessInput::Poll()
{
    size_t cDelivered = 0;
    while (pfnSink_ && cDelivered < aqmsgTyped_.size() && pfnSink_(aqmsgTyped_[cDelivered]))
        ++cDelivered;
    aqmsgTyped_.erase(aqmsgTyped_.begin(), aqmsgTyped_.begin() + static_cast<std::ptrdiff_t>(cDelivered));
}

void HeadlessInput::Idle(uint32_t msTimeout)
{
    aulIdle_.push_back(msTimeout);
    msNow_ += msTimeout == UINT32_MAX ? 1000 : msTimeout;
    if (msIdleLimit_ != 0 && static_cast<int32_t>(msNow_ - msIdleLimit_) > 0) {
        std::fprintf(stderr,
                     "HeadlessInput: the program still waits for input at %u ms, after the idle limit "
                     "(%u ms); the script never sends what it waits for\n",
                     msNow_, msIdleLimit_);
        std::abort();
    }
}
