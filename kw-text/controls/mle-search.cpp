// Search and replace: forward from a start to a stop, around the text's end when the
// start lies after the stop, through the upper-case table unless asked to match case.
#include <algorithm>
#include <cstring>
#include <optional>

#include "kw-text/controls/mle-internal.h"
#include "kw-text/support/chartab.h"

MRESULT MleSearch(HWND hwnd, uint16_t fs, MLE_SEARCHDATA *psd)
{
    MleRecord &r = *Mle(hwnd);
    if (!psd || !psd->pchFind || r.text.Length() == 0)
        return 0;
    const IPT cch = r.text.Length();
    const IPT iptStart = psd->iptStart == kIptCursor ? r.iptCursor : std::min(psd->iptStart, cch);
    IPT iptStop = psd->iptStop == kIptCursor ? cch : std::min(psd->iptStop, cch);
    const std::string_view svFind(psd->pchFind);
    if (iptStart == iptStop || svFind.empty())
        return 0;
    const uint8_t *pbMap = (fs & MLFSEARCH_CASESENSITIVE) ? nullptr : UpperCaseTable().data();
    const bool fReplace = psd->pchReplace && !MleReadOnly(hwnd);
    const bool fAll = (fs & MLFSEARCH_CHANGEALL) != 0;

    uint32_t cFound = 0;
    IPT iptLast = 0, cchLast = 0;
    std::optional<IPT> iptFirstChange;
    // One stretch [from, to); TRUE when the search is to stop.
    auto pass = [&](IPT iptFrom, IPT &iptTo) {
        while (auto ipt = r.text.Find(iptFrom, iptTo, svFind, pbMap)) {
            ++cFound;
            iptLast = *ipt;
            if (fReplace) {
                const IPT cDel = MleDeleteAt(hwnd, *ipt, psd->cchFind);
                const size_t cIns = MleInsertAt(hwnd, *ipt, psd->pchReplace, psd->cchReplace, true);
                iptTo = static_cast<IPT>(iptTo - cDel + cIns);
                cchLast = static_cast<IPT>(cIns);
                if (!iptFirstChange)
                    iptFirstChange = *ipt;
            } else {
                cchLast = static_cast<IPT>(svFind.size());
            }
            if (!fAll)
                return true;
            // Past the match or its replacement; an empty one that removed nothing
            // would be met again.
            const bool fRemoved = fReplace && psd->cchFind > 0;
            iptFrom = *ipt + std::max<IPT>(cchLast, fRemoved ? 0 : 1);
        }
        return false;
    };
    if (iptStart < iptStop) {
        pass(iptStart, iptStop);
    } else {
        IPT iptEnd = r.text.Length();
        const bool fStopped = pass(iptStart, iptEnd);
        if (!fStopped || fAll) {
            IPT iptTo = iptStop;
            pass(0, iptTo);
        }
    }
    if (cFound == 0) {
        psd->cchFound = 0;
        return 0;
    }
    psd->iptStart = iptLast;
    psd->cchFound = static_cast<uint16_t>(svFind.size());
    if (iptFirstChange) {
        MleRewrap(hwnd, *iptFirstChange, iptLast + cchLast);
        MleChanged(hwnd);
        if (!WinIsWindow(hwnd))
            return static_cast<MRESULT>(cFound);
    }
    if (fs & MLFSEARCH_SELECTMATCH)
        MleSetSel(hwnd, iptLast, iptLast + cchLast);
    else
        MleInvalidate(hwnd);
    return static_cast<MRESULT>(cFound);
}
