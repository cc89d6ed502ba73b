// The Squish inspector's tables, targets and display step.
#include "bases/squish/squish-inspector.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "bases/inspector/inspector-files.h"
#include "bases/inspector/inspector-messages.h"
#include "bases/inspector/inspector-panels.h"
#include "bases/inspector/inspector-view.h"
#include "bases/readers/index-lines.h"
#include "bases/readers/ranges.h"
#include "bases/readers/squish-fields.h"
#include "bases/readers/view-text.h"
#include "desk/desk.h"
#include "kw-text/controls/mle.h"
#include "res/orx-ids.h"

namespace {

constexpr PanelInfo kBasePanel{IDD_SQUISH, "Base header:"};
constexpr PanelInfo kFramePanel{IDC_SQ_FRAME_GROUP, "Frame header:"};
constexpr PanelInfo kMsgPanel{IDC_SQ_MSG_GROUP, "Message header:"};

// Each of these ids also needs a row in kTargets, or NavigationTarget has no target for it.
constexpr uint16_t kNavigationIds[] = {IDC_SQ_BEGIN_FRAME, IDC_SQ_LAST_FRAME, IDC_SQ_FREE_FRAME,
                                       IDC_SQ_LAST_FREE,   IDC_SQ_NEXT,       IDC_SQ_PREV};
constexpr uint16_t kNoTabStopIds[] = {IDC_SQ_FROM, IDC_SQ_TO,      IDC_SQ_SUBJECT, IDC_SQ_ORIG,
                                      IDC_SQ_DEST, IDC_SQ_WRITTEN, IDC_SQ_ARRIVED, IDC_SQ_FTSC_DATE};
constexpr uint16_t kWideIds[] = {IDD_SQUISH,       IDC_SQ_FRAME_GROUP, IDC_SQ_MSG_GROUP,
                                 IDC_SQ_ATTR_TEXT, IDC_SQ_SUBJECT,     IDC_SQ_REPLIES};

constexpr InspectorFormat kSquishFormat{
    .idDlg = IDD_SQUISH,
    .fsKind = kKindSquish,
    .idClose = IDC_SQ_CLOSE,
    .idView = IDC_SQ_VIEW,
    .idDump = IDC_SQ_DUMP,
    .idRefresh = IDC_SQ_REFRESH,
    .idIndex = IDC_SQ_INDEX,
    .idAnchor = IDC_SQ_SUBJECT,
    .pszIconTitle = "Squish",
    .aidNavigation = kNavigationIds,
    .aidNoTabStop = kNoTabStopIds,
    .aidWide = kWideIds,
};

// The navigation commands: the ids that ask for each target (the views' menus, the
// dialog's fields and buttons) and the chain they set the expected type to.
enum class Target { Current, FirstFrame, LastFrame, FirstFree, LastFree, Next, Prev };
// One navigation command: any of the ids in aid asks for the target. Unused places hold 0, which
// is why NavigationTarget turns down id 0 before it searches.
struct TargetRow {
    std::array<uint16_t, 4> aid;
    Target target;
    int expectedType;  // -1: unchanged
};
constexpr TargetRow kTargets[] = {
    {{IDM_VIEW_REFRESH, IDM_DUMP_REFRESH, IDM_INDX_REFRESH, IDC_SQ_REFRESH}, Target::Current, -1},
    {{IDM_VIEW_FIRST, IDM_DUMP_FIRST, IDM_INDX_FIRST, IDC_SQ_BEGIN_FRAME}, Target::FirstFrame, kFrameNormal},
    {{IDM_VIEW_LAST, IDM_DUMP_LAST, IDM_INDX_LAST, IDC_SQ_LAST_FRAME}, Target::LastFrame, kFrameNormal},
    {{IDM_DUMP_FIRSTFREE, IDC_SQ_FREE_FRAME, 0, 0}, Target::FirstFree, kFrameFree},
    {{IDM_DUMP_LASTFREE, IDC_SQ_LAST_FREE, 0, 0}, Target::LastFree, kFrameFree},
    {{IDM_VIEW_NEXT, IDM_DUMP_NEXT, IDM_INDX_NEXT, IDC_SQ_NEXT}, Target::Next, -1},
    {{IDM_VIEW_PREV, IDM_DUMP_PREV, IDM_INDX_PREV, IDC_SQ_PREV}, Target::Prev, -1},
};

// At least eight digits; a wider value is not cut, so a negative offset cast to uint64_t shows as
// sixteen.
std::string Hex(uint64_t ul) { return InspectorPrintf("%08" PRIx64, ul); }

}  // namespace

