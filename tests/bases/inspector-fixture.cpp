// The inspector tests' work area, scratch folder, box catcher and stand-in children.
#include "tests/bases/inspector-fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <map>

#include "bases/inspector/inspector-messages.h"
#include "bases/jam/jam-inspector.h"
#include "bases/squish/squish-inspector.h"
#include "desk/desk.h"
#include "kw-text/controls/controls.h"
#include "kw-text/controls/hexdump.h"
#include "kw-text/controls/listbox.h"
#include "kw-text/controls/mle.h"
#include "kw-text/controls/static.h"
#include "kw-text/controls/tree.h"
#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/core/painting/ps.h"

std::vector<std::string> InspectorTest::aBoxTexts;
std::vector<std::string> InspectorTest::aBoxCaptions;

ChildLog &Children()
{
    static ChildLog log;
    return log;
}

namespace {

PFNWP pfnMle = nullptr, pfnHexDump = nullptr;

// A class on a control's procedure and data; pfnBase gets the control's procedure.
bool RegisterOn(const char *pszBase, const char *pszClass, PFNWP pfnProc, PFNWP &pfnBase)
{
    CLASSINFO ci;
    if (!WinQueryClassInfo(pszBase, &ci))
        return false;
    pfnBase = ci.pfnWindowProc;
    // The control's own style and window data size are kept, because its procedure goes on using
    // that data in windows of the new class.
    return WinRegisterClass(pszClass, pfnProc, ci.flClassStyle, ci.cbWindowData);
}

// The stand-in frame passes its client's notifications to the inspector, as the real
// frames do.
MRESULT StandInFrameProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CONTROL) {
        const HWND hwndOwner = WinQueryWindow(hwnd, QW_OWNER);
        // The frame's window id is the message number to forward under. A view's frame has the id
        // WM_VIEWNOTIFY, so its client's WM_CONTROL reaches the inspector as WM_VIEWNOTIFY with
        // both parameters unchanged.
        const uint16_t msgForward = WinQueryWindowUShort(hwnd, QWS_ID);
        return hwndOwner ? WinSendMsg(hwndOwner, msgForward, mp1, mp2) : 0;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Goes from the client to its frame and from there to the frame's owner, the inspector. The owner
// is tested first, since it may already be gone when its children are destroyed.
void TellClosed(HWND hwndClient, uint16_t msg)
{
    const HWND hwndOwner = WinQueryWindow(WinQueryWindow(hwndClient, QW_PARENT), QW_OWNER);
    if (hwndOwner && WinIsWindow(hwndOwner))
        WinSendMsg(hwndOwner, msg, MPFROMHWND(hwndClient), 0);
}

MRESULT StandInViewProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    // The range is only noted and answered with 1; it does not reach the text control, which
    // handles everything else itself.
    case WM_VIEWTEXTRANGE:
        Children().lTextOff = int64_t(mp1);
        Children().lTextLen = int64_t(mp2);
        return 1;
    case WM_DESTROY: {
        // The control cleans up first and its result is kept, so the inspector hears of the
        // closing only when the control has finished.
        const MRESULT mr = pfnMle(hwnd, msg, mp1, mp2);
        TellClosed(hwnd, WM_VIEWCLOSED);
        return mr;
    }
    }
    return pfnMle(hwnd, msg, mp1, mp2);
}

MRESULT StandInDumpProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_DUMPRANGE:
        Children().lDumpOff = int64_t(mp1);
        Children().lDumpLen = int64_t(mp2);
        return 1;
    case WM_DESTROY: {
        const MRESULT mr = pfnHexDump(hwnd, msg, mp1, mp2);
        TellClosed(hwnd, WM_DUMPCLOSED);
        return mr;
    }
    }
    return pfnHexDump(hwnd, msg, mp1, mp2);
}

