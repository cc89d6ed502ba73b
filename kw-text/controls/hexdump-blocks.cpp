// The hex dump's blocks: what the control asks its owner for, one block of at most
// kHexDumpMaxBlock bytes after another until the page is there, the answers checked
// against the owner's contract, a range that shrank or grew taken on, and the blocks
// given back.
#include <algorithm>
#include <optional>
#include <vector>

#include "kw-text/controls/control-util.h"
#include "kw-text/controls/hexdump-internal.h"
#include "kw-text/core/queue/queue.h"

namespace {

// The most blocks held at once: a page of 256 bytes a line on the tallest screen fits.
constexpr size_t kMaxBlocks = 64;

// One block goes back to the owner.
void GiveBack(HWND hwnd, const HdBlock &blk)
{
    const HdState &st = *HdGet(hwnd);
    HDB hdb{blk.lOff, st.lMin, st.lMax, blk.pData, blk.cb, st.lUser};
    HdNotifyOwner(hwnd, HDN_FREEDATA, &hdb);
}

// An answer is taken only when it keeps the contract: its bytes lie inside the range it
// gives, and a block after the first starts where the one before it ended.
bool SoundAnswer(const HDB &hdb, std::optional<int64_t> lMustStart)
{
    return hdb.pData && hdb.cbData > 0 && hdb.cbData <= kHexDumpMaxBlock && hdb.lMin >= 0 && hdb.lOff >= hdb.lMin &&
           hdb.lMax >= hdb.lMin && hdb.lOff + hdb.cbData <= hdb.lMax && (!lMustStart || hdb.lOff == *lMustStart);
}

// A refused answer whose range ends at or before the offset asked for tells that the
// range has shrunk (a file cut short): that is why there is nothing there.
bool ReportsShrink(const HDB &hdb, const HdState &st, int64_t lAsked)
{
    return hdb.lMin >= 0 && hdb.lMin <= hdb.lMax && hdb.lMax < st.lMax && hdb.lMax <= lAsked;
}

// The selection and the cursor clamped into the range as it is now; the owner hears of
// what moved.
void ClampIntoRange(HWND hwnd)
{
    HdState &st = *HdGet(hwnd);
    const int64_t lSelStart = st.lSelStart, lSelEnd = st.lSelEnd, lCursor = st.lCursor;
    if (st.lSelStart >= 0 && st.lMin >= st.lMax) {
        st.lSelStart = st.lSelEnd = -1;  // nothing is left to select
    } else if (st.lSelStart >= 0) {
        st.lSelStart = st.Clamp(st.lSelStart);
        st.lSelEnd = st.Clamp(st.lSelEnd);
    }
    st.lCursor = st.Clamp(st.lCursor);
    st.lAnchor = st.Clamp(st.lAnchor);
    if (lSelStart != st.lSelStart || lSelEnd != st.lSelEnd)
        CtlNotify(hwnd, HDN_SELCHANGE);
    if (WinIsWindow(hwnd) && lCursor != HdGet(hwnd)->lCursor)
        CtlNotify(hwnd, HDN_CURSORMOVE);
}

}  // namespace

void HdNotifyOwner(HWND hwnd, uint16_t usCode, const void *pv)
{
    const HWND hwndOwner = WinQueryWindow(hwnd, QW_OWNER);
    if (hwndOwner && WinIsWindow(hwndOwner))
        WinSendMsg(hwndOwner, WM_CONTROL, MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), usCode), MPFROMP(pv));
}

// Every held block goes back to the owner.
void HdFreeBlocks(HWND hwnd)
{
    HdState &st = *HdGet(hwnd);
    std::vector<HdBlock> blocks;
    blocks.swap(st.blocks);
    for (const HdBlock &blk : blocks)
        if (WinIsWindow(hwnd))
            GiveBack(hwnd, blk);
}