void SetSquishBaseDirMaker(BaseDirMaker pfnMake) { SetInspectorBaseDirMaker(pfnMake); }

// The folder and the name are taken apart first, so that only the name gets the .sqd extension and
// is then looked up in that folder.
std::string SquishDataPath(const std::string &szPath)
{
    std::string szDir, szName;
    SplitBasePath(szPath, szDir, szName);
    return FindInFolder(szDir, WithExtension(szName, ".sqd"));
}

// The path is split once; dir_ is the one directory object through which both the data file and
// the index are opened later.
SquishInspector::SquishInspector(std::string szSqdPath) : Inspector(std::move(szSqdPath))
{
    SplitBasePath(Path(), szDir_, szName_);
    dir_ = InspectorBaseDir(szDir_);
}

const InspectorFormat &SquishInspector::Format() const { return kSquishFormat; }

std::string SquishInspector::IndexPath() const { return FindInFolder(szDir_, WithExtension(szName_, ".sqi")); }

// Turns a command into a frame offset without moving there; nothing comes back for an id that is
// no navigation command. The offsets come from sbh_ and frame_ as the last Display left them. They
// are read as signed 32-bit numbers, so a stored 0xFFFFFFFF becomes -1 and not an offset near 4
// GB.
std::optional<int64_t> SquishInspector::NavigationTarget(uint16_t idCommand)
{
    if (idCommand == 0)
        return std::nullopt;  // the rows' padding
    const auto it = std::find_if(std::begin(kTargets), std::end(kTargets), [&](const TargetRow &row) {
        return std::find(row.aid.begin(), row.aid.end(), idCommand) != row.aid.end();
    });
    if (it == std::end(kTargets))
        return std::nullopt;
    // The expected chain changes before the target is checked, also for a refused one.
    if (it->expectedType >= 0)
        expectedType_ = it->expectedType;
    switch (it->target) {
    case Target::Current:
        return offFrame_;
    case Target::FirstFrame:
        return int32_t(sbh_.beginFrame);
    case Target::LastFrame:
        return int32_t(sbh_.lastFrame);
    case Target::FirstFree:
        return int32_t(sbh_.freeFrame);
    case Target::LastFree:
        return int32_t(sbh_.lastFreeFrame);
    case Target::Next:
        return int32_t(frame_.next);
    case Target::Prev:
        return int32_t(frame_.prev);
    }
    return std::nullopt;
}

bool SquishInspector::TargetAccepted(int64_t target) const { return SquishTargetOk(sbh_, target); }

std::unique_ptr<BaseFile> SquishInspector::OpenData() { return dir_->Open(szName_); }

void SquishInspector::ResetPanels(HWND hwndDlg)
{
    ResetPanel(hwndDlg, kBasePanel, kSquishBaseHeaderFields, FALSE);
    ResetPanel(hwndDlg, kFramePanel, kSquishFrameHeaderFields, FALSE);
    ResetPanel(hwndDlg, kMsgPanel, kSquishMsgHeaderFields, FALSE);
}