// The index stand-in keeps its lines as a tree would.
MRESULT StandInIndexProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    ChildLog &log = Children();
    switch (msg) {
    case WM_INDXSIZE:
        log.cIndexRecords = int64_t(mp1);
        log.cbIndex = int64_t(mp2);
        return 1;
    case TM_QUERYCOUNT:
        return log.aLines.size();
    case TM_INSERTITEM: {
        const auto *pitem = PVOIDFROMMP<TREEITEM>(mp2);
        // A position past the end is cut to the end: with 3 lines, 10 inserts at 3, and 3 is what
        // the caller gets back.
        const size_t iPos = std::min<size_t>(size_t(ITEMFROMMP(mp1)), log.aLines.size());
        // The item's user value is kept in 32 bits and comes back as the handle in
        // TM_QUERYITEMHANDLE.
        log.aLines.insert(log.aLines.begin() + ptrdiff_t(iPos), {pitem->pszText, pitem->fs, uint32_t(pitem->ulUser)});
        return iPos;
    }
    case TM_DELETEALL:
        log.aLines.clear();
        log.iSelected = -1;
        // Each clearing counts as one fill, which lets a test tell a rebuilt index from one left
        // alone.
        ++log.cIndexFills;
        return 1;
    case TM_SELECTITEM:
        // The high half of the parameter tells selecting from deselecting. Deselecting clears the
        // selection only if it is on that very line: after 5 is selected, deselecting 4 leaves 5.
        if (ITEMHIGHFROMMP(mp1))
            log.iSelected = ITEMFROMMP(mp1);
        else if (log.iSelected == ITEMFROMMP(mp1))
            log.iSelected = -1;
        return 1;
    case TM_QUERYSELECTION:
        // No selection, -1, is returned as 0xFFFFFFFF and not widened to 64 bits with its sign;
        // callers cast back through uint32_t and int32_t.
        return MRESULT(uint32_t(int32_t(log.iSelected)));
    case TM_SETTOPINDEX:
        return 1;
    case TM_QUERYTOPINDEX:
        // Scrolling is accepted but not kept, so the top line is 0 at all times.
        return 0;
    case TM_QUERYITEMHANDLE:
        return size_t(ITEMFROMMP(mp1)) < log.aLines.size() ? log.aLines[size_t(ITEMFROMMP(mp1))].ulHandle : 0;
    case WM_DESTROY:
        // The inspector is told before the default procedure runs, which the break leads to.
        TellClosed(hwnd, WM_INDXCLOSED);
        break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// A frame in the work area owned by the inspector, with the client of the class.
HWND MakeChild(HWND hwndInspector, const char *pszClass, uint16_t msgForward, uint32_t flStyle)
{
    // The inspector owns the frame but the work area is its parent, and msgForward becomes the
    // frame's id for StandInFrameProc to read.
    const HWND hwndFrame = WinCreateWindow(DeskWorkArea(), "=TFrame", nullptr, WS_VISIBLE, 0, 0, 80, 12, hwndInspector,
                                           HWND_TOP, msgForward, nullptr);
    if (!hwndFrame)
        return nullptr;
    // The client is returned, not the frame. It is owned by its frame, so that its notifications
    // go there first.
    return WinCreateWindow(hwndFrame, pszClass, nullptr, WS_VISIBLE | flStyle, 0, 0, 78, 10, hwndFrame, HWND_TOP,
                           FID_CLIENT, nullptr);
}

HWND MakeView(HWND hwnd, const char *) { return MakeChild(hwnd, "=TView", WM_VIEWNOTIFY, MLS_READONLY); }
HWND MakeDump(HWND hwnd, const char *) { return MakeChild(hwnd, "=TDump", WM_DUMPREQUEST, HDS_BROWSE); }
HWND MakeIndex(HWND hwnd, const char *) { return MakeChild(hwnd, "=TIndx", WM_INDXSELECT, 0); }

BOOL BoxCatcher(QMSG *, uint16_t usCode)
{
    if (usCode == MSGF_MESSAGEBOX) {
        // The focus is on a control inside the box, so its parent is the box itself.
        const HWND hwndBox = WinQueryWindow(WinQueryFocus(), QW_PARENT);
        const char *psz = WinQueryWindowTextPtr(WinWindowFromID(hwndBox, 0));
        // A missing text is stored as an empty string, which keeps texts and captions paired by
        // position.
        InspectorTest::aBoxTexts.push_back(psz ? psz : "");
        const char *pszCaption = WinQueryWindowTextPtr(hwndBox);
        InspectorTest::aBoxCaptions.push_back(pszCaption ? pszCaption : "");
        WinDismissDlg(hwndBox, MBID_OK);
    }
    // FALSE lets the message go on to its normal handling.
    return FALSE;
}

}  // namespace

