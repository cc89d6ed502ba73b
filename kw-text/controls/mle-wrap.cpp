// Word wrap: soft line breaks (carriage returns) inserted where a displayed line would
// grow wider than the format width, and removed again where they are no longer needed.
#include <algorithm>
#include <string>
#include <vector>

#include "kw-text/controls/mle-internal.h"

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// A row may start at i: after a run of blanks or a tab, before an opening bracket, after
// a closing one or a joining sign.
bool CanBreakBefore(const std::string &s, size_t i)
{
    if (i == 0 || i >= s.size())
        return false;
    const char chPrev = s[i - 1], ch = s[i];
    if (chPrev == '\t' || (chPrev == ' ' && ch != ' '))
        return true;
    if (ch == '(' || ch == '[' || ch == '{' || ch == '<')
        return true;
    return chPrev == ')' || chPrev == ']' || chPrev == '}' || chPrev == '-' || chPrev == '=' || chPrev == '>';
}

// The places (indexes into s, a hard line without soft breaks) where rows start anew.
std::vector<size_t> Breaks(const std::string &s, uint32_t cx, uint32_t cxTab)
{
    std::vector<size_t> breaks;
    size_t iRow = 0, iBreak = 0;
    uint32_t x = 0;
    auto cells = [&](char ch, uint32_t xAt) { return ch == '\t' ? cxTab - xAt % cxTab : 1u; };
    for (size_t i = 0; i < s.size(); ++i) {
        if (i > iRow && CanBreakBefore(s, i))
            iBreak = i;
        const char ch = s[i];
        // Blanks may hang past the edge; the row breaks after them.
        while (i > iRow && !IsBlank(ch) && x + cells(ch, x) > cx) {
            const size_t b = iBreak > iRow ? iBreak : i;
            breaks.push_back(b);
            iRow = b;
            iBreak = iRow;
            x = 0;
            for (size_t k = iRow; k < i; ++k) {
                if (k > iRow && CanBreakBefore(s, k))
                    iBreak = k;
                x += cells(s[k], x);
            }
            if (i > iRow && CanBreakBefore(s, i))
                iBreak = i;
        }
        x += cells(ch, x);
    }
    return breaks;
}

// Replaces the hard line at ipt (old, soft breaks included) by its new form and moves
// the tracked positions with its characters.
void ReplaceLine(MleRecord &r, IPT ipt, const std::string &sOld, const std::string &sNew,
                 const std::vector<size_t> &breaks)
{
    size_t p = 0;
    while (p < sOld.size() && p < sNew.size() && sOld[p] == sNew[p])
        ++p;
    size_t q = 0;
    while (q < sOld.size() - p && q < sNew.size() - p && sOld[sOld.size() - 1 - q] == sNew[sNew.size() - 1 - q])
        ++q;
    const auto iptChange = ipt + static_cast<IPT>(p);
    r.undo.Removed(iptChange, sOld.substr(p, sOld.size() - p - q));
    r.text.Delete(iptChange, static_cast<IPT>(sOld.size() - p - q));
    r.text.Insert(iptChange, sNew.data() + p, sNew.size() - p - q);
    r.undo.Inserted(iptChange, sNew.data() + p, sNew.size() - p - q);

    auto map = [&](IPT &pos) {
        if (pos < ipt)
            return;
        if (pos > ipt + sOld.size()) {
            pos = static_cast<IPT>(pos + sNew.size() - sOld.size());
            return;
        }
        const size_t o = pos - ipt;
        const size_t k = o - static_cast<size_t>(
                                 std::count(sOld.begin(), sOld.begin() + static_cast<std::ptrdiff_t>(o), kMleSoftEnd));
        const size_t cBefore = static_cast<size_t>(std::upper_bound(breaks.begin(), breaks.end(), k) - breaks.begin());
        pos = ipt + static_cast<IPT>(k + cBefore);
    };
    for (IPT *pos : {&r.iptFirst, &r.iptCursor, &r.iptSelMin, &r.iptSelMax, &r.iptAnchor})
        map(*pos);
    r.iptFirst = r.text.LineStartOf(r.iptFirst);
}

// Wraps the hard line at ipt; returns where the next one starts (past the end at the
// text's end).
IPT WrapLine(MleRecord &r, IPT ipt, uint32_t cx)
{
    const IPT iptEnd = r.text.NextLineEnd(ipt, true);
    const std::string sOld = r.text.Text(ipt, iptEnd - ipt);
    std::string s;
    s.reserve(sOld.size());
    for (char ch : sOld)
        if (ch != kMleSoftEnd)
            s += ch;
    const std::vector<size_t> breaks = Breaks(s, cx, MleTabWidth(r));
    std::string sNew;
    sNew.reserve(s.size() + breaks.size());
    size_t iFrom = 0;
    for (size_t b : breaks) {
        sNew.append(s, iFrom, b - iFrom);
        sNew += kMleSoftEnd;
        iFrom = b;
    }
    sNew.append(s, iFrom, std::string::npos);
    if (sNew != sOld)
        ReplaceLine(r, ipt, sOld, sNew, breaks);
    return ipt + static_cast<IPT>(sNew.size()) + 1;
}

}  // namespace

uint32_t MleWrapWidth(HWND hwnd)
{
    const MleRecord &r = *Mle(hwnd);
    return static_cast<uint32_t>(std::max<int32_t>(1, r.cxFormat == -1 ? MleCols(r) : r.cxFormat));
}

void MleRewrap(HWND hwnd, IPT iptFrom, IPT iptTo)
{
    MleRecord &r = *Mle(hwnd);
    if (!(CtlStyle(hwnd) & MLS_WORDWRAP) || !MleRefreshOn(r))
        return;
    const uint32_t cx = MleWrapWidth(hwnd);
    IPT ipt = r.text.LineStartOf(iptFrom, true);
    for (;;) {
        const IPT cchBefore = r.text.Length();
        const IPT iptNext = WrapLine(r, ipt, cx);
        iptTo = static_cast<IPT>(iptTo + (r.text.Length() - cchBefore));
        if (iptNext > r.text.Length() || iptNext > iptTo)
            break;
        ipt = iptNext;
    }
}

void MleRewrapAll(HWND hwnd) { MleRewrap(hwnd, 0, Mle(hwnd)->text.Length()); }

void MleUnwrap(HWND hwnd)
{
    MleRecord &r = *Mle(hwnd);
    IPT ipt = 0;
    while ((ipt = r.text.NextLineEnd(ipt)) < r.text.Length()) {
        if (r.text.At(ipt) == kMleSoftEnd)
            MleDeleteAt(hwnd, ipt, 1);
        else
            ++ipt;
    }
}

MRESULT MleSetWrap(HWND hwnd, bool fWrap, bool fForce)
{
    MleRecord &r = *Mle(hwnd);
    const bool fWas = (CtlStyle(hwnd) & MLS_WORDWRAP) != 0;
    WinSetWindowBits(hwnd, QWL_STYLE, fWrap ? MLS_WORDWRAP : 0, MLS_WORDWRAP);
    if (fWrap && (!fWas || fForce))
        MleRewrapAll(hwnd);
    else if (!fWrap && (fWas || fForce))
        MleUnwrap(hwnd);
    r.xScroll = 0;
    MleScrollToCursor(hwnd);
    return TRUE;
}
