// The Hudson inspector's format, targets, panels and display step.
#include "bases/hudson/hudson-inspector.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstring>

#include "bases/inspector/inspector-files.h"
#include "bases/inspector/inspector-messages.h"
#include "bases/inspector/inspector-panels.h"
#include "bases/readers/base-check.h"
#include "bases/readers/formatters.h"
#include "bases/readers/hudson-fields.h"
#include "bases/readers/ranges.h"
#include "desk/desk.h"
#include "kw-text/controls/listbox.h"
#include "kw-text/support/file-find.h"

namespace {

constexpr PanelInfo kInfoPanel{IDD_HUDSON, "Base header:"};
constexpr PanelInfo kMsgPanel{IDC_HU_MSG_GROUP, "Message header:"};
constexpr const char *kBoardsTitle = "Boards:";

// The two spare controls of the message panel show the header's addresses, which no
// other field shows; they are reset with the panel.
constexpr FieldDesc kAddressFields[] = {
    {"origin address", 0, 0, FieldKind::Computed, FieldFormat::None, IDC_HU_ORIG},
    {"destination address", 0, 0, FieldKind::Computed, FieldFormat::None, IDC_HU_DEST},
};

constexpr uint16_t kNoTabStopIds[] = {IDC_HU_TIME, IDC_HU_DATE, IDC_HU_TO, IDC_HU_FROM, IDC_HU_SUBJECT};
constexpr uint16_t kWideIds[] = {IDD_HUDSON, IDC_HU_MSG_GROUP, IDC_HU_ATTR_TEXT, IDC_HU_SUBJECT};
constexpr uint16_t kTallIds[] = {IDC_HU_BOARDS};

// The boards list grows on a tall screen, not on one of 25 rows: by half the rows the
// dialog gains beyond four more than its template (the other half stays for the windows
// opened below the subject), until it shows all its lines.
constexpr int16_t kRowsKept = 4;
constexpr int16_t kBoardLinesHidden = 17;  // 20 lines, 3 shown in the template
int16_t BoardsGrowth(int16_t cyGained)
{
    return std::clamp<int16_t>(int16_t((cyGained - kRowsKept) / 2), 0, kBoardLinesHidden);
}

constexpr InspectorFormat kHudsonFormat{
    .idDlg = IDD_HUDSON,
    .fsKind = kKindHudson,
    .idClose = IDC_HU_CLOSE,
    .idView = IDC_HU_VIEW,
    .idDump = IDC_HU_DUMP,
    .idRefresh = IDC_HU_REFRESH,
    .idIndex = IDC_HU_INDEX,
    .idAnchor = IDC_HU_SUBJECT,
    .pszIconTitle = "Hudson",
    .aidNavigation = {},
    .aidNoTabStop = kNoTabStopIds,
    .aidWide = kWideIds,
    .aidTall = kTallIds,
    .pfnTallRows = BoardsGrowth,
};

std::string BaseName(const std::string &szPath)
{
    const size_t iSlash = szPath.rfind('/');
    return iSlash == std::string::npos ? szPath : szPath.substr(iSlash + 1);
}

std::string InCaseOf(const std::string &szModel, const char *pszName)
{
    std::string sz = pszName;
    bool fUpper = true, fLower = true;
    for (const char ch : szModel) {
        fUpper = fUpper && !std::islower(uint8_t(ch));
        fLower = fLower && !std::isupper(uint8_t(ch));
    }
    for (char &ch : sz)
        ch = fUpper ? char(std::toupper(uint8_t(ch))) : fLower ? char(std::tolower(uint8_t(ch))) : ch;
    return sz;
}

// A file of the base as it is named on disk; a missing one in the case of the first of
// the others that is there.
std::string NameOnDisk(BaseDir &dir, const char *pszName)
{
    if (const auto found = dir.Find(pszName))
        return BaseName(*found);
    for (const char *pszOther : {kMsgInfoName, kMsgHdrName, kMsgTxtName, kMsgIdxName, kMsgToIdxName})
        if (const auto found = dir.Find(pszOther))
            return InCaseOf(BaseName(*found), pszName);
    return pszName;
}

}  // namespace

std::string HudsonBaseFolder(const std::string &szPath)
{
    if (const auto base = LocateBase(szPath); base && base->format == BaseFormat::Hudson)
        return base->dir;
    const size_t iSlash = szPath.rfind('/');
    return iSlash == std::string::npos ? std::string() : szPath.substr(0, iSlash + 1);
}

