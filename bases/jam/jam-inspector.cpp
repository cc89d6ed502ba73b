// The JAM inspector's panels, targets, subfield list and display step.
#include "bases/jam/jam-inspector.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <utility>

#include "bases/inspector/inspector-files.h"
#include "bases/inspector/inspector-messages.h"
#include "bases/inspector/inspector-panels.h"
#include "bases/inspector/inspector-view.h"
#include "bases/readers/base-check.h"
#include "bases/readers/jam-fields.h"
#include "bases/readers/ranges.h"
#include "desk/desk.h"
#include "kw-text/controls/listbox.h"
#include "res/orx-ids.h"

namespace {

constexpr PanelInfo kBasePanel{IDD_JAM, "Base header:"};
constexpr PanelInfo kMsgPanel{IDC_JAM_MSG_GROUP, "Message header:"};
constexpr const char *kSubfieldsTitle = "SubFields:";

constexpr uint16_t kNoTabStopIds[] = {IDC_JAM_ATTR_TEXT};
constexpr uint16_t kWideIds[] = {IDD_JAM, IDC_JAM_MSG_GROUP, IDC_JAM_ATTR_TEXT, IDC_JAM_SUBFIELDS};
constexpr uint16_t kTallIds[] = {IDC_JAM_SUBFIELDS};

// The first, next, previous and last buttons are not listed here: NavigationTarget maps their ids
// itself, together with the matching commands of the view, dump and index windows.
constexpr InspectorFormat kJamFormat{
    .idDlg = IDD_JAM,
    .fsKind = kKindJam,
    .idClose = IDC_JAM_CLOSE,
    .idView = IDC_JAM_VIEW,
    .idDump = IDC_JAM_DUMP,
    .idRefresh = IDC_JAM_REFRESH,
    .idIndex = IDC_JAM_INDEX,
    .idAnchor = IDC_JAM_ATTR,
    .pszIconTitle = " JAM  ",
    .aidNavigation = {},
    .aidNoTabStop = kNoTabStopIds,
    .aidWide = kWideIds,
    .aidTall = kTallIds,
};

// Pads to at least eight digits, so 1024 becomes 00000400; a larger value grows longer and is not
// cut.
std::string Hex(uint64_t ul) { return InspectorPrintf("%08" PRIx64, ul); }

std::string ErrorText() { return std::strerror(errno ? errno : ENOENT); }

}  // namespace

// Takes any file of the base or a bare stem. For AREA.JDT the extension is known, so the name goes
// straight to its .jhr form. For area.one it is not, so area.one.jhr is looked for first, and the
// extension rule applies if that is not found.
std::string JamHeaderPath(const std::string &szPath)
{
    std::string szDir, szName;
    SplitBasePath(szPath, szDir, szName);
    // A name with no extension of the base's may be the base's stem with a dot in it.
    if (!JamIsBaseFile(szName.c_str()))
        if (const auto found = InspectorBaseDir(szDir)->Find(szName + ".jhr"))
            return *found;
    return FindInFolder(szDir, WithExtension(szName, ".jhr"));
}

// The base class must hold the path before it is split here, and the folder must be known before
// dir_ is made. szName_ keeps the file name as split; the other files' names are derived from it
// by WithExtension.
JamInspector::JamInspector(std::string szJhrPath) : Inspector(std::move(szJhrPath))
{
    SplitBasePath(Path(), szDir_, szName_);
    dir_ = InspectorBaseDir(szDir_);
}

const InspectorFormat &JamInspector::Format() const { return kJamFormat; }

std::string JamInspector::SiblingPath(const char *pszExt) const
{
    const std::string szName = WithExtension(szName_, pszExt);
    if (const auto found = dir_->Find(szName))
        return *found;
    return szDir_ + szName;
}

std::string JamInspector::IndexPath() const { return SiblingPath(".jdx"); }

std::string JamInspector::ViewPath() const { return SiblingPath(".jdt"); }

