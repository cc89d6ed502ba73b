// The client and frame procedures every kind of document window shares, and the
// registry of the kinds' classes.
#include "desk/doc-kind.h"

#include <array>
#include <bit>

#include "desk/desk-state.h"
#include "desk/doc-window.h"

namespace {

// What registration learns of a kind's class: the base control's procedure and the
// window word of the client's record after the control's own data.
struct KindClass {
    PFNWP pfnBase = nullptr;
    int16_t qwpData = 0;
};

// One slot per kind bit.
KindClass &ClassOf(const DocKind &kind)
{
    static std::array<KindClass, 16> aclass{};
    // The slot is the position of the kind bit: kKindDump, 0x0020, has five trailing zeros and
    // takes slot 5. A kind of 0 would count 16 and wrap round to slot 0, which belongs to
    // kKindSquish.
    return aclass[static_cast<size_t>(std::countr_zero(kind.fsKind)) % aclass.size()];
}

HWND FrameOf(HWND hwndClient) { return WinQueryWindow(hwndClient, QW_PARENT); }
HWND ClientOf(HWND hwndFrame) { return WinWindowFromID(hwndFrame, FID_CLIENT); }

bool HasSelection(const DocKind &kind, HWND hwnd) { return !kind.pfnHasSelection || kind.pfnHasSelection(hwnd); }

MRESULT Create(const DocKind &kind, HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const KindClass &cls = ClassOf(kind);
    // The control sets itself up first; a non-zero result refuses the window and goes back before
    // a record exists that would have to be freed.
    if (const MRESULT mr = cls.pfnBase(hwnd, WM_CREATE, mp1, mp2))
        return mr;
    std::unique_ptr<DocData> pdata = kind.pfnNewData ? kind.pfnNewData() : std::make_unique<DocData>();
    // From here the window word owns the record, until Destroy takes it back.
    WinSetWindowPtr(hwnd, cls.qwpData, pdata.release());
    return 0;
}

// The record leaves the window before the control goes, so nothing the control says
// while it goes finds a record half taken apart.
MRESULT Destroy(const DocKind &kind, HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const KindClass &cls = ClassOf(kind);
    // Takes ownership back from the window word; the record is freed on return, after the control
    // has handled its WM_DESTROY.
    const std::unique_ptr<DocData> pdata(DocQueryData(kind, hwnd));
    WinSetWindowPtr(hwnd, cls.qwpData, nullptr);
    DocForgetActive(hwnd);
    return cls.pfnBase(hwnd, WM_DESTROY, mp1, mp2);
}

void FillColours(const DocKind &kind, uint16_t *pcells)
{
    // Keeps the attribute in the high byte and clears the character byte: 0x1F20 gives 0x1F00.
    // Cells the kind does not list stay as the frame's caller filled them.
    for (const DocColour &colour : kind.colours)
        pcells[colour.iCell] = static_cast<uint16_t>(WinQuerySysColor(colour.usSlot) & 0xFF00);
}

}  // namespace

bool DocRegisterKind(const DocKind &kind)
{
    CLASSINFO ci{};
    // A kind without a bit has no slot of its own in ClassOf.
    if (!kind.fsKind)
        return false;
    if (!kind.pszBaseClass) {
        // The class data size in ci stays 0 here, so the record's pointer lies at offset 0.
        ci.pfnWindowProc = WinDefWindowProc;
        ci.flClassStyle = kind.flClassStyle;
    } else if (!WinQueryClassInfo(kind.pszBaseClass, &ci)) {
        return false;
    }
    // The slot is filled before the class is registered, because the first WM_CREATE already looks
    // up the base procedure and the record's offset there.
    KindClass &cls = ClassOf(kind);
    cls.pfnBase = ci.pfnWindowProc;
    cls.qwpData = static_cast<int16_t>(ci.cbWindowData);
    return WinRegisterClass(kind.pszClass, kind.pfnClientProc, ci.flClassStyle,
                            static_cast<uint16_t>(ci.cbWindowData + sizeof(void *)));
}