HudsonInspector::HudsonInspector(const std::string &szDir) : HudsonInspector(szDir, InspectorBaseDir(szDir)) {}

HudsonInspector::HudsonInspector(const std::string &szDir, std::unique_ptr<BaseDir> dir)
    : Inspector(szDir + NameOnDisk(*dir, kMsgTxtName)), szDir_(szDir), dir_(std::move(dir))
{
}

const InspectorFormat &HudsonInspector::Format() const { return kHudsonFormat; }

std::string HudsonInspector::FileName(const char *pszName) const { return NameOnDisk(*dir_, pszName); }

// The view and dump windows are named after MsgTxt.bbs, the inspector's own path.
std::string HudsonInspector::StatusText() const
{
    // "Msg*.bbs" in the letter case of the base's files.
    const std::string szInfo = FileName(kMsgInfoName);
    return "Viewing base in " + HostToScreen(szDir_ + szInfo.substr(0, 3) + "*" + szInfo.substr(szInfo.rfind('.')));
}

std::string HudsonInspector::IndexPath() const
{
    const std::string szIdx = FileName(kMsgIdxName);
    return szDir_ + szIdx.substr(0, 3) + "*" + szIdx.substr(3);
}

std::unique_ptr<BaseFile> HudsonInspector::OpenFile(const char *pszName)
{
    errno = 0;
    std::unique_ptr<BaseFile> file = dir_->Open(pszName);
    if (!file)
        Report("Can't open file. " + std::string(std::strerror(errno ? errno : ENOENT)) + ":",
               szDir_ + FileName(pszName));
    return file;
}

void HudsonInspector::TakeHeaderFileSize()
{
    const std::unique_ptr<BaseFile> hdr = dir_->Open(kMsgHdrName);
    cbHdrFile_ = hdr ? hdr->Size() : 0;
}

std::optional<int64_t> HudsonInspector::NavigationTarget(uint16_t idCommand)
{
    switch (idCommand) {
    case IDM_VIEW_REFRESH:
    case IDM_DUMP_REFRESH:
    case IDM_INDX_REFRESH:
    case IDC_HU_REFRESH:
        return offHeader_;
    case IDM_VIEW_FIRST:
    case IDM_DUMP_FIRST:
    case IDM_INDX_FIRST:
    case IDC_HU_FIRST:
        return 0;
    case IDM_VIEW_LAST:
    case IDM_DUMP_LAST:
    case IDM_INDX_LAST:
    case IDC_HU_LAST:
        // What a tosser appended since the last step counts.
        TakeHeaderFileSize();
        return HudsonLastTarget(cbHdrFile_);
    case IDM_VIEW_NEXT:
    case IDM_DUMP_NEXT:
    case IDM_INDX_NEXT:
    case IDC_HU_NEXT:
        TakeHeaderFileSize();
        return offHeader_ + int64_t(kHudsonHeaderSize);
    case IDM_VIEW_PREV:
    case IDM_DUMP_PREV:
    case IDM_INDX_PREV:
    case IDC_HU_PREV:
        TakeHeaderFileSize();
        return offHeader_ - int64_t(kHudsonHeaderSize);
    }
    return std::nullopt;
}

bool HudsonInspector::TargetAccepted(int64_t target) const { return HudsonTargetOk(info_, cbHdrFile_, target); }

void HudsonInspector::ResetPanels(HWND hwndDlg)
{
    ResetPanel(hwndDlg, kInfoPanel, kHudsonInfoFields, FALSE);
    ResetPanel(hwndDlg, kMsgPanel, kHudsonHeaderFields, FALSE);
    ResetPanel(hwndDlg, kMsgPanel, kAddressFields, FALSE);
    // The boards list's text is its title, which the reset emptied.
    if (const HWND hwndList = WinWindowFromID(hwndDlg, IDC_HU_BOARDS)) {
        WinSendMsg(hwndList, LM_DELETEALL, 0, 0);
        WinSetWindowText(hwndList, kBoardsTitle);
    }
}

