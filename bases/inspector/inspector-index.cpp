// The tree calls behind the index fill.
#include "bases/inspector/inspector-index.h"

#include <string>

#include "bases/inspector/inspector-messages.h"
#include "kw-text/controls/tree.h"

namespace {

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
    return Signed(WinSendMsg(hwndIndx, TM_INSERTITEM, MPFROMITEM(int32_t(iPos), 0), MPFROMP(&item)));
}

void IndexSetTop(HWND hwndIndx, int64_t iItem) { WinSendMsg(hwndIndx, TM_SETTOPINDEX, MPFROMITEM(int32_t(iItem)), 0); }

void IndexSelect(HWND hwndIndx, int64_t iItem)
{
    WinSendMsg(hwndIndx, TM_SELECTITEM, MPFROMITEM(int32_t(iItem), TRUE), 0);
}

uint32_t IndexItemHandle(HWND hwndIndx, int64_t iItem)
{
    return uint32_t(WinSendMsg(hwndIndx, TM_QUERYITEMHANDLE, MPFROMITEM(int32_t(iItem)), 0));
}

int64_t IndexSelection(HWND hwndIndx) { return Signed(WinSendMsg(hwndIndx, TM_QUERYSELECTION, MPFROMITEM(-1), 0)); }
