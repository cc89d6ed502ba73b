// The application message queue: the ring of posted and device records, sending and
// posting, and the retrieval calls of the message loop (routing raw input,
// synthesising mouse moves and timer ticks, replaying a journal).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "kw-text/core/input/input.h"
#include "kw-text/core/input/route.h"
#include "kw-text/core/painting/paint-refresh.h"
#include "kw-text/core/queue/msgq-internal.h"
#include "kw-text/core/windows/wnd.h"
#include "kw-text/device/input/input-device.h"
#include "kw-text/support/aux-util.h"

namespace {

// The ring keeps one slot free, so read == write always means empty and a queue made
// for N records holds N - 1. Records are only ever copied in and out: nothing on the
// post, send or retrieval paths allocates.
struct Ring {
    QMSG *pqmsg = nullptr;
    std::unique_ptr<QMSG[]> pqmsgOwned;  // set when the queue allocated the buffer
    uint16_t cmsg = 0;
    uint16_t iRead = 0;
    uint16_t iWrite = 0;
    uint8_t bDropRelease = 0;        // the key whose next release is already waiting
    bool fNewestDownPasted = false;  // the newest key-down from the device was pasted

    uint16_t Next(uint16_t i) const { return static_cast<uint16_t>(i + 1 == cmsg ? 0 : i + 1); }
    uint16_t Prev(uint16_t i) const { return static_cast<uint16_t>(i == 0 ? cmsg - 1 : i - 1); }
};

// Everything else the queue remembers between calls.
struct QueueState {
    bool fExists = false;
    uint16_t usHostCode = 0;
    HWND hwndSysModal = nullptr;
    uint32_t ulLastMsgTime = 0;
    POINTL ptlLastMsg;
    POINTL ptlLastReported;  // position of the last WM_MOUSEMOVE handed out
    bool fPointerMovePending = false;
    QMSG qmsgPlayback;  // the journal's next record, waiting for its time
    uint32_t ulPlaybackDue = 0;
    bool fPlaybackPending = false;
    unsigned cRetrievalsSincePoll = 0;  // retrievals served from the ring without a look at the device
    unsigned cPostedAhead = 0;          // posted messages taken in a row while input waited
};

Ring ring;
QueueState qs;
// How many retrievals the ring may serve before the device is looked at all the same.
constexpr unsigned kRetrievalsPerPoll = 64;
// How many posted messages may go ahead of waiting input in a row.
constexpr unsigned kPostedAheadLimit = 64;

bool InputWaits();

constexpr const char *kModule = "win-msgq";

// ---------------------------------------------------------------------------------
// Filters.

// Both 0 pass everything; an inverted range (first > last) passes everything but
// last..first.
constexpr bool PassesRange(uint16_t msg, uint16_t msgFirst, uint16_t msgLast)
{
    if (msgFirst == 0 && msgLast == 0)
        return true;
    if (msgFirst <= msgLast)
        return msgFirst <= msg && msg <= msgLast;
    return msg < msgLast || msg > msgFirst;
}

bool PassesHwnd(HWND hwnd, HWND hwndFilter) { return !hwndFilter || hwndFilter == hwnd; }

// ---------------------------------------------------------------------------------
// The ring.

bool Append(const QMSG &qmsg)
{
    if (!ring.pqmsg || ring.Next(ring.iWrite) == ring.iRead) {
        InpDevice().Click();
        return false;
    }
    ring.pqmsg[ring.iWrite] = qmsg;
    ring.iWrite = ring.Next(ring.iWrite);
    return true;
}

// Posted messages come before raw input: a command that a key posted (a button's
// WM_COMMAND) is dispatched before the keys typed behind that key are routed, so a
// window the command opens (a message box) gets them, not the window behind it. After
// kPostedAheadLimit posted messages in a row taken ahead of waiting input, the input
// goes first once, so a window that posts to itself for ever cannot shut it out.
std::optional<uint16_t> FindInRing(HWND hwndFilter, uint16_t msgFirst, uint16_t msgLast)
{
    if (!ring.pqmsg)
        return std::nullopt;
    const bool fInputFirst = qs.cPostedAhead >= kPostedAheadLimit;
    for (const bool fInput : {fInputFirst, !fInputFirst}) {
        for (uint16_t i = ring.iRead; i != ring.iWrite; i = ring.Next(i)) {
            const QMSG &qmsg = ring.pqmsg[i];
            if ((qmsg.hwnd == HWND_INPUT) == fInput && PassesHwnd(qmsg.hwnd, hwndFilter) &&
                PassesRange(qmsg.msg, msgFirst, msgLast))
                return i;
        }
    }
    return std::nullopt;
}

bool InputWaits()
{
    for (uint16_t i = ring.iRead; ring.pqmsg && i != ring.iWrite; i = ring.Next(i))
        if (ring.pqmsg[i].hwnd == HWND_INPUT)
            return true;
    return false;
}

// Puts the record in the ring before the first waiting input record, the others
// keeping their order.
bool InsertAheadOfInput(const QMSG &qmsg)
{
    uint16_t iAt = ring.iRead;
    while (ring.pqmsg && iAt != ring.iWrite && ring.pqmsg[iAt].hwnd != HWND_INPUT)
        iAt = ring.Next(iAt);
    if (!ring.pqmsg || iAt == ring.iWrite)
        return Append(qmsg);
    if (ring.Next(ring.iWrite) == ring.iRead) {
        InpDevice().Click();
        return false;
    }
    for (uint16_t j = ring.iWrite; j != iAt; j = ring.Prev(j))
        ring.pqmsg[j] = ring.pqmsg[ring.Prev(j)];
    ring.pqmsg[iAt] = qmsg;
    ring.iWrite = ring.Next(ring.iWrite);
    return true;
}

// Removes the record at i; the records behind it move one slot forward, so the order
// of the others stays as it was.
void RemoveFromRing(uint16_t i)
{
    if (i == ring.iRead) {
        ring.iRead = ring.Next(ring.iRead);
        return;
    }
    for (uint16_t j = i; ring.Next(j) != ring.iWrite; j = ring.Next(j))
        ring.pqmsg[j] = ring.pqmsg[ring.Next(j)];
    ring.iWrite = ring.Prev(ring.iWrite);
}

// Whether two key-downs are the same key typed again: scan code, character and
// virtual key alike, and the same flags apart from the toggle and the repeat mark.
bool SameKeyDown(const QMSG &qmsgOld, const QMSG &qmsgNew)
{
    const uint16_t fsDiffer = KeyFlagsFromMp(qmsgOld.mp1) ^ KeyFlagsFromMp(qmsgNew.mp1);
    return qmsgOld.msg == WM_CHAR && qmsgOld.hwnd == HWND_INPUT && !(KeyFlagsFromMp(qmsgOld.mp1) & KC_KEYUP) &&
           ScanFromMp(qmsgOld.mp1) == ScanFromMp(qmsgNew.mp1) && qmsgOld.mp2 == qmsgNew.mp2 &&
           !(fsDiffer & ~(KC_TOGGLE | KC_PREVDOWN));
}

// Keys whose repeats every window that takes them honours as "do it again": the
// arrows, the page keys, Backspace and Delete, and plain characters (Space aside, which
// presses buttons). Escape, Enter, Tab and the rest act once per record, so two quick
// presses of them stay two records; so do the arrows and page keys with Alt, which
// accelerator tables make commands (a step to the next record, say).
bool RepeatsCount(const QMSG &qmsg)
{
    const uint16_t fs = KeyFlagsFromMp(qmsg.mp1);
    if ((fs & KC_VIRTUALKEY) && (fs & KC_ALT))
        return false;
    if (fs & KC_VIRTUALKEY) {
        switch (VirtualKeyFromMp(qmsg.mp2)) {
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_PAGEUP:
        case VK_PAGEDOWN:
        case VK_BACKSPACE:
        case VK_DELETE:
            return true;
        default:
            return false;
        }
    }
    return (fs & KC_CHAR) && !(fs & (KC_CTRL | KC_ALT)) && CharFromMp(qmsg.mp2) != ' ';
}

// The new key-down counts into the old one: one more in its repeat count, the newest
// flags and time. A record whose count is full takes no more (CanCountInto): the next
// press starts a record of its own, so no press is ever lost.
bool CanCountInto(const QMSG &qmsgOld) { return RepeatFromMp(qmsgOld.mp1) < 0xFF; }

void CountInto(QMSG &qmsgOld, const QMSG &qmsgNew)
{
    const auto cNew = static_cast<uint8_t>(RepeatFromMp(qmsgOld.mp1) + 1);
    const uint8_t bScan = ScanFromMp(qmsgNew.mp1);
    qmsgOld = qmsgNew;
    qmsgOld.mp1 = CharMsgMp1(KeyFlagsFromMp(qmsgNew.mp1), cNew, bScan);
}

// A key-down that repeats a key still waiting counts up that record's repeat count
// instead of taking a slot, so a key held while the program is busy becomes one
// record:
// - a repeat the terminal reports as such joins the newest WM_CHAR when that is the
//   same key down (after a WM_CHAR posted to a window it takes a slot of its own);
// - a terminal without releases sends each repeat as a press and a release: a press
//   whose previous press and release are the newest records joins that press, and
//   its own release, when it comes, is dropped (the one waiting stands for it); only
//   keys whose repeats count (RepeatsCount) are joined so.
// Pasted keys never count into another, nor does anything count into them.
bool CoalesceKeyDown(const QMSG &qmsg, bool fPasted)
{
    const uint16_t fsKey = KeyFlagsFromMp(qmsg.mp1);
    const uint8_t bScan = ScanFromMp(qmsg.mp1);
    if (qmsg.msg != WM_CHAR || bScan == 0 || !ring.pqmsg)
        return false;
    if (fsKey & KC_KEYUP) {
        if (ring.bDropRelease != bScan)
            return false;
        ring.bDropRelease = 0;
        return true;
    }
    const bool fNewestPasted = ring.fNewestDownPasted;
    ring.fNewestDownPasted = fPasted;
    if (fPasted || fNewestPasted || ring.iWrite == ring.iRead)
        return false;
    const uint16_t iNewest = ring.Prev(ring.iWrite);
    QMSG &qmsgNewest = ring.pqmsg[iNewest];
    if (qmsgNewest.msg == WM_CHAR && qmsgNewest.hwnd == HWND_INPUT && (KeyFlagsFromMp(qmsgNewest.mp1) & KC_KEYUP)) {
        if (iNewest == ring.iRead || ScanFromMp(qmsgNewest.mp1) != bScan || !RepeatsCount(qmsg))
            return false;
        QMSG &qmsgDown = ring.pqmsg[ring.Prev(iNewest)];
        if (!SameKeyDown(qmsgDown, qmsg) || !CanCountInto(qmsgDown))
            return false;
        CountInto(qmsgDown, qmsg);
        ring.bDropRelease = bScan;
        return true;
    }
    for (uint16_t i = ring.iWrite; i != ring.iRead;) {
        i = ring.Prev(i);
        QMSG &qmsgOld = ring.pqmsg[i];
        if (qmsgOld.msg != WM_CHAR)
            continue;
        if (!SameKeyDown(qmsgOld, qmsg) || ((KeyFlagsFromMp(qmsgOld.mp1) ^ fsKey) & KC_PREVDOWN) ||
            !CanCountInto(qmsgOld))
            return false;
        CountInto(qmsgOld, qmsg);
        return true;
    }
    return false;
}

// The device's way into the ring; what it delivers has not been routed yet. FALSE
// only when the ring is full: a record that input routing refuses (input disabled)
// is used up.
bool InputSink(const QMSG &qmsgInput)
{
    QMSG qmsg = qmsgInput;
    qmsg.hwnd = HWND_INPUT;
    if (!InpAcceptDeviceRecord(&qmsg))
        return true;
    const bool fPasted = qmsg.msg == WM_CHAR && KeyIsPasted(qmsg.mp1);
    if (CoalesceKeyDown(qmsg, fPasted))
        return true;
    return Append(qmsg);
}

// ---------------------------------------------------------------------------------
// Sending.

// The special handles are not addresses, and a handle outside the window pool may not
// point at readable memory: both are refused without being read.
bool IsSpecialHandle(HWND hwnd) { return hwnd == HWND_INPUT || hwnd == HWND_TOP || hwnd == HWND_BOTTOM; }

[[noreturn]] void AbortInvalidHandle(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2, uint16_t usLine)
{
    // Only a record of the window pool is read: any other address may not be readable.
    const bool fRecord = !IsSpecialHandle(hwnd) && WndIsPoolRecord(hwnd);
    const bool fBadSignature = !fRecord || hwnd->usSignature != kWndSignatureLive;
    const bool fNullProc = fRecord && !hwnd->pfnwp;
    // The handle is shown as its low 36 bits, nine hex digits.
    const auto ulHandle = static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(hwnd) & 0xFFFFFFFFFull);
    char szTrace[256];
    std::snprintf(szTrace, sizeof szTrace,
                  "%s=[%09lx]\r\n%s%smsg=0x%04x\r\n"
                  "mp1=0x%08lx SHORT1FROMMP(mp1)=0x%04x SHORT2FROMMP(mp1)=0x%04x\r\n"
                  "mp2=0x%08lx SHORT1FROMMP(mp2)=0x%04x SHORT2FROMMP(mp2)=0x%04x\r\n",
                  "WinSendMsg: Invalid hwnd", ulHandle, fBadSignature ? "Invalid signature\r\n" : "",
                  fNullProc ? " null pfnwp\r\n" : "", msg, static_cast<unsigned long>(mp1), SHORT1FROMMP(mp1),
                  SHORT2FROMMP(mp1), static_cast<unsigned long>(mp2), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
    WinFatalError(kModule, usLine, szTrace);
}

// ---------------------------------------------------------------------------------
// Retrieval.

void RememberRetrieved(const QMSG &qmsg)
{
    qs.ulLastMsgTime = qmsg.time;
    qs.ptlLastMsg = qmsg.ptl;
}

// The journal's playback: the hook fills the next record and says how long to wait
// for it. The record is handed out once its time has come, and the hook is told to
// move on only when the record is removed, so a look without removal neither loses
// nor repeats it. The record passes the same filters as raw input in the ring.
bool TakePlayback(QMSG *pqmsg, HWND hwndFilter, uint16_t msgFirst, uint16_t msgLast, uint16_t fs, uint32_t ulNow)
{
    if (!qs.fPlaybackPending) {
        qs.qmsgPlayback = QMSG{};
        qs.ulPlaybackDue = ulNow + MsgqCallPlaybackHook(FALSE, &qs.qmsgPlayback);
        if (qs.qmsgPlayback.msg != 0)
            qs.fPlaybackPending = true;
        else if (fs == PM_REMOVE)
            MsgqCallPlaybackHook(TRUE, nullptr);
        return false;
    }
    if (!MsgqTimeReached(ulNow, qs.ulPlaybackDue) || !PassesHwnd(HWND_INPUT, hwndFilter) ||
        !PassesRange(qs.qmsgPlayback.msg, msgFirst, msgLast))
        return false;
    *pqmsg = qs.qmsgPlayback;
    pqmsg->hwnd = HWND_INPUT;
    pqmsg->time = ulNow;  // a recording's own clock means nothing now
    InpDevice().SetPointer(MsgqClampToDesktop(qs.qmsgPlayback.ptl));
    if (fs == PM_REMOVE) {
        qs.fPlaybackPending = false;
        MsgqCallPlaybackHook(TRUE, nullptr);
    }
    return true;
}

// Routes a WM_MOUSEMOVE and hands it out. Empty when it is not for hwndFilter; else
// the routing's verdict.
std::optional<BOOL> ReportMouseMove(QMSG *pqmsg, HWND hwndFilter, uint16_t fs, QMSG qmsgMove)
{
    const BOOL fRouted = RouteMouseInput(&qmsgMove, fs);
    // A discarded move is still used up when any window would have taken it.
    if (hwndFilter && !(fRouted && qmsgMove.hwnd == hwndFilter))
        return std::nullopt;
    *pqmsg = qmsgMove;
    if (fs == PM_REMOVE) {
        qs.ptlLastReported = qmsgMove.ptl;
        qs.fPointerMovePending = false;
    }
    RememberRetrieved(qmsgMove);
    return fRouted;
}

// Mouse movement is never queued: when the pointer is not where the last WM_MOUSEMOVE
// said (or a move was asked for), one WM_MOUSEMOVE reports wherever it is now.
// Empty when no move is due or it is not for hwndFilter; else the routing's verdict.
std::optional<BOOL> SynthesiseMouseMove(QMSG *pqmsg, HWND hwndFilter, uint16_t fs, uint32_t ulNow)
{
    InputDevice &dev = InpDevice();
    const POINTL ptlDevice = dev.QueryPointer();
    const bool fMoved = ptlDevice != qs.ptlLastReported;
    if (!fMoved && !qs.fPointerMovePending)
        return std::nullopt;
    QMSG qmsgMove;
    qmsgMove.hwnd = HWND_INPUT;
    qmsgMove.msg = WM_MOUSEMOVE;
    qmsgMove.time = fMoved ? dev.QueryPointerMoveTime() : ulNow;
    qmsgMove.ptl = fMoved ? ptlDevice : qs.ptlLastReported;
    return ReportMouseMove(pqmsg, hwndFilter, fs, qmsgMove);
}

// A button record from the device happened where it says; when the last WM_MOUSEMOVE
// reported the pointer elsewhere, a move there comes first. The device reads many
// records at a time and keeps only the newest position, so a press, a drag and a
// release read together would otherwise reach the window with no move between them,
// and whoever holds the capture would never see where the button went up.
std::optional<BOOL> MoveBeforeButton(const QMSG &qmsgButton, QMSG *pqmsg, HWND hwndFilter, uint16_t msgFirst,
                                     uint16_t msgLast, uint16_t fs)
{
    if (qmsgButton.hwnd != HWND_INPUT || qmsgButton.msg <= WM_MOUSEMOVE || qmsgButton.msg > WM_MOUSELAST ||
        !PassesRange(WM_MOUSEMOVE, msgFirst, msgLast) || qmsgButton.ptl == qs.ptlLastReported)
        return std::nullopt;
    QMSG qmsgMove;
    qmsgMove.hwnd = HWND_INPUT;
    qmsgMove.msg = WM_MOUSEMOVE;
    qmsgMove.time = qmsgButton.time;
    qmsgMove.ptl = qmsgButton.ptl;
    return ReportMouseMove(pqmsg, hwndFilter, fs, qmsgMove);
}

// How long the message loop may sleep: not at all while something for this retrieval
// is waiting, else until the next timer or journal record is due.
uint32_t TimeToWait(HWND hwndFilter, uint16_t msgFirst, uint16_t msgLast)
{
    InputDevice &dev = InpDevice();
    if (FindInRing(hwndFilter, msgFirst, msgLast))
        return 0;
    if (!hwndFilter && PassesRange(WM_MOUSEMOVE, msgFirst, msgLast) &&
        (qs.fPointerMovePending || dev.QueryPointer() != qs.ptlLastReported))
        return 0;
    const uint32_t ulNow = dev.QueryTime();
    uint32_t ulWait = PassesRange(WM_TIMER, msgFirst, msgLast) ? MsgqTimeToNextTimer(ulNow) : UINT32_MAX;
    if (MsgqHookInstalled(HK_JOURNALPLAYBACK)) {
        if (!qs.fPlaybackPending || MsgqTimeReached(ulNow, qs.ulPlaybackDue))
            return 0;
        ulWait = std::min(ulWait, qs.ulPlaybackDue - ulNow);
    }
    return ulWait;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Creation and destruction.

BOOL WinCreateMsgQueue(QMSG *pqmsgBuffer, uint16_t cmsg)
{
    if (ring.pqmsg)
        return FALSE;
    if (cmsg == 0)
        cmsg = 16;
    if (!pqmsgBuffer) {
        try {
            ring.pqmsgOwned = std::make_unique<QMSG[]>(cmsg);  // value-initialised: zero-filled
        } catch (const std::bad_alloc &) {
            return FALSE;
        }
        pqmsgBuffer = ring.pqmsgOwned.get();
    }
    ring.pqmsg = pqmsgBuffer;
    ring.cmsg = cmsg;
    ring.iRead = ring.iWrite = 0;
    ring.bDropRelease = 0;
    ring.fNewestDownPasted = false;

    InputDevice &dev = InpDevice();
    InpStart(InputSink);
    qs.usHostCode = dev.QueryHostEnvironment();
    // Input that arrived while the queue was being set up (keys typed while the terminal
    // was asked about itself) is kept and routed when it is retrieved, once there are
    // windows to take it; the pointer is taken to be where it was last reported, and
    // timers skip the ticks they missed while there was no queue.
    dev.Poll();
    qs.ptlLastReported = dev.QueryPointer();
    qs.fPointerMovePending = false;
    MsgqCatchUpTimers(dev.QueryTime());
    qs.fExists = true;
    return TRUE;
}

BOOL WinDestroyMsgQueue()
{
    if (!ring.pqmsg)
        return FALSE;
    InpStop();
    ring = Ring{};
    qs.fExists = false;
    return TRUE;
}

BOOL MsgqExists() { return qs.fExists ? TRUE : FALSE; }

void MsgqRemoveWindowMessages(HWND hwnd)
{
    if (!ring.pqmsg || !hwnd)
        return;
    uint16_t iKeep = ring.iRead;
    for (uint16_t i = ring.iRead; i != ring.iWrite; i = ring.Next(i)) {
        if (ring.pqmsg[i].hwnd == hwnd)
            continue;
        ring.pqmsg[iKeep] = ring.pqmsg[i];
        iKeep = ring.Next(iKeep);
    }
    ring.iWrite = iKeep;
}

std::vector<QMSG> WinTakeQueuedKeys()
{
    std::vector<QMSG> aqmsg;
    if (!ring.pqmsg)
        return aqmsg;
    uint16_t iKeep = ring.iRead;
    for (uint16_t i = ring.iRead; i != ring.iWrite; i = ring.Next(i)) {
        const QMSG &qmsg = ring.pqmsg[i];
        if (qmsg.hwnd == HWND_INPUT && qmsg.msg == WM_CHAR) {
            aqmsg.push_back(qmsg);
            continue;
        }
        ring.pqmsg[iKeep] = qmsg;
        iKeep = ring.Next(iKeep);
    }
    ring.iWrite = iKeep;
    ring.bDropRelease = 0;
    // Keys the full ring has not taken yet, and those still on their way in, follow.
    InpDevice().TakeWaitingKeys(aqmsg);
    return aqmsg;
}

void MsgqSetPointerMovePending() { qs.fPointerMovePending = true; }

void MsgqForgetPlayback() { qs.fPlaybackPending = false; }

// ---------------------------------------------------------------------------------
// Sending, posting, dispatching.

MRESULT WinSendMsg(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (!hwnd)
        return 0;
    if (IsSpecialHandle(hwnd) || !WndIsPoolRecord(hwnd) || hwnd->usSignature != kWndSignatureLive || !hwnd->pfnwp)
        AbortInvalidHandle(hwnd, msg, mp1, mp2, __LINE__);
    if (MsgqHookInstalled(HK_SENDMSG)) {
        const SMHSTRUCT smh{mp2, mp1, msg, hwnd};
        MsgqCallSendMsgHooks(&smh);
    }
    return hwnd->pfnwp(hwnd, msg, mp1, mp2);
}

BOOL WinPostMsg(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    InputDevice &dev = InpDevice();
    QMSG qmsg;
    qmsg.hwnd = hwnd;
    qmsg.msg = msg;
    qmsg.mp1 = mp1;
    qmsg.mp2 = mp2;
    qmsg.time = dev.QueryTime();
    qmsg.ptl = dev.QueryPointer();
    return Append(qmsg) ? TRUE : FALSE;
}

BOOL MsgqPostInputAhead(uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    InputDevice &dev = InpDevice();
    const QMSG qmsg{HWND_INPUT, msg, mp1, mp2, dev.QueryTime(), dev.QueryPointer()};
    return InsertAheadOfInput(qmsg) ? TRUE : FALSE;
}

MRESULT WinDispatchMsg(const QMSG *pqmsg)
{
    if (!pqmsg)
        return 0;
    PaintBeginDispatch();
    const MRESULT mr = WinSendMsg(pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2);
    PaintEndDispatch();
    return mr;
}

// ---------------------------------------------------------------------------------
// Retrieval.

BOOL WinPeekMsg(QMSG *pqmsg, HWND hwndFilter, uint16_t msgFirst, uint16_t msgLast, uint16_t fs)
{
    if (!pqmsg)
        return FALSE;
    InputDevice &dev = InpDevice();
    // A loop run inside a dispatch shows what the dispatch changed before it goes on.
    if (PaintIsDispatching())
        PaintShowWaitingScreen();
    // The device is asked for more when the ring holds nothing that passes, and at
    // least every kRetrievalsPerPoll retrievals: what it has would go behind the ring's
    // records anyway, and a paste of a megabyte would otherwise cost a look at the
    // terminal for every key; the bound keeps a window that posts to itself forever
    // from shutting the keyboard out.
    std::optional<uint16_t> iFound = FindInRing(hwndFilter, msgFirst, msgLast);
    if (!iFound || ++qs.cRetrievalsSincePoll >= kRetrievalsPerPoll) {
        qs.cRetrievalsSincePoll = 0;
        dev.Poll();
        iFound = FindInRing(hwndFilter, msgFirst, msgLast);
    }
    InpUpdatePointerDrawing();
    const uint32_t ulNow = dev.QueryTime();

    if (iFound)
        if (const std::optional<BOOL> fMove =
                MoveBeforeButton(ring.pqmsg[*iFound], pqmsg, hwndFilter, msgFirst, msgLast, fs)) {
            BOOL fResult = *fMove;
            if (fResult && MsgqHookInstalled(HK_INPUT) && MsgqCallInputHooks(pqmsg, fs))
                fResult = FALSE;
            if (!fResult)
                PaintRunDeferredRefresh();
            return fResult;
        }

    bool fFound = false;
    if (const auto i = iFound) {
        *pqmsg = ring.pqmsg[*i];
        if (fs == PM_REMOVE) {
            RemoveFromRing(*i);
            qs.cPostedAhead = pqmsg->hwnd != HWND_INPUT && InputWaits() ? qs.cPostedAhead + 1 : 0;
        }
        fFound = true;
    } else if (MsgqHookInstalled(HK_JOURNALPLAYBACK)) {
        fFound = TakePlayback(pqmsg, hwndFilter, msgFirst, msgLast, fs, ulNow);
    }

    BOOL fResult = FALSE;
    if (fFound) {
        RememberRetrieved(*pqmsg);
        // Raw input is routed now; input that no window takes is gone, and this
        // retrieval reports nothing.
        fResult = pqmsg->hwnd == HWND_INPUT ? RouteInput(pqmsg, fs) : TRUE;
    } else {
        pqmsg->time = ulNow;
        pqmsg->ptl = qs.ptlLastReported;
        std::optional<BOOL> fMove;
        if (PassesRange(WM_MOUSEMOVE, msgFirst, msgLast))
            fMove = SynthesiseMouseMove(pqmsg, hwndFilter, fs, ulNow);
        // A move that no window takes is used up and does not hide a due timer.
        if (fMove && *fMove)
            fResult = TRUE;
        else if (PassesRange(WM_TIMER, msgFirst, msgLast))
            fResult = MsgqTakeDueTimer(pqmsg, hwndFilter, ulNow, fs);
    }

    if (fResult && MsgqHookInstalled(HK_INPUT) && MsgqCallInputHooks(pqmsg, fs))
        fResult = FALSE;
    if (!fResult)
        PaintRunDeferredRefresh();
    return fResult;
}

BOOL WinGetMsg(QMSG *pqmsg, HWND hwndFilter, uint16_t msgFirst, uint16_t msgLast)
{
    if (!pqmsg)
        return FALSE;
    while (!WinPeekMsg(pqmsg, hwndFilter, msgFirst, msgLast, PM_REMOVE)) {
        if (WinSendMsg(WinSystemState().hwndDesktop, WM_IDLE, MPFROMSHORT(qs.usHostCode), 0) != 0)
            continue;
        // What the idle handler painted reaches the screen before the program sleeps.
        PaintRunDeferredRefresh();
        InpDevice().Idle(TimeToWait(hwndFilter, msgFirst, msgLast));
    }
    return pqmsg->msg == WM_QUIT ? FALSE : TRUE;
}

// ---------------------------------------------------------------------------------
// Queue-wide state.

uint32_t WinQueryMsgTime() { return qs.ulLastMsgTime; }

BOOL WinQueryMsgPos(POINTL *pptl)
{
    if (!pptl)
        return FALSE;
    *pptl = qs.ptlLastMsg;
    return TRUE;
}

BOOL WinSetSysModalWindow(HWND hwnd)
{
    qs.hwndSysModal = hwnd;
    return TRUE;
}

HWND WinQuerySysModalWindow() { return qs.hwndSysModal; }

void MsgqReset()
{
    MsgqReleaseHooks();
    MsgqStopTimers();
    qs.hwndSysModal = nullptr;
}
