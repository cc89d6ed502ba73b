// The skeleton the view, dump and index windows share: registration on their controls,
// creation, the client's activation, commands, closing and destruction, and the frame's
// colours, icon and passing of the control's notifications to the inspector.
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "app/util/app-util.h"
#include "bases/windows/base-window-kind.h"
#include "bases/windows/base-windows.h"

namespace {

constexpr std::array<const BaseWindowKind *, 3> kapKinds = {&kViewKind, &kDumpKind, &kIndxKind};

// What registration found out about each kind's control.
struct KindClass {
    PFNWP pfnBase = nullptr;
    int16_t qwpData = 0;  // the window word after the control's own
    bool fRegistered = false;
};
std::array<KindClass, kapKinds.size()> aclasses;

template <int I>
MRESULT ClientProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    return BaseClientProc(*kapKinds[I], hwnd, msg, mp1, mp2);
}

template <int I>
MRESULT FrameProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    return BaseFrameProc(*kapKinds[I], hwnd, msg, mp1, mp2);
}

constexpr std::array<PFNWP, 3> kapfnClient = {ClientProc<0>, ClientProc<1>, ClientProc<2>};
constexpr std::array<PFNWP, 3> kapfnFrame = {FrameProc<0>, FrameProc<1>, FrameProc<2>};

HWND FrameOf(HWND hwndClient) { return WinQueryWindow(hwndClient, QW_PARENT); }
HWND ClientOf(HWND hwndFrame) { return WinWindowFromID(hwndFrame, FID_CLIENT); }

// Every client alive with its kind: a handle that is not one of ours has no kind.
std::vector<std::pair<HWND, const BaseWindowKind *>> aclients;

const BaseWindowKind *KindOf(HWND hwndClient)
{
    for (const auto &[hwnd, pkind] : aclients)
        if (hwnd == hwndClient)
            return pkind;
    return nullptr;
}

}  // namespace

MRESULT BaseControlProc(const BaseWindowKind &kind, HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    return aclasses[kind.iSlot].pfnBase(hwnd, msg, mp1, mp2);
}

BaseWindowData *BaseWindowDataOf(HWND hwndClient)
{
    const BaseWindowKind *pkind = KindOf(hwndClient);
    if (!pkind)
        return nullptr;
    return static_cast<BaseWindowData *>(WinQueryWindowPtr(hwndClient, aclasses[pkind->iSlot].qwpData));
}

HWND BaseWindowInspector(HWND hwndClient)
{
    const HWND hwndOwner = WinQueryWindow(FrameOf(hwndClient), QW_OWNER);
    return WinIsWindow(hwndOwner) ? hwndOwner : nullptr;
}

std::string BaseWindowStatusText(HWND hwndClient)
{
    const BaseWindowKind *pkind = KindOf(hwndClient);
    const BaseWindowData *pdata = BaseWindowDataOf(hwndClient);
    return pkind && pdata ? pkind->pfnStatus(hwndClient, *pdata) : std::string();
}

std::string BaseWindowPath(HWND hwndClient)
{
    const BaseWindowData *pdata = BaseWindowDataOf(hwndClient);
    return pdata ? pdata->szPath : std::string();
}

void BaseWindowRefreshStatus(HWND hwndClient)
{
    if (hwndClient == hwndActive && hwndStatus)
        WinSetWindowText(hwndStatus, BaseWindowStatusText(hwndClient).c_str());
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
    fsViewOptions ^= fsOption;
    BroadcastToDocs(msg, MPFROMSHORT(fsOption), 0, BMSG_SEND);
}

uint16_t BaseWindowColor(int16_t iSlot) { return static_cast<uint16_t>(WinQuerySysColor(iSlot) & 0xFF00); }

MRESULT BaseClientProc(const BaseWindowKind &kind, HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    const KindClass &cls = aclasses[kind.iSlot];
    if (MRESULT mr = 0; kind.pfnMessage && kind.pfnMessage(hwnd, msg, mp1, mp2, mr))
        return mr;
    switch (msg) {
    case WM_CREATE: {
        if (const MRESULT mr = cls.pfnBase(hwnd, msg, mp1, mp2))
            return mr;
        WinSetWindowPtr(hwnd, cls.qwpData, std::make_unique<BaseWindowData>().release());
        aclients.emplace_back(hwnd, &kind);
        return 0;
    }
    case WM_DESTROY: {
        const MRESULT mr = cls.pfnBase(hwnd, msg, mp1, mp2);
        const HWND hwndInspector = BaseWindowInspector(hwnd);
        std::unique_ptr<BaseWindowData> pdata(static_cast<BaseWindowData *>(WinQueryWindowPtr(hwnd, cls.qwpData)));
        WinSetWindowPtr(hwnd, cls.qwpData, nullptr);
        std::erase_if(aclients, [hwnd](const auto &client) { return client.first == hwnd; });
        DocForgetActive(hwnd);
        if (hwndInspector)
            WinSendMsg(hwndInspector, kind.msgClosed, MPFROMP(hwnd), 0);
        return mr;
    }
    case WM_ACTIVATE:
        DocSetActive(hwnd, SHORT1FROMMP(mp1), kind.fsKind);
        BaseWindowRefreshStatus(hwnd);
        DocActivate(hwnd, SHORT1FROMMP(mp1));
        return 0;
    case WM_COMMAND: {
        const uint16_t id = SHORT1FROMMP(mp1);
        if (id >= kind.idPassFirst && id <= kind.idPassLast)
            return BaseWindowPassCommand(hwnd, id);
        return 0;
    }
    case WM_CLOSE:
        WinDestroyWindow(FrameOf(hwnd));
        return 0;
    }
    if (MRESULT mr = 0; DocClientMessage(hwnd, msg, mp1, kind.idPopup, mr))
        return mr;
    return cls.pfnBase(hwnd, msg, mp1, mp2);
}

