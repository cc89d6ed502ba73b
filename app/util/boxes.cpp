// The application's boxes and beeps, and the calls that reach the active document or
// every document.
#include "app/util/boxes.h"

#include "app/util/app-state.h"
#include "kw-text/support/aux-util.h"

// A send with no active document answers TRUE by itself, and a broadcast without a work area is
// skipped. The alarm for ordinary errors obeys a bit of fsAppOptions, while AppAssert calls
// WinAlarm directly and bypasses that bit.
void ErrorBeep()
{
    if (fsAppOptions & kAppOptionErrorBeep)
        WinAlarm(WA_ERROR);
}

std::string ErrorBoxText(const char *pszText, const char *pszDetail)
{
    // Null parts count as empty, so a text without detail still ends in the two newlines.
    std::string str = pszText ? pszText : "";
    str += "\n\n";
    str += pszDetail ? pszDetail : "";
    return str;
}

MRESULT SendToActive(uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (!hwndActive)
        return TRUE;
    return WinSendMsg(hwndActive, msg, mp1, mp2);
}

BOOL BroadcastToDocs(uint16_t msg, MPARAM mp1, MPARAM mp2, uint16_t fsBroadcast)
{
    if (hwndMain)
        WinBroadcastMsg(hwndMain, msg, mp1, mp2, static_cast<uint16_t>(fsBroadcast | BMSG_FRAMEONLY));
    return TRUE;
}

void AppAssert(const char *pszExpression, const char *pszModule, int iLine)
{
    AuxLog("Assertion failed: %s, file %s, line %d", pszExpression ? pszExpression : "", pszModule ? pszModule : "",
           iLine);
    WinAlarm(WA_ERROR);
}
