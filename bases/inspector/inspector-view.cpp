// Filling the message view.
#include "bases/inspector/inspector-view.h"

#include <utility>

#include "bases/inspector/inspector-messages.h"
#include "kw-text/controls/hexdump.h"
#include "kw-text/controls/mle.h"

// Empties or fills the message view and empties the dump, purely through messages to the controls.
// Each function does nothing for a null window, so callers need not check whether a child is open.
void InspectorClearView(HWND hwndView)
{
    if (!hwndView)
        return;
    WinSendMsg(hwndView, WM_VIEWTEXTRANGE, 0, 0);
    WinSendMsg(hwndView, MLM_DELETE, 0, WinSendMsg(hwndView, MLM_QUERYTEXTLENGTH, 0, 0));
}

void InspectorShowViewText(HWND hwndView, const ViewText &view, const ByteRange &range)
{
    if (!hwndView)
        return;
    const std::string sz = view.fCut ? view.text + ViewCutNotice(view.text.size()) : view.text;
    WinSendMsg(hwndView, MLM_FORMAT, MLFIE_NOTRANS, 0);
    WinSendMsg(hwndView, MLM_DISABLEREFRESH, 0, 0);
    IPT ipt = 0;
    // The control is given the buffer's address here and imports from it in the next call, so the
    // string must outlive both.
    WinSendMsg(hwndView, MLM_SETIMPORTEXPORT, MPFROMP(sz.data()), MPARAM(sz.size()));
    WinSendMsg(hwndView, MLM_IMPORT, MPFROMP(&ipt), MPARAM(sz.size()));
    WinSendMsg(hwndView, WM_VIEWTEXTRANGE, MPARAM(range.off), MPARAM(range.cb));
    WinSendMsg(hwndView, MLM_ENABLEREFRESH, 0, 0);
}

void InspectorClearDump(HWND hwndDump, bool &fShown)
{
    if (!hwndDump)
        return;
    WinSendMsg(hwndDump, WM_DUMPRANGE, 0, 0);
    WinSendMsg(hwndDump, HDM_SETMARKS, 0, 0);
    const bool fWas = std::exchange(fShown, false);
    WinSendMsg(hwndDump, HDM_REFRESH, 0, 0);
    // The earlier value goes back, so a flag that was already false stays false.
    fShown = fWas;
}
