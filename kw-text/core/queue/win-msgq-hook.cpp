// The hook chains: installing and releasing hooks, and running each kind of chain.
// The newest hook of a type runs first.
#include <cstdint>

#include "kw-text/core/queue/msgq-internal.h"
#include "kw-text/support/list.h"

namespace {

struct HookRecord : LE {
    uint16_t usType;
    PFNHOOK pfnHook;  // null once released while a chain was running
};

constexpr uint16_t kHookTypes = HK_HELP + 1;

PLE pleHooks = nullptr;
uint16_t fsInstalledTypes = 0;
// Chains running now (a hook may send messages that run other chains). While any
// runs, a released hook is only marked; its record goes when the last chain ends.
int cRunningChains = 0;
bool fReleasedWhileRunning = false;

constexpr uint16_t TypeBit(uint16_t usType) { return static_cast<uint16_t>(1u << usType); }

HookRecord *AsHook(PLE ple) { return static_cast<HookRecord *>(ple); }

void DestroyHook(PLE ple) { LstDestroyElement(LstRemoveElement(&pleHooks, LstQueryElementIndex(pleHooks, ple))); }

void FreeReleasedHooks()
{
    for (PLE ple = pleHooks; ple;) {
        PLE pleNext = ple->pleNext;
        if (!AsHook(ple)->pfnHook)
            DestroyHook(ple);
        ple = pleNext;
    }
    fReleasedWhileRunning = false;
}

// Calls fn(pfnHook) for each hook of the type, newest first, until fn returns true.
// A hook may release itself or any other hook while it runs: the record stays in the
// list, marked, until no chain runs any more, and a marked hook is not called.
template <typename Fn>
void ForEachHook(uint16_t usType, Fn fn)
{
    if (!(fsInstalledTypes & TypeBit(usType)))
        return;
    ++cRunningChains;
    for (PLE ple = pleHooks; ple; ple = ple->pleNext) {
        PFNHOOK pfnHook = AsHook(ple)->pfnHook;
        if (pfnHook && AsHook(ple)->usType == usType && fn(pfnHook))
            break;
    }
    if (--cRunningChains == 0 && fReleasedWhileRunning)
        FreeReleasedHooks();
}

template <typename P>
P As(PFNHOOK pfn)
{
    return reinterpret_cast<P>(pfn);
}

}  // namespace

BOOL WinSetHook(PFNHOOK pfnHook, uint16_t usType)
{
    if (!pfnHook || usType >= kHookTypes)
        return FALSE;
    if (usType == HK_JOURNALPLAYBACK && MsgqHookInstalled(HK_JOURNALPLAYBACK))
        return FALSE;
    PLE ple = LstCreateElement(sizeof(HookRecord));
    if (!ple)
        return FALSE;
    AsHook(ple)->usType = usType;
    AsHook(ple)->pfnHook = pfnHook;
    LstInsertElement(&pleHooks, ple, 0);
    fsInstalledTypes |= TypeBit(usType);
    return TRUE;
}

BOOL WinReleaseHook(PFNHOOK pfnHook, uint16_t usType)
{
    if (usType >= kHookTypes || !pfnHook)
        return FALSE;
    bool fFound = false;
    bool fTypeRemains = false;
    for (PLE ple = pleHooks; ple;) {
        PLE pleNext = ple->pleNext;
        HookRecord *phook = AsHook(ple);
        if (phook->usType == usType && phook->pfnHook) {
            if (!fFound && phook->pfnHook == pfnHook) {
                fFound = true;
                if (cRunningChains > 0) {
                    phook->pfnHook = nullptr;
                    fReleasedWhileRunning = true;
                } else {
                    DestroyHook(ple);
                }
            } else {
                fTypeRemains = true;
            }
        }
        ple = pleNext;
    }
    if (!fTypeRemains)
        fsInstalledTypes &= static_cast<uint16_t>(~TypeBit(usType));
    if (fFound && usType == HK_JOURNALPLAYBACK)
        MsgqForgetPlayback();
    return fFound ? TRUE : FALSE;
}

void MsgqReleaseHooks()
{
    while (pleHooks)
        LstDestroyElement(LstRemoveElement(&pleHooks, 0));
    fsInstalledTypes = 0;
    MsgqForgetPlayback();
}

BOOL MsgqHookInstalled(uint16_t usType)
{
    return usType < kHookTypes && (fsInstalledTypes & TypeBit(usType)) ? TRUE : FALSE;
}

void MsgqCallSendMsgHooks(const SMHSTRUCT *psmh)
{
    ForEachHook(HK_SENDMSG, [&](PFNHOOK pfn) {
        As<PFNSENDMSGHOOK>(pfn)(psmh);
        return false;
    });
}

BOOL MsgqCallInputHooks(QMSG *pqmsg, uint16_t fs)
{
    BOOL fSwallowed = FALSE;
    ForEachHook(HK_INPUT, [&](PFNHOOK pfn) {
        fSwallowed = As<PFNINPUTHOOK>(pfn)(pqmsg, fs);
        return fSwallowed != FALSE;
    });
    return fSwallowed;
}

void MsgqCallJournalRecordHooks(const QMSG *pqmsg)
{
    ForEachHook(HK_JOURNALRECORD, [&](PFNHOOK pfn) {
        As<PFNJOURNALRECORDHOOK>(pfn)(pqmsg);
        return false;
    });
}

uint32_t MsgqCallPlaybackHook(BOOL fSkip, QMSG *pqmsg)
{
    uint32_t ulDelay = 0;
    ForEachHook(HK_JOURNALPLAYBACK, [&](PFNHOOK pfn) {
        ulDelay = As<PFNJOURNALPLAYBACKHOOK>(pfn)(fSkip, pqmsg);
        return true;
    });
    return ulDelay;
}

BOOL WinCallMsgFilter(QMSG *pqmsg, uint16_t usCode)
{
    BOOL fResult = FALSE;
    ForEachHook(HK_MSGFILTER, [&](PFNHOOK pfn) {
        fResult = As<PFNMSGFILTERHOOK>(pfn)(pqmsg, usCode);
        return fResult != FALSE;
    });
    return fResult;
}

BOOL WinCallHelpHook(uint16_t us1, uint16_t us2, uint16_t us3, uint16_t us4, uint16_t us5)
{
    BOOL fResult = FALSE;
    ForEachHook(HK_HELP, [&](PFNHOOK pfn) {
        fResult = As<PFNHELPHOOK>(pfn)(us1, us2, us3, us4, us5);
        return fResult != FALSE;
    });
    return fResult;
}