// Asks the owner for the bytes [lOff, lOff + cb): one block of at most kHexDumpMaxBlock
// bytes after another until they are all there, the range ends or the owner gives no
// more. A refusal that reports a shorter range is taken: the request is made again for
// the last page of that range. TRUE when at least one block came; the old ones then go
// back, lTop is the first new block's offset, and the selection and cursor are clamped.
bool HdRequestBlocks(HWND hwnd, int64_t lOff, int64_t cb)
{
    HdState &st = *HdGet(hwnd);
    if (st.fs & HF_BUSY)
        return false;
    st.fs |= HF_BUSY;
    ++st.cRequests;
    cb = std::max<int64_t>(cb, 1);
    int64_t lMin = st.lMin, lMax = st.lMax;
    int64_t lAt = lOff, lEnd = lOff + cb;
    bool fShrunk = false;
    std::vector<HdBlock> got;
    // Each round either takes a block that moves lAt on or ends the loop; a shrink is
    // taken at most twice, so an owner that keeps shrinking cannot hold it here.
    for (int cShrinks = 0; lAt < lEnd;) {
        HDB hdb{lAt,     lMin, lMax, nullptr, static_cast<uint16_t>(std::min<int64_t>(lEnd - lAt, kHexDumpMaxBlock)),
                st.lUser};
        const HWND hwndOwner = WinQueryWindow(hwnd, QW_OWNER);
        MRESULT mr = 0;
        if (hwndOwner && WinIsWindow(hwndOwner))
            mr = WinSendMsg(hwndOwner, WM_CONTROL, MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), HDN_QUERYDATA),
                            MPFROMP(&hdb));
        if (!WinIsWindow(hwnd))
            return false;
        const bool fFirst = got.empty();
        if (mr && SoundAnswer(hdb, fFirst ? std::nullopt : std::optional<int64_t>(lAt)) &&
            (fFirst || (hdb.lMin == lMin && hdb.lMax == lMax))) {
            if (fFirst) {
                // Starting afresh the owner may move the start: the count asked for
                // counts from there.
                lEnd = hdb.lOff + (lEnd - lAt);
                lMin = hdb.lMin;
                lMax = hdb.lMax;
            }
            got.push_back(HdBlock{hdb.lOff, hdb.pData, hdb.cbData});
            lAt = hdb.lOff + hdb.cbData;
            // An owner that hands over tiny blocks gets a page's worth of them at most
            // (a full page is a few blocks); what is not held then shows blank.
            if (lAt >= lMax || got.size() >= kMaxBlocks)
                break;
            continue;
        }
        // A block that breaks the contract is given back untaken: its bytes would be read
        // past what the owner holds.
        if (mr && hdb.pData) {
            HDB hdbBack = hdb;
            HdNotifyOwner(hwnd, HDN_FREEDATA, &hdbBack);
            if (!WinIsWindow(hwnd))
                return false;
        }
        if (!mr && fFirst && cShrinks < 2 && ReportsShrink(hdb, *HdGet(hwnd), lAt)) {
            ++cShrinks;
            fShrunk = true;
            lMin = hdb.lMin;
            lMax = hdb.lMax;
            HdState &stNow = *HdGet(hwnd);
            stNow.lMin = lMin;
            stNow.lMax = lMax;
            if (lMin == lMax)
                break;
            const int64_t cbLine = std::max<int64_t>(stNow.cbLine, 1);
            const int64_t cLines = (lMax - lMin + cbLine - 1) / cbLine;
            const int64_t cPageLines = (cb + cbLine - 1) / cbLine;
            lAt = lMin + std::max<int64_t>(cLines - cPageLines, 0) * cbLine;
            lEnd = lAt + cb;
            continue;
        }
        break;
    }
    HdState &st2 = *HdGet(hwnd);
    if (got.empty()) {
        if (fShrunk) {
            // Nothing is left where the held bytes were: they go, and what pointed into
            // them is pulled into what remains.
            if (st2.HasBlock() && st2.BlockEnd() > st2.lMax)
                HdFreeBlocks(hwnd);
            if (WinIsWindow(hwnd)) {
                HdGet(hwnd)->lTop = HdGet(hwnd)->lMin;
                HdGet(hwnd)->fs &= static_cast<uint16_t>(~HF_BUSY);
                ClampIntoRange(hwnd);
            }
            return false;
        }
        st2.fs &= static_cast<uint16_t>(~HF_BUSY);
        return false;
    }
    HdFreeBlocks(hwnd);
    if (!WinIsWindow(hwnd))
        return false;
    HdState &st3 = *HdGet(hwnd);
    st3.blocks = std::move(got);
    st3.lBlockOff = st3.blocks.front().lOff;
    st3.lMin = lMin;
    st3.lMax = lMax;
    st3.lTop = st3.lBlockOff;
    st3.fs &= static_cast<uint16_t>(~HF_BUSY);
    ClampIntoRange(hwnd);
    return WinIsWindow(hwnd);
}

bool HdEnsure(HWND hwnd, int64_t lOff, int64_t cb)
{
    HdState &st = *HdGet(hwnd);
    if (st.lMin < st.lMax) {
        lOff = std::max(lOff, st.lMin);
        cb = std::min(cb, st.lMax - lOff);
    }
    if (st.Holds(lOff, cb))
        return true;
    return HdRequestBlocks(hwnd, lOff, cb);
}

size_t HdState::CopyHeld(int64_t lOff, uint8_t *pb, size_t cb) const
{
    size_t cbDone = 0;
    for (const HdBlock &blk : blocks) {
        const int64_t lAt = lOff + static_cast<int64_t>(cbDone);
        if (cbDone == cb)
            break;
        if (lAt < blk.lOff || lAt >= blk.lOff + blk.cb)
            continue;
        const auto i = static_cast<size_t>(lAt - blk.lOff);
        const size_t n = std::min<size_t>(cb - cbDone, blk.cb - i);
        std::copy_n(blk.pData + i, n, pb + cbDone);
        cbDone += n;
    }
    return cbDone;
}

void HdReload(HWND hwnd)
{
    HdState &st = *HdGet(hwnd);
    if (st.fs & HF_BUSY)
        return;
    const int64_t lTop = st.lTop;
    HdRecomputeLine(hwnd);
    const int64_t cb = std::max<int64_t>(st.Page(), 1);
    // The held blocks go back only once new ones came: a refusal leaves them shown. A
    // range that now ends before the old top is shown from its last page (the request
    // goes there by itself); one refused at the top for another reason is asked for
    // from its start.
    if (!HdRequestBlocks(hwnd, lTop, cb) && WinIsWindow(hwnd) && lTop != HdGet(hwnd)->lMin)
        HdRequestBlocks(hwnd, HdGet(hwnd)->lMin, cb);
    if (!WinIsWindow(hwnd))
        return;
    HdFollowView(hwnd);
    HdRepaint(hwnd, true);
}
