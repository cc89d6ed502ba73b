// Editing the multi-line entry field's text: inserting and deleting with the tracked
// positions following, virtual space filled, the selection replaced, and typing.
#include <algorithm>
#include <string>

#include "kw-text/controls/mle-internal.h"

namespace {

// The top line keeps starting a displayed line whatever changed before or in it.
void KeepFirstOnLineStart(MleRecord &r) { r.iptFirst = r.text.LineStartOf(std::min(r.iptFirst, r.text.Length())); }

}  // namespace

size_t MleInsertAt(HWND hwnd, IPT ipt, const char *pch, size_t n, bool fTrack)
{
    MleRecord &r = *Mle(hwnd);
    ipt = std::min(ipt, r.text.Length());
    const size_t cStored = r.text.Insert(ipt, pch, n);
    r.undo.Inserted(ipt, pch, cStored);
    if (fTrack) {
        const auto c = static_cast<IPT>(cStored);
        for (IPT *p : {&r.iptCursor, &r.iptSelMin, &r.iptSelMax, &r.iptAnchor})
            if (*p >= ipt)
                *p += c;
        // Text typed at the top line's start stays in view on that line.
        if (r.iptFirst > ipt)
            r.iptFirst += c;
    }
    KeepFirstOnLineStart(r);
    return cStored;
}

IPT MleDeleteAt(HWND hwnd, IPT ipt, IPT n)
{
    MleRecord &r = *Mle(hwnd);
    if (r.undo.Recording())
        r.undo.Removed(ipt, r.text.Text(ipt, n));
    const IPT c = r.text.Delete(ipt, n);
    for (IPT *p : {&r.iptFirst, &r.iptCursor, &r.iptSelMin, &r.iptSelMax, &r.iptAnchor}) {
        if (*p >= ipt + c)
            *p -= c;
        else if (*p > ipt)
            *p = ipt;
    }
    KeepFirstOnLineStart(r);
    return c;
}

void MleChanged(HWND hwnd, char chTyped)
{
    MleRecord &r = *Mle(hwnd);
    r.undo.EndStep(chTyped, chTyped && MleIsSeparator(chTyped));
    r.Set(MLF_CHANGED, true);
    CtlNotify(hwnd, MLN_CHANGE);
}

void MleDeletedByKey(HWND hwnd, IPT iptBefore)
{
    MleRecord &r = *Mle(hwnd);
    r.undo.EndDeletion(iptBefore, r.iptCursor);
    r.Set(MLF_CHANGED, true);
    CtlNotify(hwnd, MLN_CHANGE);
}

MRESULT MleUndoStep(HWND hwnd, bool fRedo)
{
    if (MleReadOnly(hwnd))
        return FALSE;
    MleRecord &r = *Mle(hwnd);
    IPT iptCursor = 0;
    r.undo.Suspend();
    const bool fDone = fRedo ? r.undo.Redo(r.text, iptCursor) : r.undo.Undo(r.text, iptCursor);
    r.undo.Resume();
    if (!fDone)
        return FALSE;
    // The text is as it was then, soft breaks included: only the positions follow.
    const IPT cch = r.text.Length();
    r.cLinesVirt = r.cColsVirt = 0;
    r.iptFirst = r.text.LineStartOf(std::min(r.iptFirst, cch));
    MleSetCursor(r, std::min(iptCursor, cch));
    r.iptAnchor = r.iptSelMin = r.iptSelMax = r.iptCursor;
    r.Set(MLF_CHANGED, !r.undo.AtSaved());
    CtlNotify(hwnd, MLN_CHANGE);
    if (!WinIsWindow(hwnd))
        return TRUE;
    MleInvalidate(hwnd);
    MleScrollToCursor(hwnd);
    return TRUE;
}

// Neither re-wraps nor notifies; callers do both once their whole edit is finished.
bool MleDeleteSelection(HWND hwnd)
{
    MleRecord &r = *Mle(hwnd);
    if (r.iptSelMin >= r.iptSelMax)
        return false;
    const IPT ipt = r.iptSelMin;
    MleDeleteAt(hwnd, ipt, r.iptSelMax - r.iptSelMin);
    MleSetCursor(r, ipt);
    r.iptAnchor = r.iptSelMin = r.iptSelMax = ipt;
    return true;
}