MRESULT DocClientProc(const DocKind &kind, HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CREATE:
        return Create(kind, hwnd, mp1, mp2);
    case WM_DESTROY:
        return Destroy(kind, hwnd, mp1, mp2);
    case WM_ACTIVATE:
        // The active document is set first, because DocRefreshStatus does nothing for a client
        // that is not the active one. On deactivation the client has just been forgotten, so the
        // status line keeps its text.
        DocSetActive(hwnd, SHORT1FROMMP(mp1), kind.fsKind);
        DocRefreshStatus(hwnd);
        DocActivate(hwnd, SHORT1FROMMP(mp1));
        return 0;
    case WM_CLOSE:
        // The client goes as the frame's child, so its record is freed through WM_DESTROY.
        WinDestroyWindow(FrameOf(hwnd));
        return 0;
    case WM_MINMAXFRAME:
        DocMinMax(hwnd, PVOIDFROMMP<const SWP>(mp1));
        return 0;
    case WM_BUTTON2DOWN:
        WinSetFocus(hwnd);
        return 1;
    case WM_BUTTON2UP:
        DocPopupMenu(hwnd, mp1, kind.idPopup);
        return 1;
    case WM_QUERYDOCKIND:
        // The address itself is the answer, so the kind record must outlive every window made from
        // it.
        return MRESULT(reinterpret_cast<uintptr_t>(&kind));
    case WM_QUERYDOCCOMMANDS:
        // The selection is asked for only when the kind offers a command: kDocCanCopy with
        // something selected gives 0x0004 | 0x0008 = 0x000C.
        return kind.fsCommands | (kind.fsCommands && HasSelection(kind, hwnd) ? kDocHasSelection : 0);
    }
    return ClassOf(kind).pfnBase(hwnd, msg, mp1, mp2);
}

MRESULT DocFrameProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_QUERYCOLORS:
        if (SHORT1FROMMP(mp1) == FID_CLIENT && mp2) {
            const DocKind *pkind = DocKindOf(ClientOf(hwnd));
            if (pkind && SHORT2FROMMP(mp1) == pkind->usColorSet) {
                FillColours(*pkind, PVOIDFROMMP<uint16_t>(mp2));
                return 1;
            }
        }
        break;
    case WM_PAINT:
        if (WinQueryWindowULong(hwnd, QWL_STYLE) & WS_MINIMIZED) {
            const DocKind *pkind = DocKindOf(ClientOf(hwnd));
            DocPaintIcon(hwnd, PVOIDFROMMP<PS>(mp1), pkind ? pkind->pszIconTitle : nullptr);
            return 0;
        }
        break;
    case WM_CONTROL: {
        // Notifications from the frame's other controls end here with 0 and do not reach
        // DocDefProc.
        if (SHORT1FROMMP(mp1) != FID_CLIENT)
            return 0;
        const HWND hwndClient = ClientOf(hwnd);
        const DocKind *pkind = DocKindOf(hwndClient);
        return pkind && pkind->pfnNotify ? pkind->pfnNotify(hwndClient, mp1, mp2) : 0;
    }
    }
    return DocDefProc(hwnd, msg, mp1, mp2);
}

HWND DocCreateWindow(const DocKind &kind, uint32_t flStyle, void *pCtlData, uint32_t flFrameExtra)
{
    const HWND hwndFrame = DocCreateFrame(kind.idAccel, DocFrameProc, flFrameExtra);
    // DocCreateFrame has already beeped and cleaned up after its own failure.
    if (!hwndFrame)
        return nullptr;
    const HWND hwnd = WinCreateWindow(hwndFrame, kind.pszClass, nullptr, flStyle, 0, 0, 0, 0, hwndFrame, HWND_TOP,
                                      FID_CLIENT, pCtlData);
    if (!hwnd) {
        DocAbandon(hwndFrame);
        return nullptr;
    }
    return hwnd;
}

DocData *DocQueryData(const DocKind &kind, HWND hwndClient)
{
    return static_cast<DocData *>(WinQueryWindowPtr(hwndClient, ClassOf(kind).qwpData));
}

const DocKind *DocKindOf(HWND hwndClient)
{
    if (!hwndClient || !WinIsWindow(hwndClient))
        return nullptr;
    // The client must pass this message on to DocClientProc to be known as a document; a window
    // that answers 0 counts as none.
    return reinterpret_cast<const DocKind *>(static_cast<uintptr_t>(WinSendMsg(hwndClient, WM_QUERYDOCKIND, 0, 0)));
}

std::string DocQueryName(HWND hwndClient)
{
    const DocKind *pkind = DocKindOf(hwndClient);
    const DocData *pdata = pkind ? DocQueryData(*pkind, hwndClient) : nullptr;
    return pdata ? pdata->szName : std::string();
}

void DocRefreshStatus(HWND hwndClient)
{
    // A document in the background may change its text without overwriting the active one's
    // status.
    if (hwndClient != DeskActiveDoc() || !DeskStatusLine())
        return;
    if (const DocKind *pkind = DocKindOf(hwndClient); pkind && pkind->pfnStatusText)
        WinSetWindowText(DeskStatusLine(), pkind->pfnStatusText(hwndClient).c_str());
}
