// What the Hudson inspector gives its child windows: the text assembled from the
// header's 256-byte records, the dump of those whole records with each length byte
// and the tail after each text marked, and MsgIdx.bbs beside MsgToIdx.bbs as the
// index's lines.
#include <algorithm>
#include <cinttypes>
#include <vector>

#include "bases/hudson/hudson-inspector.h"
#include "bases/inspector/inspector-files.h"
#include "bases/inspector/inspector-messages.h"
#include "bases/inspector/inspector-view.h"
#include "bases/readers/index-lines.h"
#include "bases/readers/ranges.h"
#include "bases/readers/view-text.h"
#include "desk/desk.h"

namespace {

// The length bytes of this many records are read at once for the dump's marks.
constexpr size_t kMarkChunkRecords = 255;

}  // namespace

void HudsonInspector::ClearView() { InspectorClearView(hwndView); }

void HudsonInspector::ClearDump()
{
    if (!hwndDump)
        return;
    WinSendMsg(hwndDump, WM_DUMPRANGE, 0, 0);
    // With no header shown the control's request finds nothing to serve.
    const bool fShown = fHeaderShown_;
    fHeaderShown_ = false;
    WinSendMsg(hwndDump, HDM_REFRESH, 0, 0);
    fHeaderShown_ = fShown;
}

void HudsonInspector::FillView(HWND)
{
    if (!hwndView)
        return;
    ClearView();
    if (!fHeaderShown_)
        return;
    const RangeAnswer answer = HudsonTextRange(info_, hdr_);
    if (answer.state != RangeAnswer::State::Ok)
        return;
    const std::unique_ptr<BaseFile> txt = OpenFile(kMsgTxtName);
    if (!txt) {
        WinSendMsg(hwndView, WM_VIEWTEXTRANGE, MPARAM(answer.range.off), 0);
        return;
    }
    if (answer.range.End() > txt->Size())
        AppAssert("tell(pspy->hfile) + cch <= pspy->cbTxtFile", "hudson-windows", __LINE__);
    HudsonReader reader(*txt, nullptr, txt.get(), nullptr, nullptr);
    const ViewText view = LoadHudsonViewText(reader, hdr_, (DeskViewOptions() & kViewSoftReturns) != 0);
    if (view.error) {
        Report(InspectorPrintf("Can't read message text at %08" PRIx64 ", %u byte(s)", view.error->OffAfter(),
                               unsigned(view.error->cbWant)));
        ClearView();
        return;
    }
    InspectorShowViewText(hwndView, view, answer.range);
}

void HudsonInspector::FillDump(HWND)
{
    if (!hwndDump)
        return;
    if (!fHeaderShown_) {
        ClearDump();
        return;
    }
    WinSendMsg(hwndDump, WM_DUMPRANGE, 0, 0);
    WinSendMsg(hwndDump, HDM_REFRESH, 0, 0);
    const RangeAnswer answer = HudsonTextRange(info_, hdr_);
    if (answer.state == RangeAnswer::State::Ok && hdr_.msgNum != 0)
        MarkTextRecords(answer.range);
}

// Every record of the range that MsgTxt.bbs holds gets its length byte marked, and the
// tail after its text when the text is shorter than 255 characters. The marks go to
// the dump in one list, as many as the list holds.
void HudsonInspector::MarkTextRecords(const ByteRange &range)
{
    const std::unique_ptr<BaseFile> txt = dir_->Open(kMsgTxtName);
    if (!txt)
        return;
    std::vector<HDMARK> amark;
    std::vector<uint8_t> ab(kMarkChunkRecords * kHudsonTextRecordSize);
    const uint64_t end = std::min<uint64_t>(range.End(), txt->Size());
    constexpr size_t kMostMarks = UINT16_MAX;
    for (uint64_t off = range.off; off < end && amark.size() + 2 <= kMostMarks; off += ab.size()) {
        const size_t cb = txt->ReadAt(off, std::span(ab).first(size_t(std::min<uint64_t>(ab.size(), end - off))));
        if (cb == 0)
            break;
        for (const DumpMark &mark : HudsonDumpMarks(off, std::span(ab).first(cb)))
            if (amark.size() < kMostMarks)
                amark.push_back({int64_t(mark.first), int64_t(mark.last)});
        if (cb < ab.size())
            break;
    }
    const HDMARKS marks{uint16_t(amark.size()), amark.data()};
    WinSendMsg(hwndDump, HDM_SETMARKS, MPFROMP(&marks), 0);
}