// Shows the frame at target in all windows, reading everything afresh. The order matters: the base
// header gives the sizes the frame step needs, and the frame header gives the lengths that the
// view and the dump need. sqd_ stays open just for this step, so that DataForRange can share it,
// and is closed at the end so that the base is not held open between steps.
void SquishInspector::Display(HWND hwndDlg, int64_t target)
{
    BeginStep();
    ResetPanels(hwndDlg);
    fFrameShown_ = false;
    lFailedBlock_.reset();
    // Cleared so that an error left by an earlier call is not reported as this one's. If the open
    // fails without setting errno, the message falls back to ENOENT.
    errno = 0;
    sqd_ = OpenData();
    if (!sqd_) {
        const std::string szError = errno ? std::strerror(errno) : std::strerror(ENOENT);
        Report("Can't open base. " + szError + ":", Path());
        ClearView();
        ClearDump();
        return;
    }
    if (ShowBaseHeader(hwndDlg)) {
        // No frame can start inside the base header, so a lower target is moved up to the first
        // frame: with cbHeader 256, a target of 0 shows the frame at 256.
        if (target < sbh_.cbHeader)
            target = sbh_.cbHeader;
        // Set only once the base header has been read. After a failure it keeps the earlier
        // offset, and a refresh tries that frame again.
        offFrame_ = target;
        // The view and the dump are filled only when both headers could be read; the message
        // header is not tried after a failed frame header.
        fFrameShown_ = ShowFrame(hwndDlg) && ShowMsgHeader(hwndDlg);
    }
    if (fFrameShown_) {
        FillView(hwndDlg);
        FillDump(hwndDlg);
    } else {
        // Nothing of an earlier record may stay on show.
        ClearView();
        ClearDump();
    }
    // Filled even when no frame could be shown, so that the user can still pick another frame from
    // the index.
    FillIndexLines(hwndDlg);
    sqd_.reset();
}

// Reads and shows the base header and keeps it in sbh_ for the later steps. On failure sbh_ is
// zeroed, so that no offset of an earlier read is used as a target.
bool SquishInspector::ShowBaseHeader(HWND hwndDlg)
{
    const auto ab = ReadRecordAt<kSquishBaseHeaderSize>(*sqd_, 0);
    const auto base = ab ? DecodeSquishBaseHeader(*ab) : std::nullopt;
    if (!base) {
        sbh_ = SquishBaseHeader{};
        Report("Can't read base header in:", Path());
        return false;
    }
    sbh_ = *base;
    FillPanel(hwndDlg, kBasePanel, kSquishBaseHeaderFields, *ab, "Base header in " + EscapedHostName(Path()) + ":");
    MarkChecks(hwndDlg, CheckSquishBaseHeader(sbh_, sqd_->Size()));
    return true;
}

// Reads the frame header at offFrame_ into frame_, shows it and marks what the checks find. False
// means there is no frame to show, either because the base has none or because the read failed;
// only the second is reported.
bool SquishInspector::ShowFrame(HWND hwndDlg)
{
    const int64_t f = offFrame_;
    // Emptied before any return below, so that after a failure Next and Prev do not follow the
    // links of the frame shown before.
    frame_ = SquishFrameHeader{};
    // A base without frames shows its header only.
    if (f == sbh_.cbHeader && f == int64_t(int32_t(sbh_.endFrame)))
        return false;
    // A negative offset is turned into an error here, since the cast would make it a huge position
    // in the file.
    const auto ab = f >= 0 ? ReadRecordAt<kSquishFrameHeaderSize>(*sqd_, uint64_t(f))
                           : ReadResult<std::array<uint8_t, kSquishFrameHeaderSize>>(ReadError{});
    const auto frame = ab ? DecodeSquishFrameHeader(*ab) : std::nullopt;
    if (!frame) {
        Report("Can't read frame header at " + Hex(uint64_t(f)) + " in:", Path());
        return false;
    }
    frame_ = *frame;
    FillPanel(hwndDlg, kFramePanel, kSquishFrameHeaderFields, *ab, "Frame header at " + Hex(uint64_t(f)) + ":");
    SquishReader reader(*sqd_, nullptr);
    const ZeroSearch zero = reader.FindTextZero(uint64_t(f), sbh_, frame_);
    // The result of the search is no field of the header, so FillPanel does not cover it and it is
    // set by hand. The same result goes into the frame check below.
    WinSetDlgItemText(hwndDlg, IDC_SQ_TEXT_ZERO, FormatZeroSearch(zero).c_str());
    MarkChecks(hwndDlg, CheckSquishFrame(sbh_, uint64_t(f), frame_, expectedType_, zero));
    // While no chain is expected, the first frame shown decides it, and later steps along Next and
    // Prev are checked against its type. This comes after the check, so that the frame itself is
    // judged without an expectation.
    if (expectedType_ == -1)
        expectedType_ = frame_.type;
    return true;
}

