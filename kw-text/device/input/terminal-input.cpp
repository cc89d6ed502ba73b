// The terminal's input device: reading and decoding the terminal, records for the
// queue (kept back while the ring is full, so a long paste loses nothing), the clock,
// the pointer, signals turned into messages, and the idle wait in poll().
#include "kw-text/device/input/terminal-input.h"

#include <linux/tiocl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "kw-text/device/display/display.h"
#include "kw-text/device/input/keys-layout.h"
#include "kw-text/device/terminal/restore.h"
#include "kw-text/device/terminal/signals.h"
#include "kw-text/device/terminal/terminal-display.h"

namespace {

// While this many records wait for room in the ring, the terminal is not read: its
// own buffer fills and the sender waits, so nothing is lost however long a paste is.
constexpr size_t kBacklogReadLimit = 1024;
constexpr size_t kReadChunk = 4096;

// After the program was asked to end, it has this long to take the request before the
// next idle wait ends it (a nested loop that used up the WM_QUIT could otherwise keep
// it alive); once taken, the documents' questions wait for their answers.
constexpr uint32_t kQuitGraceMs = 10000;

uint16_t ButtonMessage(MouseEvent event, uint8_t usButton)
{
    const uint16_t msgBase = static_cast<uint16_t>(kInpMsgButton1Down + 3 * (usButton - 1));
    switch (event) {
    case MouseEvent::Down:
        return msgBase;
    case MouseEvent::Up:
        return static_cast<uint16_t>(msgBase + 1);
    case MouseEvent::DoubleClick:
        return static_cast<uint16_t>(msgBase + 2);
    default:
        return 0;
    }
}

// A wheel notch's message parameter: the notch (-1 up or left, 1 down or right) and
// whether it is the horizontal wheel.
std::optional<MPARAM> WheelParam(MouseEvent event)
{
    switch (event) {
    case MouseEvent::WheelUp:
        return WheelMsgMp1(-1, false);
    case MouseEvent::WheelDown:
        return WheelMsgMp1(1, false);
    case MouseEvent::WheelLeft:
        return WheelMsgMp1(-1, true);
    case MouseEvent::WheelRight:
        return WheelMsgMp1(1, true);
    default:
        return std::nullopt;
    }
}

int ExitCodeForSignal(int iSignal) { return 128 + iSignal; }

QMSG MakeMessage(uint16_t msg, MPARAM mp1, MPARAM mp2, uint32_t time, POINTL ptl)
{
    QMSG qmsg;
    qmsg.msg = msg;
    qmsg.mp1 = mp1;
    qmsg.mp2 = mp2;
    qmsg.time = time;
    qmsg.ptl = ptl;
    return qmsg;
}

}  // namespace

SessionKey SessionKeyOf(const InputRecord &rec)
{
    if (rec.kind != InputKind::Key || rec.fPasted || (rec.fsKey & (KC_SHIFT | KC_CTRL | KC_ALT)) != KC_CTRL)
        return SessionKey::None;
    if (rec.bScan == KeyPositionForChar('l').bScan)
        return SessionKey::Repaint;
    return SessionKey::None;
}

void AppendInputMessages(std::span<const InputRecord> records, PointerTrack &pointer, bool fMoveMessages,
                         std::vector<QMSG> &aqmsg)
{
    for (const InputRecord &rec : records) {
        if (rec.kind == InputKind::Key) {
            const MPARAM mp1 =
                rec.CharMp1() | (rec.fPasted ? kInpKeyPasted : 0) | (rec.fPasteStart ? kInpKeyPasteStart : 0);
            aqmsg.push_back(MakeMessage(kInpMsgChar, mp1, rec.CharMp2(), rec.time, pointer.ptl));
            continue;
        }
        const bool fMoved = rec.ptl != pointer.ptl;
        pointer.MoveTo(rec.ptl, rec.time);
        pointer.fKnown = true;
        uint16_t msg = 0;
        MPARAM mp1 = 0;
        if (rec.usButton >= 1 && rec.usButton <= 3) {
            msg = ButtonMessage(rec.mouse, rec.usButton);
        } else if (const std::optional<MPARAM> mpWheel = WheelParam(rec.mouse)) {
            msg = kInpMsgWheel;
            mp1 = *mpWheel;
        } else if (rec.mouse == MouseEvent::Move && fMoveMessages && fMoved) {
            msg = kInpMsgMouseMove;
        }
        if (msg)
            aqmsg.push_back(MakeMessage(msg, mp1, 0, rec.time, rec.ptl));
    }
}

