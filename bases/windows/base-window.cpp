// The skeleton the view, dump and index windows share on top of the document layer:
// registration, creation for an inspector that owns the frame, the commands and
// notifications passed to the inspector, and the inspector told when a window goes.
#include <array>
#include <memory>

#include "bases/windows/base-window-kind.h"
#include "bases/windows/base-windows.h"
#include "desk/desk.h"

namespace {

// Both registration and BaseKindOf walk this table: a kind left out would get no class here, and
// its clients would have no data, status or path.
constexpr std::array<const BaseWindowKind *, 3> kapKinds = {&kViewKind, &kDumpKind, &kIndxKind};

HWND FrameOf(HWND hwndClient) { return WinQueryWindow(hwndClient, QW_PARENT); }

// Kinds are matched by the address of their DocKind record, not by its contents, so a copy of a
// record would not be recognised. Null for a client of some other document kind.
const BaseWindowKind *BaseKindOf(HWND hwndClient)
{
    const DocKind *pdoc = DocKindOf(hwndClient);
    for (const BaseWindowKind *pkind : kapKinds)
        if (pdoc == &pkind->doc)
            return pkind;
    return nullptr;
}

}  // namespace

BaseWindowData *BaseWindowDataOf(HWND hwndClient)
{
    const BaseWindowKind *pkind = BaseKindOf(hwndClient);
    // The cast also turns a record of another type into null, so callers need only the one test.
    return pkind ? dynamic_cast<BaseWindowData *>(DocQueryData(pkind->doc, hwndClient)) : nullptr;
}

std::unique_ptr<DocData> BaseWindowNewData() { return std::make_unique<BaseWindowData>(); }

MRESULT BaseWindowStoreNumbers(HWND hwndClient, MPARAM mp1, MPARAM mp2)
{
    // The numbers go in before the refresh because the kinds' status functions read them back from
    // this record. Without a record they are dropped, and the answer is still 1.
    if (BaseWindowData *pdata = BaseWindowDataOf(hwndClient)) {
        pdata->ulFirst = mp1;
        pdata->ulSecond = mp2;
    }
    DocRefreshStatus(hwndClient);
    return 1;
}

HWND BaseWindowInspector(HWND hwndClient)
{
    // The owner is looked up on every call and tested, so a destroyed inspector is noticed rather
    // than a stale handle used.
    const HWND hwndOwner = WinQueryWindow(FrameOf(hwndClient), QW_OWNER);
    return WinIsWindow(hwndOwner) ? hwndOwner : nullptr;
}

std::string BaseWindowStatusText(HWND hwndClient)
{
    const DocKind *pdoc = DocKindOf(hwndClient);
    // BaseKindOf comes first: a match proves pdoc is not null before it is dereferenced.
    return BaseKindOf(hwndClient) && pdoc->pfnStatusText ? pdoc->pfnStatusText(hwndClient) : std::string();
}

std::string BaseWindowPath(HWND hwndClient)
{
    return BaseKindOf(hwndClient) ? DocQueryName(hwndClient) : std::string();
}

MRESULT BaseWindowPassCommand(HWND hwndClient, uint16_t id)
{
    const HWND hwndInspector = BaseWindowInspector(hwndClient);
    if (!hwndInspector)
        return 0;
    return WinSendMsg(hwndInspector, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_ACCELERATOR, 0));
}

void BaseWindowToggleOption(uint16_t fsOption, uint16_t msg)
{
    // The option is stored before the broadcast, since the dump's handler reads the view options
    // again to set its style. XOR flips only the given bits.
    DeskSetViewOptions(DeskViewOptions() ^ fsOption);
    BroadcastToDocs(msg, MPFROMSHORT(fsOption), 0, BMSG_SEND);
}

// A colour of 0x1F41 gives 0x1F00, ready to compare with a screen cell masked by 0xFF00.
uint16_t BaseWindowColor(int16_t iSlot) { return static_cast<uint16_t>(WinQuerySysColor(iSlot) & 0xFF00); }

MRESULT BaseClientProc(const BaseWindowKind &kind, HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_DESTROY: {
        // The frame still knows its owner while the client goes.
        const HWND hwndInspector = BaseWindowInspector(hwnd);
        // The document layer handles the destruction first, and its answer is kept as the result;
        // the inspector hears afterwards which client went.
        const MRESULT mr = DocClientProc(kind.doc, hwnd, msg, mp1, mp2);
        if (hwndInspector)
            WinSendMsg(hwndInspector, kind.msgClosed, MPFROMP(hwnd), 0);
        return mr;
    }
    case WM_COMMAND: {
        const uint16_t id = SHORT1FROMMP(mp1);
        // Both ends of the range are included. A command outside it stops here with 0, so a kind
        // must handle its own commands before calling this procedure, as the dump does with
        // IDM_DUMP_NOHEX.
        if (id >= kind.idPassFirst && id <= kind.idPassLast)
            return BaseWindowPassCommand(hwnd, id);
        return 0;
    }
    }
    return DocClientProc(kind.doc, hwnd, msg, mp1, mp2);
}

MRESULT BaseWindowNotify(const BaseWindowKind &kind, HWND hwndClient, MPARAM mp1, MPARAM mp2)
{
    const HWND hwndInspector = BaseWindowInspector(hwndClient);
    // The inspector's answer goes back to the caller; it is 0 when the inspector is gone.
    return hwndInspector ? WinSendMsg(hwndInspector, kind.msgForward, mp1, mp2) : 0;
}

HWND BaseWindowCreate(const BaseWindowKind &kind, HWND hwndInspector, const char *pszPath)
{
    const HWND hwnd = DocCreateWindow(kind.doc, WS_VISIBLE | kind.pfnClientStyle(), const_cast<void *>(kind.pCtlData));
    if (!hwnd)
        return nullptr;
    const HWND hwndFrame = FrameOf(hwnd);
    // BaseWindowInspector finds the inspector through this owner, so it is set before the steps
    // below can cause notifications.
    WinSetOwner(hwndFrame, hwndInspector);
    kind.pfnUseScrollBars(hwnd, WinWindowFromID(hwndFrame, FID_VERTSCROLL), WinWindowFromID(hwndFrame, FID_HORZSCROLL));
    DocPlaceFrame(hwndFrame);
    if (DocData *pdata = DocQueryData(kind.doc, hwnd))
        pdata->szName = pszPath ? pszPath : "";
    WinSetWindowText(hwndFrame, kind.pszTitle);
    DocRefreshStatus(hwnd);
    WinSetFocus(hwnd);
    WinShowWindow(hwndFrame, TRUE);
    return hwnd;
}

HWND ViewCreate(HWND hwndInspector, const char *pszPath) { return BaseWindowCreate(kViewKind, hwndInspector, pszPath); }
HWND DumpCreate(HWND hwndInspector, const char *pszPath) { return BaseWindowCreate(kDumpKind, hwndInspector, pszPath); }
HWND IndxCreate(HWND hwndInspector, const char *pszPath) { return BaseWindowCreate(kIndxKind, hwndInspector, pszPath); }

bool RegisterBaseWindows()
{
    // Stops at the first kind that fails; those registered before it are not undone here.
    for (const BaseWindowKind *pkind : kapKinds)
        if (!DocRegisterKind(pkind->doc))
            return false;
    return true;
}