bool SquishInspector::ShowMsgHeader(HWND hwndDlg)
{
    // The distance is the frame header size the base states, not the constant used for reading: a
    // frame at 256 with cbFrameHeader 28 has its message header at 284.
    const uint64_t off = uint64_t(offFrame_) + sbh_.cbFrameHeader;
    const auto ab = ReadRecordAt<kSquishMsgHeaderSize>(*sqd_, off);
    const auto msg = ab ? DecodeSquishMsgHeader(*ab) : std::nullopt;
    if (!msg) {
        Report("Can't read message header at " + Hex(off) + " in:", Path());
        return false;
    }
    FillPanel(hwndDlg, kMsgPanel, kSquishMsgHeaderFields, *ab, "Message header at " + Hex(off) + ":");
    MarkChecks(hwndDlg, CheckSquishMsgHeader(sbh_, *msg));
    return true;
}

void SquishInspector::ClearView() { InspectorClearView(hwndView); }

void SquishInspector::ClearDump() { InspectorClearDump(hwndDump, fFrameShown_); }

// Finds the file to read a range from, or returns null when there is nothing to read. During
// Display that is the open sqd_; at other times the file is opened into own, so the pointer is
// good only while the caller keeps own. State No ends silently, while a bad length is reported.
// After a bad length or a failed open the child window is sent the range's offset with a length of
// 0.
BaseFile *SquishInspector::DataForRange(const RangeAnswer &answer, HWND hwndChild, uint16_t msgRange,
                                        std::unique_ptr<BaseFile> &own)
{
    if (answer.state == RangeAnswer::State::No)
        return nullptr;
    BaseFile *pfile = nullptr;
    if (answer.state == RangeAnswer::State::Ok) {
        pfile = sqd_.get();
        if (!pfile) {
            own = OpenData();
            pfile = own.get();
        }
    } else if (answer.state == RangeAnswer::State::BadLength) {
        Report(answer.Error());
    }
    if (!pfile)
        WinSendMsg(hwndChild, msgRange, MPARAM(answer.range.off), 0);
    return pfile;
}

// Loads the message text through the converter and hands it to the view window. The window is
// cleared first, so each early return leaves it empty instead of showing the previous message.
void SquishInspector::FillView(HWND)
{
    if (!hwndView)
        return;
    ClearView();
    if (!fFrameShown_)
        return;
    const RangeAnswer answer = SquishTextRange(sbh_, uint64_t(offFrame_), frame_);
    std::unique_ptr<BaseFile> own;
    BaseFile *pfile = DataForRange(answer, hwndView, WM_VIEWTEXTRANGE, own);
    if (!pfile)
        return;
    if (answer.range.End() > sbh_.endFrame)
        AppAssert("tell(pspy->hfile) + cch <= pspy->sbh.lfmFrameEnd", "squish-inspector", __LINE__);
    SquishReader reader(*pfile, nullptr);
    // The converter counts cbCtrl from the first byte it is fed, so the range has to begin with
    // the control information and be read from its start.
    const ViewText view = LoadViewText(
        [&](uint64_t pos, std::span<uint8_t> ab) { return reader.ReadRange(answer.range, pos, ab); }, answer.range.cb,
        ViewConverter::Squish(frame_.cbCtrl, (DeskViewOptions() & kViewSoftReturns) != 0));
    if (view.error) {
        Report(InspectorPrintf("Can't read message text at %08" PRIx64 ", %u byte(s)", view.error->OffAfter(),
                               unsigned(view.error->cbWant)));
        ClearView();
        return;
    }
    InspectorShowViewText(hwndView, view, answer.range);
}

// Reads no frame data itself: it resets the window's range, has it refreshed and adds the tail
// marks. The bytes are supplied by ServeBlock.
void SquishInspector::FillDump(HWND)
{
    if (!hwndDump)
        return;
    if (!fFrameShown_) {
        ClearDump();
        return;
    }
    WinSendMsg(hwndDump, WM_DUMPRANGE, 0, 0);
    WinSendMsg(hwndDump, HDM_REFRESH, 0, 0);
    for (const DumpMark &mark : SquishTailMarks(sbh_, uint64_t(offFrame_), frame_))
        WinSendMsg(hwndDump, HDM_ADDMARK, MPARAM(mark.first), MPARAM(mark.last));
}