TerminalInput::TerminalInput(int (*pfnFd)(), bool fSignals) : pfnFd_(pfnFd ? pfnFd : VioTerminalFd), fSignals_(fSignals)
{
}

TerminalInput::~TerminalInput() = default;

uint32_t TerminalInput::QueryTime()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const uint64_t ullMs = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ullMs);
}

void TerminalInput::SetPointer(POINTL ptl) { pointer_.MoveTo(ptl, QueryTime()); }

void TerminalInput::Alarm(uint16_t, uint16_t) { VioBell(); }

void TerminalInput::Configure(const InputSettings &settings)
{
    settings_ = settings;
    DecoderSettings &ds = decoder_.Settings();
    ds.msDoubleClick = settings.msDoubleClick;
    ds.cxDoubleClick = settings.cxDoubleClick;
    ds.cyDoubleClick = settings.cyDoubleClick;
    // The window system exchanges the button messages itself when they are swapped.
    ds.fSwapButtons = false;
}

uint16_t TerminalInput::QueryMouseButtons() { return fd_ >= 0 && !(settings_.fsOptions & INPO_NOMOUSE) ? 3 : 0; }

void TerminalInput::Start(PFNINPUTSINK pfnSink)
{
    pfnSink_ = pfnSink;
    fd_ = pfnFd_();
    fHungUp_ = false;
    if (fd_ < 0)
        return;
    char achArg[2] = {TIOCL_GETSHIFTSTATE, 0};
    fLinuxConsole_ = ioctl(fd_, TIOCLINUX, achArg) == 0;
    // The modes stay on the terminal's restore list from the first start to the end
    // of the run (a shell takes them off and puts them back), so they are set once.
    if (fdModesSet_ != fd_) {
        fdModesSet_ = fd_;
        BeginFeatureQuery();
    }
    if (!szTakenBack_.empty()) {
        Decode(reinterpret_cast<const uint8_t *>(szTakenBack_.data()), szTakenBack_.size());
        szTakenBack_.clear();
        TakeDecoded();
    }
}

void TerminalInput::Stop()
{
    // The modes go on the restore list before anyone takes the terminal away.
    AwaitFeatures();
    pfnSink_ = nullptr;
    backlog_.clear();
}

// ---------------------------------------------------------------------------------
// Reading.

// The Linux console sends Shift+Left as Left and Ctrl+Home as Home; what it says is
// held as the bytes are read stands for what was held when they were typed.
uint16_t TerminalInput::QueryConsoleShift() const
{
    char achArg[2] = {TIOCL_GETSHIFTSTATE, 0};
    if (!fLinuxConsole_ || ioctl(fd_, TIOCLINUX, achArg) != 0)
        return 0;
    // The kernel's modifier bits: Shift 0x01, Ctrl 0x04, Alt 0x08, left and right Shift
    // 0x10 and 0x20, left and right Ctrl 0x40 and 0x80 (AltGr 0x02 has no PC meaning).
    const auto bState = static_cast<uint8_t>(achArg[0]);
    uint16_t fs = 0;
    if (bState & (0x01 | 0x10 | 0x20))
        fs |= KC_SHIFT;
    if (bState & (0x04 | 0x40 | 0x80))
        fs |= KC_CTRL;
    if (bState & 0x08)
        fs |= KC_ALT;
    return fs;
}

void TerminalInput::Decode(const uint8_t *pb, size_t cb)
{
    decoder_.Settings().fsHeldShift = QueryConsoleShift();
    decoder_.Feed(std::span<const uint8_t>(pb, cb), QueryTime());
}