void MleFillVirtual(HWND hwnd)
{
    MleRecord &r = *Mle(hwnd);
    if (!r.cLinesVirt && !r.cColsVirt)
        return;
    // Line ends come before blanks: 2 virtual lines and 3 columns make 5 characters. The tracked
    // insert then carries the cursor behind them to the same visible place.
    const std::string s = std::string(r.cLinesVirt, kMleHardEnd) + std::string(r.cColsVirt, ' ');
    r.cLinesVirt = r.cColsVirt = 0;
    MleInsertAt(hwnd, r.iptCursor, s.data(), s.size(), true);
}

void MleSetSel(HWND hwnd, IPT iptAnchor, IPT iptCursor)
{
    MleRecord &r = *Mle(hwnd);
    // The anchor must be set first, because MleSelectToCursor builds the selection from anchor and
    // cursor.
    r.iptAnchor = std::min(iptAnchor, r.text.Length());
    MleSetCursor(r, iptCursor);
    MleSelectToCursor(hwnd);
    MleScrollToCursor(hwnd);
}

size_t MleReplaceSelection(HWND hwnd, std::string_view sv)
{
    MleRecord &r = *Mle(hwnd);
    const IPT cchOld = r.text.Length();
    MleDeleteSelection(hwnd);
    MleFillVirtual(hwnd);
    // Read only now, since deleting the selection and filling virtual space both move the cursor.
    const IPT ipt = r.iptCursor;
    MleInsertAt(hwnd, ipt, sv.data(), sv.size(), true);
    r.cLinesVirt = r.cColsVirt = 0;
    r.iptAnchor = r.iptSelMin = r.iptSelMax = r.iptCursor;
    MleRewrap(hwnd, ipt, r.iptCursor);
    // Empty text still counts as a change when a selection was removed. The owner may destroy the
    // window during the notification, so r must not be used before the WinIsWindow test.
    if (r.text.Length() != cchOld || !sv.empty())
        MleChanged(hwnd);
    if (!WinIsWindow(hwnd))
        return 0;
    MleScrollToCursor(hwnd);
    return r.text.Length() - cchOld;
}

void MleTypeChar(HWND hwnd, char ch)
{
    if (MleReadOnly(hwnd))
        return;
    MleRecord &r = *Mle(hwnd);
    MleDeleteSelection(hwnd);
    if (ch == '\r')
        ch = kMleHardEnd;
    MleFillVirtual(hwnd);
    if (!WinQuerySysValue(SV_INSERTMODE) && r.iptCursor < r.text.Length() && r.text.At(r.iptCursor) != kMleHardEnd)
        MleDeleteAt(hwnd, r.iptCursor, 1);
    const IPT ipt = r.iptCursor;
    MleInsertAt(hwnd, ipt, &ch, 1, true);
    r.iptAnchor = r.iptSelMin = r.iptSelMax = r.iptCursor;
    MleRewrap(hwnd, ipt, r.iptCursor);
    MleChanged(hwnd, ch);
    if (!WinIsWindow(hwnd))
        return;
    MleScrollToCursor(hwnd);
}

void MleTypeText(HWND hwnd, std::string szText)
{
    if (szText.size() == 1) {
        MleTypeChar(hwnd, szText[0]);
        return;
    }
    if (MleReadOnly(hwnd) || szText.empty())
        return;
    MleRecord &r = *Mle(hwnd);
    std::replace(szText.begin(), szText.end(), '\r', kMleHardEnd);
    MleDeleteSelection(hwnd);
    MleFillVirtual(hwnd);
    const IPT ipt = r.iptCursor;
    MleInsertAt(hwnd, ipt, szText.data(), szText.size(), true);
    r.iptAnchor = r.iptSelMin = r.iptSelMax = r.iptCursor;
    MleRewrap(hwnd, ipt, r.iptCursor);
    MleChanged(hwnd);  // a step of its own, as a paste is
    if (!WinIsWindow(hwnd))
        return;
    MleScrollToCursor(hwnd);
}
