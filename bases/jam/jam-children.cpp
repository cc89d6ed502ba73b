// What the JAM inspector's view, dump and index windows are given: the message text
// from the .JDT converted into the view, the dump's blocks of that text, and the .JDX
// as the index's lines with deleted entries inactive.
#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <utility>

#include "bases/inspector/inspector-files.h"
#include "bases/inspector/inspector-messages.h"
#include "bases/inspector/inspector-view.h"
#include "bases/jam/jam-inspector.h"
#include "bases/readers/index-lines.h"
#include "bases/readers/ranges.h"
#include "bases/readers/view-text.h"
#include "desk/desk.h"

namespace {

// Reads errno as the last failed call left it, so it must run before any other call can change it.
// OpenSibling zeroes errno before an open; a failure that sets nothing is therefore worded as
// ENOENT, a missing file, and not as success.
std::string ErrorText() { return std::strerror(errno ? errno : ENOENT); }

}  // namespace

// Shared by FillView and ServeBlock, which can both meet the same missing .JDT in one step. The
// flag is set after the report, so a step that already had its box leaves it false and a later
// step can still tell the user. FillView lowers it again once the file opens, so a second
// disappearance is told anew.
void JamInspector::SayTextMissing()
{
    if (fTextMissingSaid_ || Reported())
        return;
    Report("Can't open file. " + ErrorText() + ":", ViewPath());
    fTextMissingSaid_ = true;
}

void JamInspector::FillView(HWND)
{
    if (!hwndView)
        return;
    // Clearing comes before the tests, so that an early return leaves an empty view and not the
    // text of the message shown before.
    InspectorClearView(hwndView);
    if (!fMsgShown_)
        return;
    const RangeAnswer answer = JamTextRange(base_, msg_);
    if (answer.state == RangeAnswer::State::No)
        return;
    // A range that is neither No nor Ok has an offset worth showing but no text to load: the view
    // gets the offset and a zero, and the .JDT is not opened.
    if (answer.state != RangeAnswer::State::Ok) {
        WinSendMsg(hwndView, WM_VIEWTEXTRANGE, MPARAM(answer.range.off), 0);
        return;
    }
    const std::unique_ptr<BaseFile> jdt = OpenSibling(".jdt");
    if (!jdt) {
        // A missing text file is said once; the header's text fields carry its mark.
        SayTextMissing();
        WinSendMsg(hwndView, WM_VIEWTEXTRANGE, MPARAM(answer.range.off), 0);
        return;
    }
    fTextMissingSaid_ = false;
    if (answer.range.End() > jdt->Size())
        AppAssert("tell(hfile) + cch <= filelength(hfile)", "jam-children", __LINE__);
    // The callback borrows jdt and answer, which both live until this function returns. The
    // soft-return option is read at each fill, so a changed setting shows at the next FillView.
    const ViewText view =
        LoadViewText([&](uint64_t pos, std::span<uint8_t> ab) { return ReadRangeOf(jdt.get(), answer.range, pos, ab); },
                     answer.range.cb, ViewConverter::Plain((DeskViewOptions() & kViewSoftReturns) != 0));
    // Text read before the failure is not shown: the box names the offset and the byte count
    // wanted, and the view is emptied again.
    if (view.error) {
        Report(InspectorPrintf("Can't read message text at %08" PRIx64 ", %u byte(s)", view.error->OffAfter(),
                               unsigned(view.error->cbWant)));
        InspectorClearView(hwndView);
        return;
    }
    InspectorShowViewText(hwndView, view, answer.range);
}

void JamInspector::ClearDump() { InspectorClearDump(hwndDump, fMsgShown_); }

void JamInspector::FillDump(HWND)
{
    if (!hwndDump)
        return;
    if (!fMsgShown_) {
        ClearDump();
        return;
    }
    // No bytes are sent from here. The old range and marks are reset first and the refresh comes
    // last, so the window redraws without the previous message's state; its contents come through
    // ServeBlock.
    WinSendMsg(hwndDump, WM_DUMPRANGE, 0, 0);
    WinSendMsg(hwndDump, HDM_SETMARKS, 0, 0);
    WinSendMsg(hwndDump, HDM_REFRESH, 0, 0);
}

