// The Squish inspector's tables, targets and display step.
#include "bases/squish/squish-inspector.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "bases/inspector/inspector-messages.h"
#include "bases/inspector/inspector-panels.h"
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

BaseDirMaker pfnMakeDir = nullptr;

std::unique_ptr<BaseDir> MakeDir(const std::string &szDir)
{
    if (pfnMakeDir)
        return pfnMakeDir(szDir);
    return std::make_unique<DiskBaseDir>(szDir);
}

std::string Hex(uint64_t ul) { return InspectorPrintf("%08" PRIx64, ul); }

void SplitPath(const std::string &szPath, std::string &szDir, std::string &szName)
{
    const size_t iSlash = szPath.rfind('/');
    szDir = iSlash == std::string::npos ? std::string() : szPath.substr(0, iSlash + 1);
    szName = szPath.substr(szDir.size());
}

// The name with its extension replaced, the new one in the letter case of the old.
std::string WithExtension(const std::string &szName, const char *pszLower)
{
    const size_t iDot = szName.rfind('.');
    const std::string szStem = iDot == std::string::npos || iDot == 0 ? szName : szName.substr(0, iDot);
    const bool fLower =
        iDot != std::string::npos && iDot + 1 < szName.size() && std::islower(uint8_t(szName[iDot + 1]));
    std::string szExt = pszLower;
    if (!fLower)
        for (char &ch : szExt)
            ch = char(std::toupper(uint8_t(ch)));
    return szStem + szExt;
}

}  // namespace

void SetSquishBaseDirMaker(BaseDirMaker pfnMake) { pfnMakeDir = pfnMake; }

std::string SquishDataPath(const std::string &szPath)
{
    std::string szDir, szName;
    SplitPath(szPath, szDir, szName);
    const std::string szSqd = WithExtension(szName, ".sqd");
    if (const auto found = MakeDir(szDir)->Find(szSqd))
        return *found;
    return szDir + szSqd;
}

SquishInspector::SquishInspector(std::string szSqdPath) : Inspector(std::move(szSqdPath))
{
    SplitPath(Path(), szDir_, szName_);
    dir_ = MakeDir(szDir_);
}

const InspectorFormat &SquishInspector::Format() const { return kSquishFormat; }

std::string SquishInspector::StatusText() const { return "Viewing base in " + Path(); }

std::string SquishInspector::IndexPath() const
{
    const std::string szSqi = WithExtension(szName_, ".sqi");
    if (const auto found = dir_->Find(szSqi))
        return *found;
    return szDir_ + szSqi;
}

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

void SquishInspector::Display(HWND hwndDlg, int64_t target)
{
    BeginStep();
    ResetPanels(hwndDlg);
    fFrameShown_ = false;
    lFailedBlock_.reset();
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
        if (target < sbh_.cbHeader)
            target = sbh_.cbHeader;
        offFrame_ = target;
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
    FillIndexLines(hwndDlg);
    sqd_.reset();
}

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
    FillPanel(hwndDlg, kBasePanel, kSquishBaseHeaderFields, *ab, "Base header in " + Path() + ":");
    MarkChecks(hwndDlg, CheckSquishBaseHeader(sbh_, sqd_->Size()));
    return true;
}

bool SquishInspector::ShowFrame(HWND hwndDlg)
{
    const int64_t f = offFrame_;
    frame_ = SquishFrameHeader{};
    // A base without frames shows its header only.
    if (f == sbh_.cbHeader && f == int64_t(int32_t(sbh_.endFrame)))
        return false;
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
    WinSetDlgItemText(hwndDlg, IDC_SQ_TEXT_ZERO, FormatZeroSearch(zero).c_str());
    MarkChecks(hwndDlg, CheckSquishFrame(sbh_, uint64_t(f), frame_, expectedType_, zero));
    if (expectedType_ == -1)
        expectedType_ = frame_.type;
    return true;
}

