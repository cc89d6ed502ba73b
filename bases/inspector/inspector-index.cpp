// The tree calls behind the index fill.
#include "bases/inspector/inspector-index.h"

#include <string>

#include "bases/inspector/inspector-messages.h"

namespace {

// The tree control's messages and its item record.
enum : uint16_t {
    TM_QUERYCOUNT = 0x200,
    TM_INSERTITEM = 0x201,
    TM_DELETEALL = 0x203,
    TM_SELECTITEM = 0x208,
    TM_QUERYSELECTION = 0x209,
    TM_SETTOPINDEX = 0x20A,
    TM_QUERYTOPINDEX = 0x20B,
    TM_QUERYITEMHANDLE = 0x213,
    TM_ENABLEREFRESH = 0x217,
    TM_DISABLEREFRESH = 0x218,
};
struct TREEITEM {
    uint16_t fs = 0;
    const char *pszText = nullptr;
    uint32_t ulUser = 0;
};

int64_t Signed(MRESULT mr) { return int64_t(int32_t(uint32_t(mr))); }

}  // namespace

int64_t IndexTopItem(HWND hwndIndx) { return Signed(WinSendMsg(hwndIndx, TM_QUERYTOPINDEX, 0, 0)); }

int64_t IndexItemCount(HWND hwndIndx) { return Signed(WinSendMsg(hwndIndx, TM_QUERYCOUNT, 0, FALSE)); }

void IndexReset(HWND hwndIndx)
{
    WinSendMsg(hwndIndx, WM_INDXSIZE, 0, 0);
    WinSendMsg(hwndIndx, TM_DELETEALL, 0, 0);
}

void IndexEnableRedraw(HWND hwndIndx, BOOL fEnable)
{
    WinSendMsg(hwndIndx, fEnable ? TM_ENABLEREFRESH : TM_DISABLEREFRESH, 0, 0);
}

int64_t IndexInsert(HWND hwndIndx, int64_t iPos, std::string_view svText, uint16_t fsItem, uint32_t ulHandle)
{
    const std::string szText(svText);
    const TREEITEM item{fsItem, szText.c_str(), ulHandle};
    return Signed(WinSendMsg(hwndIndx, TM_INSERTITEM, MPFROM2SHORT(uint16_t(iPos), 0), MPFROMP(&item)));
}

void IndexSetTop(HWND hwndIndx, int64_t iItem) { WinSendMsg(hwndIndx, TM_SETTOPINDEX, MPARAM(iItem), 0); }

void IndexSelect(HWND hwndIndx, int64_t iItem) { WinSendMsg(hwndIndx, TM_SELECTITEM, MPFROM2SHORT(uint16_t(iItem), TRUE), 0); }

uint32_t IndexItemHandle(HWND hwndIndx, int64_t iItem)
{
    return uint32_t(WinSendMsg(hwndIndx, TM_QUERYITEMHANDLE, MPARAM(iItem), 0));
}

int64_t IndexSelection(HWND hwndIndx) { return Signed(WinSendMsg(hwndIndx, TM_QUERYSELECTION, MPARAM(-1), 0)); }