std::unique_ptr<BaseFile> JamInspector::OpenSibling(const char *pszExt)
{
    // Without this, ErrorText could report an error left by some earlier, unrelated call.
    errno = 0;
    return dir_->Open(WithExtension(szName_, pszExt));
}

// With no target the search goes back from the end of the .JHR, which gives the last header; with
// one it looks for the header before that offset. A target at or before the first header gives 0
// without opening the file, and so does a failed open, after its report.
int64_t JamInspector::PreviousHeader(std::optional<int64_t> target)
{
    // The searches walk the .JHR from its first header; what they cannot read is told
    // in the box of the step they lead to.
    BeginStep();
    fTargetReported_ = false;
    if (target && *target <= int64_t(kJamBaseHeaderSize))
        return 0;
    const std::unique_ptr<BaseFile> jhr = OpenSibling(".jhr");
    if (!jhr) {
        Report("Can't open base. " + ErrorText() + ":", Path());
        fTargetReported_ = true;
        return 0;
    }
    // Kept for TargetAccepted, which holds the target found here against this length.
    cbJhr_ = jhr->Size();
    const PreviousHeaderResult found =
        JamReader(*jhr, nullptr, nullptr).PreviousHeader(target ? uint64_t(*target) : cbJhr_);
    // A read error does not end the step: it is reported, and the position the search came to is
    // returned all the same.
    if (found.error) {
        Report("Can't read message header at " + Hex(found.error->off) + " in:", Path());
        fTargetReported_ = true;
    }
    return int64_t(found.pos);
}

// Works out where a command leads without moving there: offMsg_ stays as it is until Display sets
// it. Refresh gives the current offset, so the same header is read again, and an id not listed
// gives no target.
std::optional<int64_t> JamInspector::NavigationTarget(uint16_t idCommand)
{
    switch (idCommand) {
    case IDM_VIEW_REFRESH:
    case IDM_DUMP_REFRESH:
    case IDM_INDX_REFRESH:
    case IDC_JAM_REFRESH:
        return offMsg_;
    case IDM_VIEW_FIRST:
    case IDM_DUMP_FIRST:
    case IDM_INDX_FIRST:
    case IDC_JAM_FIRST:
        return int64_t(kJamBaseHeaderSize);
    case IDM_VIEW_NEXT:
    case IDM_DUMP_NEXT:
    case IDM_INDX_NEXT:
    case IDC_JAM_NEXT:
        // The target is held against the .JHR as it is now, so a header a tosser has
        // just appended is reached. Summed in 64 bits: a subfield length that would
        // wrap leads past the file.
        if (const std::unique_ptr<BaseFile> jhr = OpenSibling(".jhr"))
            cbJhr_ = jhr->Size();
        // The max keeps a negative offset from turning into a huge unsigned one. The step length
        // comes from msg_, the header now on show, so msg_ has to belong to offMsg_.
        return int64_t(JamNextHeader(uint64_t(std::max<int64_t>(offMsg_, 0)), msg_));
    case IDM_VIEW_LAST:
    case IDM_DUMP_LAST:
    case IDM_INDX_LAST:
    case IDC_JAM_LAST:
        return PreviousHeader(std::nullopt);
    case IDM_VIEW_PREV:
    case IDM_DUMP_PREV:
    case IDM_INDX_PREV:
    case IDC_JAM_PREV:
        return PreviousHeader(offMsg_);
    }
    return std::nullopt;
}

bool JamInspector::TargetAccepted(int64_t target) const
{
    const bool fOk = JamTargetOk(base_, cbJhr_, target);
    // Display normally consumes this flag. When the target is refused it is lowered here, or a
    // later Display would take an old report for its own and skip BeginStep.
    if (!fOk)
        fTargetReported_ = false;
    return fOk;
}