bool SquishInspector::ShowMsgHeader(HWND hwndDlg)
{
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

void SquishInspector::ClearView()
{
    if (!hwndView)
        return;
    WinSendMsg(hwndView, WM_VIEWTEXTRANGE, 0, 0);
    WinSendMsg(hwndView, MLM_DELETE, 0, WinSendMsg(hwndView, MLM_QUERYTEXTLENGTH, 0, 0));
}

void SquishInspector::ClearDump()
{
    if (!hwndDump)
        return;
    WinSendMsg(hwndDump, WM_DUMPRANGE, 0, 0);
    WinSendMsg(hwndDump, HDM_SETMARKS, 0, 0);
    // With no record shown the control's request finds nothing to serve.
    const bool fShown = fFrameShown_;
    fFrameShown_ = false;
    WinSendMsg(hwndDump, HDM_REFRESH, 0, 0);
    fFrameShown_ = fShown;
}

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
    const ViewText view = LoadViewText(
        [&](uint64_t pos, std::span<uint8_t> ab) { return reader.ReadRange(answer.range, pos, ab); }, answer.range.cb,
        ViewConverter::Squish(frame_.cbCtrl, (DeskViewOptions() & kViewSoftReturns) != 0));
    if (view.error) {
        Report(InspectorPrintf("Can't read message text at %08" PRIx64 ", %u byte(s)", view.error->OffAfter(),
                               unsigned(view.error->cbWant)));
        ClearView();
        return;
    }
    const std::string sz = view.fCut ? view.text + ViewCutNotice(view.text.size()) : view.text;
    WinSendMsg(hwndView, MLM_FORMAT, MLFIE_NOTRANS, 0);
    WinSendMsg(hwndView, MLM_DISABLEREFRESH, 0, 0);
    IPT ipt = 0;
    WinSendMsg(hwndView, MLM_SETIMPORTEXPORT, MPFROMP(sz.data()), MPARAM(sz.size()));
    WinSendMsg(hwndView, MLM_IMPORT, MPFROMP(&ipt), MPARAM(sz.size()));
    WinSendMsg(hwndView, WM_VIEWTEXTRANGE, MPARAM(answer.range.off), MPARAM(answer.range.cb));
    WinSendMsg(hwndView, MLM_ENABLEREFRESH, 0, 0);
}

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
    hwndIndexFilled_ = nullptr;  // a new window is filled afresh
    FillIndexLines(hwndDlg);
}

void SquishInspector::FillIndexLines(HWND)
{
    if (!hwndIndx)
        return;
    const std::string szSqi = IndexPath();
    // An index unchanged since it was read into this window only moves the selection.
    struct stat st {};
    const bool fStat = ::stat(szSqi.c_str(), &st) == 0;
    const IndexStamp stamp{fStat ? uint64_t(st.st_size) : 0,
                           fStat ? int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec : 0};
    if (fStat && pfnMakeDir == nullptr && hwndIndexFilled_ == hwndIndx && stamp == indexStamp_) {
        for (size_t i = 0; i < aulIndexFrames_.size(); ++i)
            if (int64_t(aulIndexFrames_[i]) == offFrame_) {
                IndexSelect(hwndIndx, int64_t(i) + 1);
                return;
            }
        return;
    }
    hwndIndexFilled_ = nullptr;
    aulIndexFrames_.clear();
    const int64_t iTop = IndexTopItem(hwndIndx);
    IndexReset(hwndIndx);
    std::string szDir, szName;
    SplitPath(szSqi, szDir, szName);
    errno = 0;
    std::unique_ptr<BaseFile> sqi = dir_->Open(szName);  // the index lies beside the data file
    if (!sqi) {
        const std::string szError = errno ? std::strerror(errno) : std::strerror(ENOENT);
        Report("Can't open file. " + szError + ":", szSqi);
        return;
    }
    const uint64_t cbSqi = sqi->Size();
    if (cbSqi == 0)
        return;
    IndexEnableRedraw(hwndIndx, FALSE);
    IndexInsert(hwndIndx, 0, SquishIndexHeaderLine(), 0, 0);
    SquishReader reader(*sqi, sqi.get());  // only the index is read here
    const uint64_t cRecords = reader.IndexCount();
    int64_t iCurrent = -1;
    auto fail = [&](const std::string &sz) {
        Report(sz);
        IndexReset(hwndIndx);
        IndexEnableRedraw(hwndIndx, TRUE);
        aulIndexFrames_.clear();
    };
    aulIndexFrames_.reserve(size_t(cRecords));
    // A partial record at the end is read too: its short read is reported.
    const uint64_t cReads = cRecords + (reader.IndexTrailingBytes() ? 1 : 0);
    for (uint64_t k = 0; k < cReads; ++k) {
        const auto rec = reader.ReadIndex(k);
        if (!rec)
            return fail(InspectorPrintf("Can't read message index at %08" PRIx64 ", %u byte(s)", rec.Error().OffAfter(),
                                        unsigned(kSquishIndexRecordSize)));
        const int64_t n = int64_t(k) + 1;
        const uint16_t fs = SquishIndexInactive(*rec) ? TIS_GREY : 0;
        if (IndexInsert(hwndIndx, n, SquishIndexLine(uint32_t(n), *rec), fs, rec->frame) != n)
            return fail(InspectorPrintf("Can't load message index at %08" PRIx64 ", %u",
                                        (k + 1) * kSquishIndexRecordSize, unsigned(n)));
        if (iCurrent < 0 && int64_t(rec->frame) == offFrame_)
            iCurrent = n;
        aulIndexFrames_.push_back(rec->frame);
    }
    IndexInsert(hwndIndx, int64_t(cRecords) + 1, SquishIndexFooterLine(), 0, 0);
    WinSendMsg(hwndIndx, WM_INDXSIZE, MPARAM(cbSqi / kSquishIndexRecordSize), MPARAM(cbSqi));
    if (iTop >= 0 && iTop < IndexItemCount(hwndIndx))
        IndexSetTop(hwndIndx, iTop);
    if (iCurrent >= 0)
        IndexSelect(hwndIndx, iCurrent);
    IndexEnableRedraw(hwndIndx, TRUE);
    hwndIndexFilled_ = hwndIndx;
    indexStamp_ = stamp;
}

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