// Works out the range and opens the .JDT again for each block, so no file stays open between
// blocks and the length used is the current one. It returns 0 when there is no message, range or
// file to serve from.
MRESULT JamInspector::ServeBlock(HWND, HDB *phdb)
{
    if (!hwndDump || !phdb || !fMsgShown_)
        return 0;
    const RangeAnswer answer = JamTextRange(base_, msg_);
    if (answer.state == RangeAnswer::State::No)
        return 0;
    if (answer.state != RangeAnswer::State::Ok) {
        WinSendMsg(hwndDump, WM_DUMPRANGE, MPARAM(answer.range.off), 0);
        return 0;
    }
    const std::unique_ptr<BaseFile> jdt = OpenSibling(".jdt");
    if (!jdt) {
        SayTextMissing();
        WinSendMsg(hwndDump, WM_DUMPRANGE, MPARAM(answer.range.off), 0);
        return 0;
    }
    // Two limits travel together: off and cb bound this message's text, while lEnd is the length
    // of the whole .JDT. Each has its own assertion text.
    const DumpSource src{.off = int64_t(answer.range.off),
                         .cb = int64_t(answer.range.cb),
                         .lEnd = int64_t(jdt->Size()),
                         .pszSeekError = "Can't seek to message text at",
                         .pszReadError = "Can't read message text at",
                         .pszEndAssertion = "phdb->lOff + cbData <= filelength(hfile)",
                         .pszBeforeEndAssertion = "phdb->lOff < loff + (LONG) cb"};
    return InspectorServeBlock(*this, *jdt, src, phdb);
}

void JamInspector::FillIndex(HWND)
{
    index_.Forget();  // a new window is filled afresh
    FillIndexLines();
}

// Runs at the end of a display step and when an index window is filled. If Follow accepts the
// stamp, the lines already there stay and the .JDX is not opened; otherwise they are built again
// from the file.
void JamInspector::FillIndexLines()
{
    if (!hwndIndx || !fIndexThere_)
        return;
    // Lines made with another base message number are made again.
    if (ulIndexBase_ != base_.baseMsgNum)
        index_.Forget();
    // The stamp is taken before the file is read. If the .JDX changes during the fill, the lines
    // carry the older stamp and the next comparison can see the difference.
    const std::optional<IndexStamp> stamp = StampOf(IndexPath());
    if (index_.Follow(hwndIndx, stamp, uint32_t(offMsg_)))
        return;
    index_.Begin(hwndIndx);
    const std::unique_ptr<BaseFile> jdx = OpenSibling(".jdx");
    if (!jdx) {
        Report("Can't open file. " + ErrorText() + ":", IndexPath());
        return;
    }
    if (jdx->Size() == 0)
        return;
    JamReader reader(*jdx, nullptr, jdx.get());  // only the index is read here
    const uint32_t ulBase = base_.baseMsgNum;
    IndexSource src;
    src.szHead = JamIndexHeaderLine();
    src.szFoot = JamIndexFooterLine();
    // A partial last record is read too, and its read fails.
    src.cRecords = reader.IndexCount() + (reader.IndexTrailingBytes() ? 1 : 0);
    src.cbRecord = kJamIndexRecordSize;
    src.cbFile = jdx->Size();
    src.read = [&](uint64_t k) -> ReadResult<IndexEntry> {
        const ReadResult<JamIndexRecord> rec = reader.ReadIndex(k);
        if (!rec)
            return rec.Error();
        // The header offset goes along with the line because GoToIndexItem later reads it back as
        // the item's handle and makes it the display target.
        return IndexEntry{JamIndexLine(ulBase, k, *rec), JamIndexInactive(*rec) ? uint16_t(TIS_GREY) : uint16_t(0),
                          rec->hdrOffset};
    };
    index_.Fill(*this, hwndIndx, src, uint32_t(offMsg_), stamp);
    // Recorded after a fill only. The early returns above leave the old number, so the comparison
    // at the top still notices a changed base number next time.
    ulIndexBase_ = ulBase;
}

void JamInspector::GoToIndexItem(HWND hwndDlg)
{
    const int64_t iItem = hwndIndx ? IndexSelection(hwndIndx) : -1;
    // Zero serves as "nothing to go to": no index window, no selection and an item with handle 0
    // all end in the beep.
    const uint32_t offItem = iItem >= 0 ? IndexItemHandle(hwndIndx, iItem) : 0;
    if (offItem == 0) {
        ErrorBeep();
        return;
    }
    // A deleted entry's offset is -1, which the display step raises to the first header.
    Display(hwndDlg, int64_t(int32_t(offItem)));
}