void HudsonInspector::Display(HWND hwndDlg, int64_t target)
{
    BeginStep();
    ResetPanels(hwndDlg);
    fHeaderShown_ = false;
    fInfoShown_ = ShowInfo(hwndDlg);
    if (!fInfoShown_) {
        // A base without its information shows nothing else, not even its index.
        ClearView();
        ClearDump();
        FillIndexLines();
        return;
    }
    const std::unique_ptr<BaseFile> txt = OpenFile(kMsgTxtName);
    if (!txt) {
        ClearView();
        ClearDump();
        return;
    }
    cbTxtFile_ = txt->Size();
    if (target < 0)
        target = 0;
    fHeaderShown_ = ShowHeader(hwndDlg, target);
    if (fHeaderShown_) {
        FillView(hwndDlg);
        FillDump(hwndDlg);
    } else {
        // Nothing of an earlier header may stay on show.
        ClearView();
        ClearDump();
    }
    FillIndexLines();
}

bool HudsonInspector::ShowInfo(HWND hwndDlg)
{
    const std::unique_ptr<BaseFile> file = OpenFile(kMsgInfoName);
    if (!file) {
        info_ = HudsonInfo{};
        return false;
    }
    const auto ab = ReadRecordAt<kHudsonInfoSize>(*file, 0);
    const auto info = ab ? DecodeHudsonInfo(*ab) : std::nullopt;
    if (!info) {
        info_ = HudsonInfo{};
        Report("Can't read base header in:", szDir_ + FileName(kMsgInfoName));
        return false;
    }
    info_ = *info;
    FillPanel(hwndDlg, kInfoPanel, kHudsonInfoFields, *ab,
              "Base header in " + EscapedHostName(szDir_ + FileName(kMsgInfoName)) + ":");
    if (const HWND hwndList = WinWindowFromID(hwndDlg, IDC_HU_BOARDS)) {
        WinSetWindowText(hwndList, kBoardsTitle);
        for (const std::string &szLine : HudsonBoardLines(info_))
            WinSendMsg(hwndList, LM_INSERTITEM, MPFROMITEM(LIT_END), MPFROMP(szLine.c_str()));
    }
    MarkChecks(hwndDlg, CheckHudsonInfo(info_));
    return true;
}

bool HudsonInspector::ShowHeader(HWND hwndDlg, int64_t off)
{
    const std::unique_ptr<BaseFile> file = OpenFile(kMsgHdrName);
    if (!file) {
        hdr_ = HudsonHeader{};
        cbHdrFile_ = 0;
        return false;
    }
    cbHdrFile_ = file->Size();
    // No range check: a header at or past the end is a short read.
    HudsonReader reader(*file, file.get(), nullptr, nullptr, nullptr);
    const auto hdr = reader.ReadHeaderAt(uint64_t(off));
    if (!hdr) {
        hdr_ = HudsonHeader{};
        // An empty base has no header to miss.
        if (info_.totalMsgs != 0)
            Report("Can't read message header in:", szDir_ + FileName(kMsgHdrName));
        return false;
    }
    hdr_ = *hdr;
    offHeader_ = off;
    const std::string szTitle = InspectorPrintf("Message header at %08" PRIx64 " in ", uint64_t(off)) +
                                EscapedHostName(szDir_ + FileName(kMsgHdrName)) + ":";
    FillPanel(hwndDlg, kMsgPanel, kAddressFields, hdr_.bytes, szTitle);
    FillPanel(hwndDlg, kMsgPanel, kHudsonHeaderFields, hdr_.bytes, szTitle);
    const uint64_t offStart = uint64_t(hdr_.startRec) * kHudsonTextRecordSize;
    const uint64_t offEnd = offStart + uint64_t(hdr_.numRecs) * kHudsonTextRecordSize;
    WinSetDlgItemText(hwndDlg, IDC_HU_TEXT_START, InspectorPrintf("%08" PRIx64, offStart).c_str());
    WinSetDlgItemText(hwndDlg, IDC_HU_TEXT_END, InspectorPrintf("%08" PRIx64, offEnd).c_str());
    WinSetDlgItemText(hwndDlg, IDC_HU_ORIG, FormatAddress(hdr_.origZone, hdr_.origNet, hdr_.origNode, 0).c_str());
    WinSetDlgItemText(hwndDlg, IDC_HU_DEST, FormatAddress(hdr_.destZone, hdr_.destNet, hdr_.destNode, 0).c_str());
    MarkChecks(hwndDlg, CheckHudsonHeader(info_, hdr_, cbTxtFile_));
    return true;
}