// Answers the dump window's request for a block. It can come after Display has closed sqd_;
// DataForRange then opens the file for this one call, and own closes it on return. The range is
// worked out anew from sbh_ and frame_, so these must still describe the frame on show.
MRESULT SquishInspector::ServeBlock(HWND, HDB *phdb)
{
    if (!hwndDump || !phdb || !fFrameShown_)
        return 0;
    const RangeAnswer answer = SquishDumpRange(sbh_, uint64_t(offFrame_), frame_);
    std::unique_ptr<BaseFile> own;
    BaseFile *pfile = DataForRange(answer, hwndDump, WM_DUMPRANGE, own);
    if (!pfile)
        return 0;
    const DumpSource src{.off = int64_t(answer.range.off),
                         .cb = int64_t(answer.range.cb),
                         .lEnd = int64_t(sbh_.endFrame),
                         .pszSeekError = "Can't seek to frame data at",
                         .pszReadError = "Can't read frame data at"};
    return InspectorServeBlock(*this, *pfile, src, phdb);
}

void SquishInspector::FillIndex(HWND hwndDlg)
{
    index_.Forget();  // a new window is filled afresh
    FillIndexLines(hwndDlg);
}

// Brings the index window in line with the index file and the current frame. If Follow reports
// that the lines on show still serve, the file is not opened; otherwise the list is begun again
// and read in full.
void SquishInspector::FillIndexLines(HWND)
{
    if (!hwndIndx)
        return;
    const std::string szSqi = IndexPath();
    // Taken before the file is read, so that a change made during the reading is not covered by
    // the stamp kept with the lines.
    const std::optional<IndexStamp> stamp = StampOf(szSqi);
    if (index_.Follow(hwndIndx, stamp, uint32_t(offFrame_)))
        return;
    index_.Begin(hwndIndx);
    std::string szDir, szName;
    SplitBasePath(szSqi, szDir, szName);
    errno = 0;
    std::unique_ptr<BaseFile> sqi = dir_->Open(szName);  // the index lies beside the data file
    if (!sqi) {
        const std::string szError = errno ? std::strerror(errno) : std::strerror(ENOENT);
        Report("Can't open file. " + szError + ":", szSqi);
        return;
    }
    // An empty index is no error; the list just stays without lines.
    if (sqi->Size() == 0)
        return;
    // The reader needs a data file, so the index stands in for it; calls that read frames must not
    // be made on this reader.
    SquishReader reader(*sqi, sqi.get());  // only the index is read here
    IndexSource src;
    src.szHead = SquishIndexHeaderLine();
    src.szFoot = SquishIndexFooterLine();
    // A partial record at the end is read too: its short read is reported.
    src.cRecords = reader.IndexCount() + (reader.IndexTrailingBytes() ? 1 : 0);
    src.cbRecord = kSquishIndexRecordSize;
    src.cbFile = sqi->Size();
    src.read = [&](uint64_t k) -> ReadResult<IndexEntry> {
        const auto rec = reader.ReadIndex(k);
        if (!rec)
            return rec.Error();
        // Records count from 0 but lines from 1. The frame offset goes along as the item's handle,
        // which GoToIndexItem reads back.
        return IndexEntry{SquishIndexLine(uint32_t(k + 1), *rec),
                          SquishIndexInactive(*rec) ? uint16_t(TIS_GREY) : uint16_t(0), rec->frame};
    };
    index_.Fill(*this, hwndIndx, src, uint32_t(offFrame_), stamp);
}

// Shows the frame of the selected index line. A handle of 0 covers both no selection and a record
// that names no frame; either way there is nowhere to go, so it beeps. expectedType_ is left
// alone, so the frame is checked against the chain followed so far.
void SquishInspector::GoToIndexItem(HWND hwndDlg)
{
    const int64_t iItem = hwndIndx ? IndexSelection(hwndIndx) : -1;
    const uint32_t offItem = iItem >= 0 ? IndexItemHandle(hwndIndx, iItem) : 0;
    if (offItem == 0) {
        ErrorBeep();
        return;
    }
    Display(hwndDlg, int64_t(offItem));
}
