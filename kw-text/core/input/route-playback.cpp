// The script player: a journal playback hook that decodes one script step at a time
// (at the time the step comes due, so double clicks and waits are timed as scripted),
// and a message loop that runs until the script is over.
#include "kw-text/core/input/route-playback.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "kw-text/core/painting/paint-refresh.h"
#include "kw-text/core/queue/msgq-internal.h"
#include "kw-text/core/windows/wnd.h"

namespace {

struct Player {
    HeadlessInput *pdev = nullptr;
    std::vector<ScriptStep> steps;
    size_t iStep = 0;
    std::deque<QMSG> aqmsgPending;  // the current step's records not handed out yet
    uint32_t msWaited = 0;          // the waits since the last record handed out
    bool fActive = false;
    bool fHandedOut = false;  // the queue holds a record until its time
    uint32_t msDue = 0;
};

Player player;

// More than a ring can hold (the program's ring has 32 slots).
constexpr int kEmptyAnswers = 33;

uint32_t PlaybackHook(BOOL fSkip, QMSG *pqmsg);

void Finish()
{
    if (player.fActive)
        WinReleaseHook(HookProc(PlaybackHook), HK_JOURNALPLAYBACK);
    player = Player{};
}

// Decodes steps until one gives records; a wait only delays what follows it.
void DecodeNextStep()
{
    std::vector<QMSG> aqmsg;
    while (player.aqmsgPending.empty() && player.iStep < player.steps.size()) {
        const ScriptStep &step = player.steps[player.iStep++];
        if (step.kind == ScriptStep::Kind::Wait) {
            player.msWaited += step.ms;
            continue;
        }
        aqmsg.clear();
        player.pdev->DecodeStep(step, player.pdev->QueryTime() + player.msWaited, aqmsg);
        player.aqmsgPending.insert(player.aqmsgPending.end(), aqmsg.begin(), aqmsg.end());
    }
}

// The queue asks for the next record (fSkip FALSE: fill it, answer the delay) and,
// once it has taken it, tells the hook to move on (fSkip TRUE).
uint32_t PlaybackHook(BOOL fSkip, QMSG *pqmsg)
{
    if (fSkip) {
        if (player.fHandedOut && !player.aqmsgPending.empty()) {
            player.pdev->NoteReplayed(player.aqmsgPending.front());
            player.aqmsgPending.pop_front();
        }
        player.fHandedOut = false;
        return 0;
    }
    DecodeNextStep();
    if (player.aqmsgPending.empty()) {
        *pqmsg = QMSG{};
        Finish();
        return 0;
    }
    *pqmsg = player.aqmsgPending.front();
    const uint32_t msDelay = player.msWaited;
    player.msWaited = 0;
    player.fHandedOut = true;
    player.msDue = player.pdev->QueryTime() + msDelay;
    return msDelay;
}

// How long the runner may sleep: until the record the queue holds is due, or the next
// timer, whichever comes first; not at all when the hook has to be asked.
uint32_t TimeToWait(HeadlessInput &dev)
{
    const uint32_t msNow = dev.QueryTime();
    uint32_t msWait = MsgqTimeToNextTimer(msNow);
    if (player.fActive) {
        const auto lLeft = static_cast<int32_t>(player.msDue - msNow);
        msWait = std::min<uint32_t>(msWait, player.fHandedOut && lLeft > 0 ? uint32_t(lLeft) : 0);
    }
    return msWait;
}

}  // namespace

BOOL InpPlayScript(HeadlessInput &dev, const InputScript &script)
{
    if (!script.Ok() || player.fActive || MsgqHookInstalled(HK_JOURNALPLAYBACK))
        return FALSE;
    player = Player{};
    player.pdev = &dev;
    player.steps = script.Steps();
    if (!WinSetHook(HookProc(PlaybackHook), HK_JOURNALPLAYBACK))
        return FALSE;
    player.fActive = true;
    return TRUE;
}

BOOL InpScriptPlaying() { return player.fActive ? TRUE : FALSE; }

void InpStopScript() { Finish(); }

BOOL InpRunScript(HeadlessInput &dev, const InputScript &script)
{
    if (!InpPlayScript(dev, script))
        return FALSE;
    QMSG qmsg;
    for (;;) {
        // A discarded input message also makes WinPeekMsg report nothing, so nothing
        // waits only after more empty answers in a row than the ring has slots.
        for (int cEmpty = 0; cEmpty < kEmptyAnswers;) {
            if (!WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE)) {
                ++cEmpty;
                continue;
            }
            cEmpty = 0;
            if (qmsg.msg == WM_QUIT) {
                Finish();
                return FALSE;
            }
            WinDispatchMsg(&qmsg);
        }
        if (!player.fActive)
            return TRUE;
        const HWND hwndDesktop = WinSystemState().hwndDesktop;
        if (WinIsWindow(hwndDesktop) && WinSendMsg(hwndDesktop, WM_IDLE, MPFROMSHORT(dev.QueryHostEnvironment()), 0))
            continue;
        PaintRunDeferredRefresh();
        dev.Idle(TimeToWait(dev));
    }
}