MRESULT BaseFrameProc(const BaseWindowKind &kind, HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_QUERYCOLORS:
        if (mp1 == MPFROM2SHORT(FID_CLIENT, kind.usColorSet) && mp2) {
            kind.pfnColors(PVOIDFROMMP<uint16_t>(mp2));
            return 1;
        }
        break;
    case WM_PAINT:
        if (DocPaintMinimized(hwnd, mp1, kind.pszIconTitle))
            return 0;
        break;
    case WM_CONTROL: {
        if (SHORT1FROMMP(mp1) != FID_CLIENT)
            return 0;
        const HWND hwndClient = ClientOf(hwnd);
        if (&kind == &kDumpKind && SHORT2FROMMP(mp1) == HDN_SELCHANGE)
            BaseWindowRefreshStatus(hwndClient);
        const HWND hwndInspector = WinQueryWindow(hwnd, QW_OWNER);
        if (WinIsWindow(hwndInspector))
            return WinSendMsg(hwndInspector, kind.msgForward, mp1, mp2);
        return 0;
    }
    }
    return DocDefProc(hwnd, msg, mp1, mp2);
}

HWND BaseWindowCreate(const BaseWindowKind &kind, HWND hwndInspector, const char *pszPath)
{
    if (!aclasses[kind.iSlot].fRegistered) {
        ErrorBeep();
        return nullptr;
    }
    const HWND hwndFrame = DocCreateFrame(kind.idResources, kapfnFrame[kind.iSlot]);
    if (!hwndFrame)
        return nullptr;
    // Owned by the inspector before the client exists: the control's first requests
    // and notifications already go to it.
    WinSetOwner(hwndFrame, hwndInspector);
    const HWND hwnd = WinCreateWindow(hwndFrame, kind.pszClass, nullptr, WS_VISIBLE | kind.pfnClientStyle(), 0, 0, 0, 0,
                                      hwndFrame, HWND_TOP, FID_CLIENT, const_cast<void *>(kind.pCtlData));
    if (!hwnd) {
        DocAbandon(hwndFrame);
        return nullptr;
    }
    kind.pfnUseScrollBars(hwnd, WinWindowFromID(hwndFrame, FID_VERTSCROLL), WinWindowFromID(hwndFrame, FID_HORZSCROLL));
    DocPlaceFrame(hwndFrame);
    if (BaseWindowData *pdata = BaseWindowDataOf(hwnd))
        pdata->szPath = pszPath ? pszPath : "";
    WinSetWindowText(hwndFrame, kind.pszTitle);
    BaseWindowRefreshStatus(hwnd);
    WinSetFocus(hwnd);
    WinShowWindow(hwndFrame, TRUE);
    return hwnd;
}

HWND ViewCreate(HWND hwndInspector, const char *pszPath) { return BaseWindowCreate(kViewKind, hwndInspector, pszPath); }
HWND DumpCreate(HWND hwndInspector, const char *pszPath) { return BaseWindowCreate(kDumpKind, hwndInspector, pszPath); }
HWND IndxCreate(HWND hwndInspector, const char *pszPath) { return BaseWindowCreate(kIndxKind, hwndInspector, pszPath); }

bool RegisterBaseWindows()
{
    bool fAll = true;
    for (const BaseWindowKind *pkind : kapKinds) {
        KindClass &cls = aclasses[pkind->iSlot];
        cls.fRegistered = DocRegisterSubclass(pkind->pszBaseClass, pkind->pszClass, kapfnClient[pkind->iSlot],
                                              cls.pfnBase, cls.qwpData);
        // Without a tree control there is no index window; the view and dump still work.
        if (!cls.fRegistered && pkind != &kIndxKind)
            fAll = false;
    }
    return fAll;
}