// Reads what the terminal has; with fWait, waits up to msWait for the first bytes.
// Reading stops while the backlog is full, except with fWait: the start-up questions
// wait for their answers, which may come behind keys typed meanwhile.
void TerminalInput::ReadTerminal(bool fWait, uint32_t msWait, short fsReady)
{
    if (fd_ < 0 || fHungUp_)
        return;
    int msPoll = fWait ? static_cast<int>(std::min<uint32_t>(msWait, INT_MAX)) : 0;
    while (fWait || backlog_.size() < kBacklogReadLimit) {
        pollfd pfd{fd_, POLLIN, fsReady};
        // What the caller's poll already said is not asked again.
        const int iReady = fsReady ? 1 : poll(&pfd, 1, msPoll);
        fsReady = 0;
        if (iReady < 0 && errno == EINTR)
            continue;
        if (iReady <= 0)
            return;
        if (!(pfd.revents & POLLIN)) {
            if (pfd.revents & (POLLHUP | POLLERR | POLLNVAL))
                fHungUp_ = true;
            return;
        }
        uint8_t ab[kReadChunk];
        const ssize_t cb = read(fd_, ab, sizeof ab);
        if (cb < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (cb <= 0) {
            // The terminal went away (end of file, or an error such as EIO after a
            // hang-up): the program is asked to end as for SIGHUP.
            fHungUp_ = true;
            if (!fQuitAsked_)
                AskToQuit(SIGHUP);
            return;
        }
        Decode(ab, size_t(cb));
        // What a chunk gave joins the backlog at once, so the reading stops as soon as
        // enough waits for the ring: a long paste stays in the terminal's own buffer
        // rather than in ours.
        TakeDecodedRecords();
        msPoll = 0;
    }
}

void TerminalInput::TakeDecodedRecords()
{
    decoder_.TakeRecords(records_);
    TakeSessionKeys();
    aqmsgDecoded_.clear();
    AppendInputMessages(records_, pointer_, false, aqmsgDecoded_);
    backlog_.insert(backlog_.end(), aqmsgDecoded_.begin(), aqmsgDecoded_.end());
}

void TerminalInput::TakeDecoded()
{
    TakeDecodedRecords();
    // Answers that come after the start-up query gave up are not input: dropped.
    if (fAsking_)
        TakeFeatureReplies();
    else
        decoder_.TakeReplies(replies_);
}

// Ctrl+L acts here and never reaches the program; its release goes with it. Keys before
// it are still on their way to the queue, which is fine: the screen is drawn as it is.
void TerminalInput::TakeSessionKeys()
{
    SessionKey key = SessionKey::None;
    std::erase_if(records_, [&key](const InputRecord &rec) {
        const SessionKey keyThis = SessionKeyOf(rec);
        if (keyThis != SessionKey::None && !(rec.fsKey & KC_KEYUP))
            key = keyThis;
        return keyThis != SessionKey::None;
    });
    if (key == SessionKey::Repaint)
        RepaintWhole();
}

// Draws the screen memory whole, from a cleared screen; a size that changed meanwhile
// reaches the window system as a screen change.
void TerminalInput::RepaintWhole()
{
    TheTerminalDisplay().TakeBack();
    VioDevice().Invalidate();
    VioShowBuffer();
    Queue(kInpMsgScreenChanged, QueryTime());
}

// The terminal is put back exactly as at the end of the run before the program stops,
// and set up again when it continues.
bool TerminalInput::StopProgram()
{
    if (fd_ < 0 || TermSuspended() || !SigStopAllowed())
        return false;
    TheTerminalDisplay().Suspend();
    SigStopProgram();
    fIgnoreCont_ = true;
    Reawaken(true);
    return true;
}

// After a stop: every mode on the terminal's restore list again, then the whole screen
// at the terminal's size now. A continue without our own stop (someone sent SIGSTOP)
// finds the terminal in whatever state the shell left it, so it is set up all the same;
// while a shell runs on it, the shell's return does that.
void TerminalInput::Reawaken(bool fWasStopped)
{
    if (fWasStopped)
        TheTerminalDisplay().Resume();
    else if (!TermSuspended())
        TermReapply();
    else
        return;
    RepaintWhole();
}

// The queue addresses what it takes to HWND_INPUT itself.
void TerminalInput::Queue(uint16_t msg, uint32_t time, MPARAM mp1)
{
    QMSG qmsg;
    qmsg.msg = msg;
    qmsg.mp1 = mp1;
    qmsg.time = time;
    qmsg.ptl = pointer_.ptl;
    backlog_.push_back(qmsg);
}

void TerminalInput::Deliver()
{
    while (pfnSink_ && !backlog_.empty() && pfnSink_(backlog_.front()))
        backlog_.pop_front();
}

// SIGWINCH becomes a screen-size change, SIGTSTP a stop and SIGCONT a repaint; SIGINT
// and SIGTERM ask the program to end (WM_QUIT), and a second one, or SIGHUP (the
// terminal is gone), ends it at once (the terminal is restored at exit).
void TerminalInput::ReadSignals()
{
    if (!fSignals_)
        return;
    while (const int iSignal = SigReadSignal()) {
        switch (iSignal) {
        case SIGWINCH:
            Queue(kInpMsgScreenChanged, QueryTime());
            break;
        case SIGTSTP:
            StopProgram();
            break;
        case SIGCONT:
            if (fIgnoreCont_)
                fIgnoreCont_ = false;
            else
                Reawaken(false);
            break;
        case SIGHUP:
            EndNow(iSignal);
        default:
            if (SigEndsAsHangUp(iSignal))
                EndNow(iSignal);
            if (fQuitAsked_)
                EndNow(iSignal);
            AskToQuit(iSignal);
            break;
        }
    }
}

void TerminalInput::CancelQuit()
{
    fQuitAsked_ = false;
    fQuitPending_ = false;
    iQuitSignal_ = 0;
    SigForgetEndRequests();
}

void TerminalInput::AskToQuit(int iSignal)
{
    fQuitAsked_ = true;
    fQuitPending_ = true;
    msQuitAsked_ = QueryTime();
    iQuitSignal_ = iSignal;
    Queue(kInpMsgQuit, msQuitAsked_, MPARAM(iSignal));
}

void TerminalInput::EndNow(int iSignal)
{
    if (pfnEnding_) {
        const PFNENDINGHOOK pfn = pfnEnding_;
        pfnEnding_ = nullptr;  // a signal during the hook ends the program without it
        pfn(iSignal);
    }
    std::exit(ExitCodeForSignal(iSignal));
}

// One poll for the terminal and the signal pipe; each is read only when it has
// something, so a long paste delivered a record at a time costs no failed reads.
void TerminalInput::Poll()
{
    ++cPollCalls_;
    if (!pfnSink_)
        return;
    pollfd apfd[2];
    nfds_t cfd = 0;
    const bool fTerminal = fd_ >= 0 && !fHungUp_ && backlog_.size() < kBacklogReadLimit;
    if (fTerminal)
        apfd[cfd++] = pollfd{fd_, POLLIN, 0};
    const nfds_t iSignals = cfd;
    if (fSignals_ && SigPipeFd() >= 0)
        apfd[cfd++] = pollfd{SigPipeFd(), POLLIN, 0};
    const int iReady = cfd ? poll(apfd, cfd, 0) : 0;
    if (iReady > 0 && fTerminal && apfd[0].revents)
        ReadTerminal(false, 0, apfd[0].revents);
    decoder_.Tick(QueryTime());
    TakeDecoded();
    if (iReady > 0 && iSignals < cfd && apfd[iSignals].revents)
        ReadSignals();
    Deliver();
}

void TerminalInput::Idle(uint32_t msTimeout)
{
    if (!backlog_.empty()) {
        const size_t cBefore = backlog_.size();
        Deliver();
        if (backlog_.size() != cBefore)
            return;  // the ring took more: there is work without waiting
    }
    const uint32_t msNow = QueryTime();
    uint32_t msWait = msTimeout;
    if (const std::optional<uint32_t> deadline = decoder_.Deadline()) {
        const int32_t lLeft = static_cast<int32_t>(*deadline - msNow);
        msWait = std::min<uint32_t>(msWait, lLeft > 0 ? uint32_t(lLeft) : 0);
    }
    if (fQuitPending_) {
        const int32_t lLeft = static_cast<int32_t>(msQuitAsked_ + kQuitGraceMs - msNow);
        if (lLeft <= 0)
            EndNow(iQuitSignal_);
        msWait = std::min<uint32_t>(msWait, uint32_t(lLeft));
    }
    // A terminal that does not answer the start-up query is given up on in time.
    if (fAsking_) {
        const uint32_t msSpent = msNow - msAskedAt_;
        msWait = std::min<uint32_t>(msWait, msSpent < msQueryTimeout_ ? msQueryTimeout_ - msSpent : 0);
    }

    pollfd apfd[2];
    nfds_t cfd = 0;
    if (fd_ >= 0 && !fHungUp_ && pfnSink_ && backlog_.size() < kBacklogReadLimit)
        apfd[cfd++] = pollfd{fd_, POLLIN, 0};
    if (fSignals_ && SigPipeFd() >= 0)
        apfd[cfd++] = pollfd{SigPipeFd(), POLLIN, 0};
    int msPoll = msWait == UINT32_MAX ? -1 : static_cast<int>(std::min<uint32_t>(msWait, INT_MAX));
    // With nothing to watch only a timer can end the wait; come back now and then.
    if (cfd == 0 && (msPoll < 0 || msPoll > 1000))
        msPoll = 1000;
    if (poll(apfd, cfd, msPoll) == 0)
        ++cIdleTimeouts_;
    ++cIdleWakeUps_;
}

namespace {

void MoveKeys(std::deque<QMSG> &backlog, std::vector<QMSG> &aqmsg)
{
    std::erase_if(backlog, [&aqmsg](const QMSG &qmsg) {
        if (qmsg.msg != kInpMsgChar)
            return false;
        aqmsg.push_back(qmsg);
        return true;
    });
}

}  // namespace

// What the terminal has sent so far is read too, and a sequence it has begun is waited
// for as long as the decoder would wait: those bytes were typed after the program
// decided to let the terminal go.
void TerminalInput::TakeWaitingKeys(std::vector<QMSG> &aqmsg)
{
    AwaitFeatures();
    ReadTerminal(false, 0);
    while (const std::optional<uint32_t> deadline = decoder_.Deadline()) {
        const int32_t lLeft = static_cast<int32_t>(*deadline - QueryTime());
        if (lLeft <= 0 || fd_ < 0 || fHungUp_)
            break;
        ReadTerminal(true, uint32_t(lLeft));
    }
    decoder_.Tick(QueryTime() + (1u << 30));
    TakeDecoded();
    MoveKeys(backlog_, aqmsg);
}

void TerminalInput::TakeHandOverKeys(std::string_view svInput, std::vector<QMSG> &aqmsg)
{
    std::deque<QMSG> backlog;
    backlog.swap(backlog_);
    if (!svInput.empty())
        Decode(reinterpret_cast<const uint8_t *>(svInput.data()), svInput.size());
    decoder_.Tick(QueryTime() + (1u << 30));
    // Ctrl+L among them is the shell's to act on: no session keys here.
    decoder_.TakeRecords(records_);
    aqmsgDecoded_.clear();
    AppendInputMessages(records_, pointer_, false, aqmsgDecoded_);
    backlog_.insert(backlog_.end(), aqmsgDecoded_.begin(), aqmsgDecoded_.end());
    decoder_.TakeReplies(replies_);
    replies_.clear();
    MoveKeys(backlog_, aqmsg);
    backlog_.swap(backlog);
    decoder_.Reset();
}

TerminalInput &TheTerminalInput()
{
    static TerminalInput term;
    return term;
}
