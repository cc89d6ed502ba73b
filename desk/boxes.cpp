// The application's boxes and beeps, and the calls that reach the active document or
// every document.
#include "desk/boxes.h"

#include "desk/desk-state.h"
#include "kw-text/support/aux-util.h"

void ErrorBeep()
{
    if (DeskAppOptions() & kAppOptionErrorBeep)
        WinAlarm(WA_ERROR);
}

// A null part counts as empty but the blank line stays: "Not found" with no detail gives "Not
// found" and two line feeds.
std::string ErrorBoxText(const char *pszText, const char *pszDetail)
{
    std::string str = pszText ? pszText : "";
    str += "\n\n";
    str += pszDetail ? pszDetail : "";
    return str;
}

// With no active document the result is TRUE, which a caller cannot tell from a document that
// answered TRUE.
MRESULT SendToActive(uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (!DeskActiveDoc())
        return TRUE;
    return WinSendMsg(DeskActiveDoc(), msg, mp1, mp2);
}

// BMSG_FRAMEONLY is added to whatever flags the caller passes.
BOOL BroadcastToDocs(uint16_t msg, MPARAM mp1, MPARAM mp2, uint16_t fsBroadcast)
{
    if (DeskWorkArea())
        WinBroadcastMsg(DeskWorkArea(), msg, mp1, mp2, static_cast<uint16_t>(fsBroadcast | BMSG_FRAMEONLY));
    return TRUE;
}

// Logs, sounds the alarm and returns, so the caller carries on after a failed assertion.
void AppAssert(const char *pszExpression, const char *pszModule, int iLine)
{
    AuxLog("Assertion failed: %s, file %s, line %d", pszExpression ? pszExpression : "", pszModule ? pszModule : "",
           iLine);
    WinAlarm(WA_ERROR);
}