void InspectorTest::SetUp()
{
    InpSetDevice(&input_);
    DocumentWindowTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so this one has to stop
    // by itself.
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(WinRegisterClass("=TFrame", StandInFrameProc, 0, 0));
    ASSERT_TRUE(WinRegisterClass("=TIndx", StandInIndexProc, 0, 0));
    ASSERT_TRUE(RegisterOn("#MLEF", "=TView", StandInViewProc, pfnMle));
    ASSERT_TRUE(RegisterOn("#HEXD", "=TDump", StandInDumpProc, pfnHexDump));
    // A box's loop waits for messages: the clock's ticks bring it one to close it with.
    WinStartTimer(DeskWorkArea(), 1, 55);
    Children() = ChildLog{};
    aBoxTexts.clear();
    aBoxCaptions.clear();
    DeskSetViewOptions(0);
    DeskSetAppOptions(DeskAppOptions() | kAppOptionErrorBeep);
    WinSetHook(HookProc(&BoxCatcher), HK_MSGFILTER);
    SetInspectorWindowMakers({MakeView, MakeDump, MakeIndex});
}

// The makers and the hook go before the desktop does. The input device is detached last, as it
// belongs to this test object and would otherwise be left pointing at a destroyed one.
void InspectorTest::TearDown()
{
    SetInspectorWindowMakers({});
    WinReleaseHook(HookProc(&BoxCatcher), HK_MSGFILTER);
    DocumentWindowTest::TearDown();
    InpSetDevice(nullptr);
}

// Writes all files of the base into the scratch folder; szSqd only picks the one whose path is
// returned. A failed write is recorded, and the path is returned all the same.
std::string InspectorTest::Write(const BuiltBase &base, const std::string &szSqd)
{
    EXPECT_TRUE(WriteBaseFiles(szDir_ + "/", base.files));
    return Path(szSqd);
}

HWND InspectorTest::OpenSquish(const std::string &szPath, bool fChildren)
{
    const HWND hwndDlg = InspectorOpen(std::make_unique<SquishInspector>(SquishDataPath(szPath)));
    EXPECT_TRUE(hwndDlg) << szPath;
    // The children are opened by the same commands a user would give, and only if the inspector
    // itself opened.
    if (hwndDlg && fChildren)
        for (const uint16_t id : {IDM_DUMP_VIEW, IDM_VIEW_DUMP, IDM_VIEW_INDEX})
            Command(hwndDlg, id);
    return hwndDlg;
}

HWND InspectorTest::OpenJam(const std::string &szPath, bool fChildren)
{
    const HWND hwndDlg = InspectorOpen(std::make_unique<JamInspector>(JamHeaderPath(szPath)));
    EXPECT_TRUE(hwndDlg) << szPath;
    if (hwndDlg && fChildren)
        for (const uint16_t id : {IDM_DUMP_VIEW, IDM_VIEW_DUMP, IDM_VIEW_INDEX})
            Command(hwndDlg, id);
    return hwndDlg;
}

std::vector<std::string> InspectorTest::ListLines(HWND hwndDlg, uint16_t id)
{
    const HWND hwnd = WinWindowFromID(hwndDlg, id);
    std::vector<std::string> lines;
    const auto c = int32_t(WinSendMsg(hwnd, LM_QUERYITEMCOUNT, 0, 0));
    for (int32_t i = 0; i < c; ++i) {
        const auto *psz = reinterpret_cast<const char *>(WinSendMsg(hwnd, LM_QUERYITEMTEXT, MPFROMITEM(i), 0));
        lines.emplace_back(psz ? psz : "");
    }
    return lines;
}