MRESULT HudsonInspector::ServeBlock(HWND, HDB *phdb)
{
    if (!hwndDump || !phdb || !fHeaderShown_ || info_.totalMsgs == 0 || hdr_.msgNum == 0)
        return 0;
    const RangeAnswer answer = HudsonTextRange(info_, hdr_);
    if (answer.state != RangeAnswer::State::Ok) {
        WinSendMsg(hwndDump, WM_DUMPRANGE, MPARAM(answer.range.off), 0);
        return 0;
    }
    const std::unique_ptr<BaseFile> txt = OpenFile(kMsgTxtName);
    if (!txt) {
        WinSendMsg(hwndDump, WM_DUMPRANGE, MPARAM(answer.range.off), 0);
        return 0;
    }
    const DumpSource src{.off = int64_t(answer.range.off),
                         .cb = int64_t(answer.range.cb),
                         .lEnd = int64_t(txt->Size()),
                         .pszSeekError = "Can't seek to message text at",
                         .pszReadError = "Can't read message text at",
                         .pszEndAssertion = "phdb->lOff + cbData <= filelength(pspy->hfile)"};
    return InspectorServeBlock(*this, *txt, src, phdb);
}

void HudsonInspector::FillIndex(HWND)
{
    hwndIndexFilled_ = nullptr;  // a new window is filled afresh
    FillIndexLines();
}

void HudsonInspector::FillIndexLines()
{
    if (!hwndIndx)
        return;
    const int64_t iCurrent = offHeader_ / int64_t(kHudsonHeaderSize) + 1;
    // Index files unchanged since they were read into this window only move the
    // selection.
    const auto idxStamp = StampOf(szDir_ + FileName(kMsgIdxName));
    const auto toIdxStamp = StampOf(szDir_ + FileName(kMsgToIdxName));
    if (fInfoShown_ && InspectorFilesOnDisk() && idxStamp && toIdxStamp && hwndIndexFilled_ == hwndIndx &&
        *idxStamp == idxStamp_ && *toIdxStamp == toIdxStamp_) {
        // A header past the index's records has no line, and none stays selected.
        if (iCurrent <= cIndexLines_)
            IndexSelect(hwndIndx, iCurrent);
        else
            IndexDeselect(hwndIndx);
        return;
    }
    hwndIndexFilled_ = nullptr;
    cIndexLines_ = 0;
    const int64_t iTop = IndexTopItem(hwndIndx);
    IndexReset(hwndIndx);
    if (!fInfoShown_)
        return;
    const std::unique_ptr<BaseFile> idx = OpenFile(kMsgIdxName);
    if (!idx)
        return;
    const std::unique_ptr<BaseFile> toIdx = OpenFile(kMsgToIdxName);
    if (!toIdx)
        return;
    HudsonReader reader(*idx, nullptr, nullptr, idx.get(), toIdx.get());
    if (reader.IdxCount() != reader.ToIdxCount())
        AppAssert("cbHmi / sizeof(HMI) == cbHti / sizeof(HTI)", "hudson-windows", __LINE__);
    if (idx->Size() == 0 || toIdx->Size() == 0)
        return;
    IndexEnableRedraw(hwndIndx, FALSE);
    IndexInsert(hwndIndx, 0, HudsonIndexHeaderLine(), 0, 0);
    const uint64_t cRecords = std::min(reader.IdxCount(), reader.ToIdxCount());
    int64_t n = 0;
    for (uint64_t k = 0; k < cRecords; ++k) {
        const auto rec = reader.ReadIdx(k);
        const auto name = reader.ReadToIdx(k);
        if (!rec || !name)
            break;  // a file cut short since: the lines so far stand
        const uint16_t fs = HudsonIndexInactive(*rec) ? TIS_GREY : 0;
        if (IndexInsert(hwndIndx, n + 1, HudsonIndexLine(*rec, *name), fs, rec->msgNum) != n + 1) {
            Report(InspectorPrintf("Can't load message index %u", unsigned(rec->msgNum)));
            IndexReset(hwndIndx);
            IndexEnableRedraw(hwndIndx, TRUE);
            return;
        }
        ++n;
    }
    IndexInsert(hwndIndx, n + 1, HudsonIndexFooterLine(), 0, 0);
    WinSendMsg(hwndIndx, WM_INDXSIZE, MPARAM(idx->Size() / kHudsonIdxSize), MPARAM(idx->Size()));
    if (iTop >= 0 && iTop < IndexItemCount(hwndIndx))
        IndexSetTop(hwndIndx, iTop);
    if (iCurrent <= n)
        IndexSelect(hwndIndx, iCurrent);
    IndexEnableRedraw(hwndIndx, TRUE);
    cIndexLines_ = n;
    if (idxStamp && toIdxStamp) {
        hwndIndexFilled_ = hwndIndx;
        idxStamp_ = *idxStamp;
        toIdxStamp_ = *toIdxStamp;
    }
}

void HudsonInspector::GoToIndexItem(HWND hwndDlg)
{
    const int64_t iItem = hwndIndx ? IndexSelection(hwndIndx) : -1;
    if (iItem < 1 || IndexItemHandle(hwndIndx, iItem) == 0) {
        ErrorBeep();
        return;
    }
    // The line's place in the index, not its message number, names the header.
    Display(hwndDlg, (iItem - 1) * int64_t(kHudsonHeaderSize));
}
