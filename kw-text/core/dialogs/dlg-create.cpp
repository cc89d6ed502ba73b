// Building a dialog from its template: the dialog window first (subclassed with the
// dialog procedure and given the dialog colours), then its items in template order,
// then WM_INITDLG; and loading a template from the resource file.
#include <algorithm>
#include <cstring>
#include <vector>

#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/core/dialogs/dlg-internal.h"
#include "kw-text/core/input/input.h"
#include "kw-text/core/resources/resource-decode.h"

namespace {

// The colour sets a dialog's frame controls take.
struct ControlColors {
    uint16_t id;
    uint16_t usColorSet;
};
constexpr ControlColors kFrameControlColors[] = {
    {FID_TITLEBAR, CSC_TITLEBAR},    {FID_SYSMENU, CSC_BUTTON1},      {FID_MINMAX, CSC_BUTTON1},
    {FID_VERTSCROLL, CSC_SCROLLBAR}, {FID_HORZSCROLL, CSC_SCROLLBAR},
};

constexpr const char *kFrameClass = "#FWIN";

// A frame's creation data as a template stores it: cb (16 bits), flags (32), resource
// id (16) and a 32-bit file-name field, which on disk can hold no address: the frame
// gets the file the template came from instead. The frame reads its fields by cb
// (flags from 4, the id from 8, the file from 12), so cb says which of them were
// wholly inside both the record's own cb and the template's bytes.
FRAMECDATA FrameCDataFromBytes(const DLGITEMINFO &item, const char *pszResFile)
{
    const ByteSpan ab(item.pCtlData, item.cbCtlData);
    FRAMECDATA fcd;
    fcd.cb = 2;
    const size_t cbRead = FitsIn(ab, 0, 2) ? std::min<size_t>(LoadU16(ab, 0), ab.size()) : 0;
    if (cbRead >= 6) {
        fcd.flCreateFlags = LoadU32(ab, 2);
        fcd.cb = 4;
    }
    if (cbRead >= 8) {
        fcd.idResources = LoadU16(ab, 6);
        fcd.cb = 8;
    }
    if (cbRead >= 12) {
        fcd.pszResFile = pszResFile;
        fcd.cb = kFrameCDataSize;
    }
    return fcd;
}

HWND CreateItemWindow(const DLGITEMINFO &item, HWND hwndParent, HWND hwndOwner, const char *pszResFile)
{
    if (!item.pszClass || std::strcmp(item.pszClass, kFrameClass) != 0 || !item.pCtlData)
        return WinCreateDlgItemWindow(item, hwndParent, hwndOwner);
    FRAMECDATA fcd = FrameCDataFromBytes(item, pszResFile);
    return WinCreateWindow(hwndParent, item.pszClass, item.pszText, item.flStyle, item.x, item.y, item.cx, item.cy,
                           hwndOwner, HWND_TOP, item.id, &fcd);
}

void SetDialogColors(HWND hwndDlg)
{
    if (!WinIsFrameWindow(hwndDlg))
        return;
    WinSendMsg(hwndDlg, WM_SETCOLORS, MPFROM2SHORT(TRUE, CSC_DLGFRAME), 0);
    for (const ControlColors &cc : kFrameControlColors)
        if (HWND hwndControl = WinWindowFromID(hwndDlg, cc.id))
            WinSendMsg(hwndControl, WM_SETCOLORS, MPFROM2SHORT(TRUE, cc.usColorSet), 0);
}

}  // namespace

HWND DlgCreateFromBytes(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, ByteSpan abTemplate, void *pCreateParams,
                        const char *pszResFile)
{
    const auto aItems = ParseDlgTemplate(abTemplate);
    if (!aItems)
        return nullptr;
    HWND hwndDlg = nullptr;
    const BOOL fCreated = WalkDlgTemplate(*aItems, hwndParent, [&](const DLGITEMINFO &item, HWND hwndItemParent) {
        if (item.iParent >= 0)
            return hwndDlg && WinIsWindow(hwndDlg) ? CreateItemWindow(item, hwndItemParent, hwndDlg, pszResFile)
                                                   : nullptr;
        hwndDlg = CreateItemWindow(item, hwndParent, hwndOwner, pszResFile);
        if (hwndDlg && pfnDlgProc) {
            WinSubclassWindow(hwndDlg, pfnDlgProc);
            SetDialogColors(hwndDlg);
        }
        return hwndDlg;
    });
    if (!fCreated) {
        if (hwndDlg && WinIsWindow(hwndDlg))
            WinDestroyWindow(hwndDlg);
        return nullptr;
    }
    if (pfnDlgProc) {
        HWND hwndFirst = WinEnumDlgItem(hwndDlg, nullptr, EDI_FIRSTTABITEM);
        const MRESULT mrFocusSet = WinSendMsg(hwndDlg, WM_INITDLG, MPFROMHWND(hwndFirst), MPFROMP(pCreateParams));
        if (!WinIsWindow(hwndDlg))
            return nullptr;
        if (!mrFocusSet)
            WinSendMsg(hwndDlg, WM_CHAR, CharMsgMp1(KC_VIRTUALKEY, 0, 0), CharMsgMp2(0, VK_TAB));
        if (!WinIsWindow(hwndDlg))
            return nullptr;
    }
    return hwndDlg;
}

HWND WinCreateDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, const void *pvTemplate, void *pCreateParams)
{
    if (!pvTemplate)
        return nullptr;
    // The template states its own length in its first word; the caller vouches for it.
    const auto *pb = static_cast<const uint8_t *>(pvTemplate);
    const size_t cbTemplate = LoadU16(ByteSpan(pb, 2), 0);
    return DlgCreateFromBytes(hwndParent, hwndOwner, pfnDlgProc, ByteSpan(pb, cbTemplate), pCreateParams, nullptr);
}

HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, const char *pszResFile, uint16_t idDlg,
                void *pCreateParams)
{
    const std::vector<uint8_t> abRecord = WinLoadResource(pszResFile, RT_DIALOG, idDlg);
    if (abRecord.empty())
        return nullptr;
    return DlgCreateFromBytes(hwndParent, hwndOwner, pfnDlgProc, ResourcePayload(abRecord), pCreateParams, pszResFile);
}
