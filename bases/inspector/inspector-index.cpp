// The tree calls behind the index fill.
#include "bases/inspector/inspector-index.h"

#include <algorithm>
#include <string>

#include "bases/inspector/inspector-messages.h"
#include "bases/inspector/inspector.h"
#include "kw-text/controls/tree.h"

namespace {

// Drives the index window's tree by messages and keeps its lines in step with an index file.
// Callers try Follow first, which only moves the selection if the stamp still matches; otherwise
// Begin empties the window and Fill reloads it. Tree results are narrowed to 32 bits and
// sign-extended, so 0xFFFFFFFF reads as -1.
int64_t Signed(MRESULT mr) { return int64_t(int32_t(uint32_t(mr))); }

}  // namespace

int64_t IndexTopItem(HWND hwndIndx) { return Signed(WinSendMsg(hwndIndx, TM_QUERYTOPINDEX, 0, 0)); }

int64_t IndexItemCount(HWND hwndIndx) { return Signed(WinSendMsg(hwndIndx, TM_QUERYCOUNT, 0, FALSE)); }

void IndexReset(HWND hwndIndx)
{
    WinSendMsg(hwndIndx, WM_INDXSIZE, 0, 0);
    WinSendMsg(hwndIndx, TM_DELETEALL, 0, 0);
}

void IndexEnableRedraw(HWND hwndIndx, BOOL fEnable)
{
    WinSendMsg(hwndIndx, fEnable ? TM_ENABLEREFRESH : TM_DISABLEREFRESH, 0, 0);
}

int64_t IndexInsert(HWND hwndIndx, int64_t iPos, std::string_view svText, uint16_t fsItem, uint32_t ulHandle)
{
    // The view need not end in a zero byte, so the tree is given a terminated copy that lives
    // until the send returns.
    const std::string szText(svText);
    const TREEITEM item{fsItem, szText.c_str(), ulHandle};
    return Signed(WinSendMsg(hwndIndx, TM_INSERTITEM, MPFROMITEM(int32_t(iPos), 0), MPFROMP(&item)));
}

void IndexSetTop(HWND hwndIndx, int64_t iItem) { WinSendMsg(hwndIndx, TM_SETTOPINDEX, MPFROMITEM(int32_t(iItem)), 0); }

void IndexSelect(HWND hwndIndx, int64_t iItem)
{
    WinSendMsg(hwndIndx, TM_SELECTITEM, MPFROMITEM(int32_t(iItem), TRUE), 0);
    WinSendMsg(hwndIndx, TM_SHOWITEM, MPFROMITEM(int32_t(iItem)), 0);
}

void IndexDeselect(HWND hwndIndx)
{
    if (const int64_t iSelected = IndexSelection(hwndIndx); iSelected >= 0)
        WinSendMsg(hwndIndx, TM_SELECTITEM, MPFROMITEM(int32_t(iSelected), FALSE), 0);
}

uint32_t IndexItemHandle(HWND hwndIndx, int64_t iItem)
{
    return uint32_t(WinSendMsg(hwndIndx, TM_QUERYITEMHANDLE, MPFROMITEM(int32_t(iItem)), 0));
}

int64_t IndexSelection(HWND hwndIndx) { return Signed(WinSendMsg(hwndIndx, TM_QUERYSELECTION, MPFROMITEM(-1), 0)); }

bool IndexLines::Follow(HWND hwndIndx, const std::optional<IndexStamp> &stamp, uint32_t ulCurrent)
{
    // Without a stamp nothing proves the lines current, so the caller has to read the file again.
    if (!stamp || hwndFilled_ != hwndIndx || *stamp != stamp_)
        return false;
    for (size_t i = 0; i < aulHandles_.size(); ++i)
        if (aulHandles_[i] == ulCurrent) {
            IndexSelect(hwndIndx, int64_t(i) + 1);
            return true;
        }
    // A freshly read index would hold no selection for it either.
    IndexDeselect(hwndIndx);
    return true;
}

void IndexLines::Begin(HWND hwndIndx)
{
    // Cleared before loading, so a fill that fails midway can't be taken for a current one by
    // Follow.
    hwndFilled_ = nullptr;
    aulHandles_.clear();
    // Must be asked before the reset, which deletes the lines it refers to.
    iTop_ = IndexTopItem(hwndIndx);
    IndexReset(hwndIndx);
}

void IndexLines::Fill(Inspector &spy, HWND hwndIndx, const IndexSource &src, uint32_t ulCurrent,
                      const std::optional<IndexStamp> &stamp)
{
    IndexEnableRedraw(hwndIndx, FALSE);
    IndexInsert(hwndIndx, 0, src.szHead, 0, 0);
    int64_t iCurrent = -1;
    auto fail = [&](const std::string &sz) {
        spy.Report(sz);
        IndexReset(hwndIndx);
        IndexEnableRedraw(hwndIndx, TRUE);
        aulHandles_.clear();
    };
    // The record count is capped by what the file could hold, so a wrong count reserves little:
    // 100 bytes in records of 16 give at most 7. The inner max avoids a division by zero.
    aulHandles_.reserve(size_t(std::min<uint64_t>(src.cRecords, src.cbFile / std::max<uint64_t>(src.cbRecord, 1) + 1)));
    for (uint64_t k = 0; k < src.cRecords; ++k) {
        const ReadResult<IndexEntry> entry = src.read(k);
        if (!entry)
            return fail(InspectorPrintf("Can't read message index at %08llx, %u byte(s)",
                                        static_cast<unsigned long long>(entry.Error().OffAfter()),
                                        unsigned(src.cbRecord)));
        const int64_t n = int64_t(k) + 1;
        // Any position other than the one asked for counts as a failure, since Follow relies on
        // line and handle staying aligned.
        if (IndexInsert(hwndIndx, n, entry->szText, entry->fs, entry->ulHandle) != n)
            return fail(InspectorPrintf("Can't load message index at %08llx, %u",
                                        static_cast<unsigned long long>((k + 1) * src.cbRecord), unsigned(n)));
        // With duplicate handles the first line wins, as in Follow.
        if (iCurrent < 0 && entry->ulHandle == ulCurrent)
            iCurrent = n;
        aulHandles_.push_back(entry->ulHandle);
    }
    IndexInsert(hwndIndx, int64_t(src.cRecords) + 1, src.szFoot, 0, 0);
    WinSendMsg(hwndIndx, WM_INDXSIZE, MPARAM(src.cbFile / std::max<uint64_t>(src.cbRecord, 1)), MPARAM(src.cbFile));
    // The remembered top may lie past the end if the file has shrunk.
    if (iTop_ >= 0 && iTop_ < IndexItemCount(hwndIndx))
        IndexSetTop(hwndIndx, iTop_);
    // Selecting comes after the top line is restored, because it scrolls the current line into
    // view.
    if (iCurrent >= 0)
        IndexSelect(hwndIndx, iCurrent);
    IndexEnableRedraw(hwndIndx, TRUE);
    // Without a stamp the window stays unclaimed and the next Follow returns false.
    if (stamp) {
        hwndFilled_ = hwndIndx;
        stamp_ = *stamp;
    }
}