// The command is sent, not posted, so the inspector has handled it on return; painting it caused
// may still wait for Idle.
void InspectorTest::Command(HWND hwndDlg, uint16_t id, uint16_t usSource)
{
    WinSendMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(usSource, FALSE));
}

// Dispatches until the queue is empty and does not wait for more.
void InspectorTest::Idle()
{
    QMSG qmsg;
    while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
        WinDispatchMsg(&qmsg);
}

bool InspectorTest::Marked(HWND hwndDlg, uint16_t id)
{
    return (WinQueryWindowULong(WinWindowFromID(hwndDlg, id), QWL_STYLE) & SS_HALFTONE) != 0;
}

bool InspectorTest::Enabled(HWND hwndDlg, uint16_t id) { return WinIsWindowEnabled(WinWindowFromID(hwndDlg, id)); }

std::string InspectorTest::Field(HWND hwndDlg, uint16_t id)
{
    const char *psz = WinQueryDlgItemTextPtr(hwndDlg, id);
    std::string sz = psz ? psz : "";
    // An empty, disabled field reads "-" even when it is marked; otherwise a mark adds a star, so
    // a marked 12 reads "12*".
    if (sz.empty() && !Enabled(hwndDlg, id))
        return "-";
    return Marked(hwndDlg, id) ? sz + "*" : sz;
}

std::vector<uint16_t> InspectorTest::MarkedIds(HWND hwndDlg, uint16_t idFirst, uint16_t idLast)
{
    std::vector<uint16_t> aid;
    // Both ends are included, and ids without a control in the dialog are passed over.
    for (uint16_t id = idFirst; id <= idLast; ++id)
        if (WinWindowFromID(hwndDlg, id) && Marked(hwndDlg, id))
            aid.push_back(id);
    return aid;
}

std::string InspectorTest::ViewText(HWND hwndDlg)
{
    const Inspector *pspy = InspectorOf(hwndDlg);
    if (!pspy || !pspy->hwndView)
        return "<no view>";
    const HWND hwnd = pspy->hwndView;
    const uint32_t cb = uint32_t(WinSendMsg(hwnd, MLM_QUERYTEXTLENGTH, 0, 0));
    std::string sz(cb + 8, '\0');  // the export keeps room for a line end
    WinSendMsg(hwnd, MLM_FORMAT, MLFIE_NOTRANS, 0);
    // The export writes into the buffer named here, so this has to come first.
    WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, MPFROMP(sz.data()), MPARAM(sz.size()));
    IPT ipt = 0;
    uint32_t cbWanted = cb;
    // The export returns how many bytes it wrote, and cutting to that removes the spare room.
    sz.resize(size_t(WinSendMsg(hwnd, MLM_EXPORT, MPFROMP(&ipt), MPFROMP(&cbWanted))));
    return sz;
}

std::vector<std::pair<int64_t, int64_t>> InspectorTest::DumpMarks(HWND hwndDlg)
{
    const Inspector *pspy = InspectorOf(hwndDlg);
    std::vector<std::pair<int64_t, int64_t>> marks;
    if (!pspy || !pspy->hwndDump)
        return marks;
    HDMARK amark[8];
    const auto c = size_t(WinSendMsg(pspy->hwndDump, HDM_QUERYMARKS, MPFROMP(amark), 8));
    // Bounded by the array as well as by the count returned, in case more than 8 marks are
    // reported.
    for (size_t i = 0; i < c && i < 8; ++i)
        marks.emplace_back(amark[i].lStart, amark[i].lEnd);
    return marks;
}

std::string InspectorTest::ScreenRow(int y)
{
    Idle();
    WinUpdateScreen(DeskWorkArea(), TRUE);
    std::string sz = display_.RowText(y);
    // On a blank row nothing is found, and npos + 1 wraps to 0, so the whole row is erased.
    sz.erase(sz.find_last_not_of(' ') + 1);
    return sz;
}