void JamInspector::ResetPanels(HWND hwndDlg)
{
    ResetPanel(hwndDlg, kBasePanel, kJamBaseHeaderFields, FALSE);
    ResetPanel(hwndDlg, kMsgPanel, kJamMsgHeaderFields, FALSE);
    if (const HWND hwndList = WinWindowFromID(hwndDlg, IDC_JAM_SUBFIELDS)) {
        WinSendMsg(hwndList, LM_DELETEALL, 0, 0);
        // Control writes the selected subfield's offset into this title, so it has to be put back
        // when the list is emptied.
        WinSetWindowText(hwndList, kSubfieldsTitle);
        WinEnableWindow(hwndList, FALSE);
    }
}

// The order matters. The base header is read first because the text range is computed from base_
// as well as msg_. offMsg_ is set before the subfields are read from it, and fMsgShown_ before the
// view and dump are filled, since both test it.
void JamInspector::Display(HWND hwndDlg, int64_t target)
{
    // A search in PreviousHeader that reported a failure has already begun this step. Beginning it
    // again would allow a second box.
    if (!std::exchange(fTargetReported_, false))
        BeginStep();
    ResetPanels(hwndDlg);
    fMsgShown_ = false;
    const std::unique_ptr<BaseFile> jhr = OpenSibling(".jhr");
    if (!jhr) {
        Report("Can't open base. " + ErrorText() + ":", Path());
        InspectorClearView(hwndView);
        ClearDump();
        return;
    }
    cbJhr_ = jhr->Size();
    // The result is not needed: after a failed read base_ holds defaults, and the message header
    // is still tried.
    ShowBaseHeader(hwndDlg, *jhr);
    // Raises targets that name no header, such as the 0 from PreviousHeader or the -1 of a deleted
    // index entry, to the first header.
    if (target < int64_t(kJamBaseHeaderSize))
        target = int64_t(kJamBaseHeaderSize);
    offMsg_ = target;
    fMsgShown_ = ShowMsgHeader(hwndDlg, *jhr, target);
    if (fMsgShown_) {
        FillSubfields(hwndDlg, *jhr);
        FillView(hwndDlg);
        FillDump(hwndDlg);
    } else {
        // Nothing of an earlier header may stay on show.
        InspectorClearView(hwndView);
        ClearDump();
    }
    // Must come before FillIndexLines, which does nothing unless fIndexThere_ is set.
    LookForIndex(hwndDlg);
    FillIndexLines();
}

void JamInspector::LookForIndex(HWND hwndDlg)
{
    fIndexThere_ = dir_->Find(WithExtension(szName_, ".jdx")).has_value();
    DlgEnableItem(hwndDlg, IDC_JAM_INDEX, fIndexThere_);
    if (fIndexThere_) {
        // Once the file has been seen again, a later disappearance is worth telling again.
        fIndexMissingSaid_ = false;
        return;
    }
    // Forget makes sure that an index file which comes back is read afresh and not matched with
    // the lines removed here.
    if (hwndIndx) {
        index_.Begin(hwndIndx);
        index_.Forget();
    }
    // Said once while it stays missing, not at every step (nor in a step that had its
    // box already: then the next step says it).
    if (!fIndexMissingSaid_ && !Reported()) {
        // It informs: the base is shown all the same.
        Report("The base has no index file: its headers and texts are shown, without an index window:", IndexPath(),
               kMsgBoxNoteCaption);
        fIndexMissingSaid_ = true;
    }
}

// Keeps the raw bytes for the panel and the decoded form for the checks and later range sums. A
// failed read resets both, so nothing is computed from an earlier header.
bool JamInspector::ShowBaseHeader(HWND hwndDlg, BaseFile &jhr)
{
    const auto ab = ReadRecordAt<kJamBaseHeaderSize>(jhr, 0);
    if (!ab) {
        base_ = JamBaseHeader{};
        abBase_.fill(0);
        Report("Can't read base header in:", Path());
        return false;
    }
    abBase_ = *ab;
    base_ = *DecodeJamBaseHeader(abBase_);
    FillPanel(hwndDlg, kBasePanel, kJamBaseHeaderFields, abBase_, "Base header in " + EscapedHostName(Path()) + ":");
    MarkChecks(hwndDlg, CheckJamBaseHeader(base_));
    return true;
}

// Returns true when the header could be read, even if checks mark its fields: a damaged header is
// still shown. Both copies are cleared first, so neither false return leaves data of the previous
// message. Display has already raised off to the first header or beyond, so the unsigned casts
// keep its value.
bool JamInspector::ShowMsgHeader(HWND hwndDlg, BaseFile &jhr, int64_t off)
{
    msg_ = JamMsgHeader{};
    abMsg_.fill(0);
    // At or past the end of the file there is nothing to read, and nothing to say.
    if (uint64_t(off) >= cbJhr_)
        return false;
    const auto ab = ReadRecordAt<kJamMsgHeaderSize>(jhr, uint64_t(off));
    if (!ab) {
        Report("Can't read message header at " + Hex(uint64_t(off)) + " in:", Path());
        return false;
    }
    abMsg_ = *ab;
    msg_ = *DecodeJamMsgHeader(abMsg_);
    FillPanel(hwndDlg, kMsgPanel, kJamMsgHeaderFields, abMsg_, "Message header at " + Hex(uint64_t(off)) + ":");
    MarkChecks(hwndDlg, CheckJamMsgHeader(msg_));
    // A text that the .JDT does not hold (or a .JDT that is missing) marks the text.
    if (msg_.signature == kJamSignature) {
        const std::unique_ptr<BaseFile> jdt = OpenSibling(".jdt");
        // A .JDT that cannot be opened counts as 0 bytes long. The signature test around this
        // keeps bytes that are no JAM header from being judged by their text offset.
        MarkChecks(hwndDlg, CheckJamText(msg_, jdt ? jdt->Size() : 0));
    }
    return true;
}

// Each line's handle is the subfield's offset in the .JHR, which Control reads back on selection.
// The closing line for subfields not listed has no offset and gets 0.
void JamInspector::FillSubfields(HWND hwndDlg, BaseFile &jhr)
{
    const HWND hwndList = WinWindowFromID(hwndDlg, IDC_JAM_SUBFIELDS);
    if (!hwndList)
        return;
    WinEnableWindow(hwndList, TRUE);
    const JamSubfields list = JamReader(jhr, nullptr, nullptr).ReadSubfields(uint64_t(offMsg_), msg_);
    auto add = [&](const std::string &szLine, uint32_t ulHandle) {
        const auto i = int32_t(WinSendMsg(hwndList, LM_INSERTITEM, MPFROMITEM(LIT_END), MPFROMP(szLine.c_str())));
        // A negative index means the insertion failed, and then there is no item to give a handle
        // to.
        if (i >= 0)
            WinSendMsg(hwndList, LM_SETITEMHANDLE, MPFROMITEM(i), MPARAM(ulHandle));
    };
    for (const JamSubfield &field : list.fields)
        add(JamSubfieldLine(field), uint32_t(field.off));
    if (list.cMore > 0 || list.fCountCut)
        add(JamSubfieldMoreLine(list), 0);
}

// True means the notification was dealt with, which includes a selection event with nothing
// selected. A subfield at offset 1100 makes the title "SubField at 0000044C:".
bool JamInspector::Control(HWND hwndDlg, uint16_t idControl, uint16_t usCode)
{
    if (idControl != IDC_JAM_SUBFIELDS || usCode != LN_SELECT)
        return false;
    const HWND hwndList = WinWindowFromID(hwndDlg, IDC_JAM_SUBFIELDS);
    const auto i = int32_t(WinSendMsg(hwndList, LM_QUERYSELECTION, MPFROMITEM(LIT_FIRST), 0));
    if (i < 0)
        return true;
    const auto ulHandle = uint32_t(WinSendMsg(hwndList, LM_QUERYITEMHANDLE, MPFROMITEM(i), 0));
    WinSetWindowText(hwndList, ("SubField at " + Hex(ulHandle) + ":").c_str());
    return true;
}
