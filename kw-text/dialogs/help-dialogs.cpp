// The help control's two dialogs: the topic list, filtered as the user types, and the
// history of visited topics.
#include <algorithm>
#include <cstdio>
#include <string>

#include "kw-text/controls/entryfield.h"
#include "kw-text/controls/listbox.h"
#include "kw-text/controls/tree.h"
#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/core/queue/queue.h"
#include "kw-text/dialogs/help-internal.h"
#include "kw-text/support/chartab.h"

namespace {

// Runs the two modal list dialogs of the help control. HlTopicList and HlHistoryDialog each put a
// record on the stack, point pvRunning at it and call WinDlgBox; the dialog procedure fills the
// list on WM_INITDLG and keeps the record's iChosen up to date, with -1 for no choice. After the
// dialog ends with DID_OK, the caller checks that the help window still exists, saves the current
// topic with HlPush and shows the chosen one. HlFilterTopics narrows the topic list by hiding
// items, so their indexes stay equal to topic numbers.
constexpr size_t kFoldMax = 255;

// Lower-cases byte by byte through the code page 866 table, so Cyrillic letters compare without
// regard to case too. The cast to unsigned keeps bytes above 127 from becoming negative indexes.
// Null gives an empty string, and text past 255 bytes takes no part in the comparison.
std::string Folded(const char *psz)
{
    std::string sz(psz ? psz : "");
    if (sz.size() > kFoldMax)
        sz.resize(kFoldMax);
    for (char &ch : sz)
        ch = static_cast<char>(kLowerCaseTable866[static_cast<uint8_t>(ch)]);
    return sz;
}

// The dialogs are modal and the help control is one: the running dialog's record.
void *pvRunning = nullptr;

struct TopicListData {
    HWND hwndHelp = nullptr;
    int32_t iChosen = -1;
};

struct HistoryData {
    HWND hwndHelp = nullptr;
    int32_t iChosen = -1;  // 0: the most recent entry
};

// OK ends a list dialog only once something is chosen.
void DismissIfChosen(HWND hwndDlg, int32_t iChosen)
{
    if (iChosen >= 0)
        WinDismissDlg(hwndDlg, DID_OK);
}

// The file a history entry's topic came from, named below the list.
void ShowHistoryFile(HWND hwndDlg, const HelpState &st, const HelpHistoryEntry &entry)
{
    WinSetDlgItemText(hwndDlg, IDC_HELP_HISTORYFILE,
                      entry.iFile < st.aszFiles.size() ? st.aszFiles[entry.iFile].c_str() : "");
}

void FillTopics(HWND hwndDlg, TopicListData &data)
{
    HelpState &st = *HlGet(data.hwndHelp);
    const HWND hwndTree = WinWindowFromID(hwndDlg, IDC_HELP_TOPICLIST);
    WinSendMsg(hwndTree, TM_DISABLEREFRESH, 0, 0);
    const unsigned cTopics = st.pfile->TopicCount();
    // Topics go in by number, one item each, because HlTopicList later uses the selected item's
    // index directly as the topic to show. Refreshing is off meanwhile so that the tree does not
    // redraw for each insertion.
    for (unsigned i = 0; i < cTopics; ++i) {
        const std::string szTitle = st.pfile->TopicTitle(i);
        TREEITEM item;
        item.pszText = szTitle.c_str();
        WinSendMsg(hwndTree, TM_INSERTITEM, MPFROMITEM(-1, 0), MPFROMP(&item));
    }
    WinSendMsg(hwndTree, TM_ENABLEREFRESH, 0, 0);
    if (cTopics > 0) {
        WinSendMsg(hwndTree, TM_SELECTITEM, MPFROMITEM(0, TRUE), 0);
        data.iChosen = 0;
    }
    char sz[200];
    std::snprintf(sz, sizeof sz, "%u topics in %.120s", cTopics,
                  st.pfile->Title().empty() ? st.szFile.c_str() : st.pfile->Title().c_str());
    WinSetDlgItemText(hwndDlg, IDC_HELP_TOPICINFO, sz);
}

MRESULT TopicListProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    // Null outside the dialog's run, so a control notification without a record goes to the
    // default procedure; WM_INITDLG takes the record from mp2 instead.
    auto *pdata = static_cast<TopicListData *>(pvRunning);
    switch (msg) {
    case WM_INITDLG:
        pdata = PVOIDFROMMP<TopicListData>(mp2);
        FillTopics(hwnd, *pdata);
        break;
    case WM_CONTROL:
        if (!pdata)
            break;
        if (SHORT1FROMMP(mp1) == IDC_HELP_TOPICLIST) {
            const HWND hwndTree = WinWindowFromID(hwnd, IDC_HELP_TOPICLIST);
            if (SHORT2FROMMP(mp1) == TN_SELECT)
                pdata->iChosen = static_cast<int32_t>(WinSendMsg(hwndTree, TM_QUERYSELECTION, MPFROMITEM(-1), 0));
            else if (SHORT2FROMMP(mp1) == TN_ENTER && pdata->iChosen >= 0)
                WinDismissDlg(hwnd, DID_OK);
            return 0;
        }
        if (SHORT1FROMMP(mp1) == IDC_HELP_FILTER && SHORT2FROMMP(mp1) == EN_CHANGE) {
            const HWND hwndTree = WinWindowFromID(hwnd, IDC_HELP_TOPICLIST);
            const char *psz = WinQueryDlgItemTextPtr(hwnd, IDC_HELP_FILTER);
            // Filtering moves the selection, so the choice is read again. With no match it becomes
            // -1, and OK then leaves the dialog open.
            pdata->iChosen = HlFilterTopics(hwndTree, psz) > 0
                                 ? static_cast<int32_t>(WinSendMsg(hwndTree, TM_QUERYSELECTION, MPFROMITEM(-1), 0))
                                 : -1;
            return 0;
        }
        break;
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == DID_OK) {
            DismissIfChosen(hwnd, pdata ? pdata->iChosen : -1);
            return 0;
        }
        break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

void FillHistory(HWND hwndDlg, HistoryData &data)
{
    const HelpState &st = *HlGet(data.hwndHelp);
    const HWND hwndList = WinWindowFromID(hwndDlg, IDC_HELP_HISTORYLIST);
    // The history is stored oldest first and listed newest first, so list index i stands for
    // history[size - 1 - i]: among five entries, index 0 is history[4].
    for (auto it = st.history.rbegin(); it != st.history.rend(); ++it)
        WinSendMsg(hwndList, LM_INSERTITEM, static_cast<MPARAM>(LIT_END), MPFROMP(it->szTitle.c_str()));
    if (st.history.empty())
        return;
    // The most recent entry starts chosen, its file named below the list.
    WinSendMsg(hwndList, LM_SELECTITEM, 0, TRUE);
    data.iChosen = 0;
    ShowHistoryFile(hwndDlg, st, st.history.back());
}

MRESULT HistoryProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    auto *pdata = static_cast<HistoryData *>(pvRunning);
    switch (msg) {
    case WM_INITDLG:
        pdata = PVOIDFROMMP<HistoryData>(mp2);
        FillHistory(hwnd, *pdata);
        break;
    case WM_CONTROL:
        if (pdata && SHORT1FROMMP(mp1) == IDC_HELP_HISTORYLIST) {
            const HelpState &st = *HlGet(pdata->hwndHelp);
            const HWND hwndList = WinWindowFromID(hwnd, IDC_HELP_HISTORYLIST);
            const auto i = static_cast<int32_t>(WinSendMsg(hwndList, LM_QUERYSELECTION, MPFROMITEM(LIT_FIRST), 0));
            // The index is checked against the history because an empty selection or a stale index
            // would reach outside it.
            if (SHORT2FROMMP(mp1) == LN_SELECT && i >= 0 && static_cast<size_t>(i) < st.history.size()) {
                pdata->iChosen = i;
                ShowHistoryFile(hwnd, st, st.history[st.history.size() - 1 - static_cast<size_t>(i)]);
            } else if (SHORT2FROMMP(mp1) == LN_ENTER && pdata->iChosen >= 0) {
                WinDismissDlg(hwnd, DID_OK);
            }
            return 0;
        }
        break;
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == DID_OK) {
            DismissIfChosen(hwnd, pdata ? pdata->iChosen : -1);
            return 0;
        }
        break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

}  // namespace

// Hides the items whose text does not contain the filter, ignoring case, then selects the first
// one left and returns how many are shown. With "Files", "Network" and "Internet", the filter
// "NET" shows two and selects index 1. An empty filter shows everything.
int32_t HlFilterTopics(HWND hwndTree, const char *pszFilter)
{
    const std::string szFilter = Folded(pszFilter);
    WinSendMsg(hwndTree, TM_DISABLEREFRESH, 0, 0);
    const auto cItems = static_cast<int32_t>(WinSendMsg(hwndTree, TM_QUERYCOUNT, MPFROMITEM(-1), FALSE));
    int32_t iFirst = -1, cShown = 0;
    for (int32_t i = 0; i < cItems; ++i) {
        bool fShow = szFilter.empty();
        if (!fShow) {
            const auto *psz =
                reinterpret_cast<const char *>(WinSendMsg(hwndTree, TM_QUERYITEMTEXT, MPFROMITEM(i), FALSE));
            fShow = Folded(psz).find(szFilter) != std::string::npos;
        }
        // The mask covers the selected state as well, so the old selection is cleared on each
        // item, shown or hidden; without this a hidden topic could stay chosen.
        const uint16_t fsMask = TIS_HIDDEN | TIS_SELECTED;
        WinSendMsg(hwndTree, TM_SETITEMSTATE, MPFROMITEM(i), MPFROM2SHORT(fsMask, fShow ? 0 : TIS_HIDDEN));
        if (fShow) {
            ++cShown;
            if (iFirst < 0)
                iFirst = i;
        }
    }
    if (iFirst >= 0) {
        WinSendMsg(hwndTree, TM_SETTOPINDEX, MPFROMITEM(iFirst), 0);
        WinSendMsg(hwndTree, TM_SELECTITEM, MPFROMITEM(iFirst, TRUE), 0);
    }
    WinSendMsg(hwndTree, TM_ENABLEREFRESH, 0, 0);
    return cShown;
}

void HlTopicList(HWND hwnd)
{
    HelpState &st = *HlGet(hwnd);
    TopicListData data{hwnd, -1};
    const HWND hwndDesktop = WinQueryDesktopWindow();
    // A copy, because the help window and its state may be destroyed while the dialog runs.
    const std::string szResFile = st.szResFile;
    pvRunning = &data;
    const uint16_t usResult =
        WinDlgBox(hwndDesktop, hwndDesktop, TopicListProc, szResFile.c_str(), IDD_HELP_TOPICS, &data);
    pvRunning = nullptr;
    // The focus comes back to the help text, which the dialog's owner is not.
    if (WinIsWindow(hwnd))
        WinSetFocus(hwnd);
    if (usResult != DID_OK)
        return;
    // Choosing the topic already on display changes nothing and adds nothing to the history.
    if (!WinIsWindow(hwnd) || data.iChosen < 0 || data.iChosen == HlGet(hwnd)->iTopic)
        return;
    HlPush(hwnd);
    HlShowTopic(hwnd, data.iChosen);
}

void HlHistoryDialog(HWND hwnd)
{
    HistoryData data{hwnd, -1};
    const HWND hwndDesktop = WinQueryDesktopWindow();
    const std::string szResFile = HlGet(hwnd)->szResFile;
    pvRunning = &data;
    const uint16_t usResult =
        WinDlgBox(hwndDesktop, hwndDesktop, HistoryProc, szResFile.c_str(), IDD_HELP_HISTORY, &data);
    pvRunning = nullptr;
    if (WinIsWindow(hwnd))
        WinSetFocus(hwnd);
    if (usResult != DID_OK || !WinIsWindow(hwnd))
        return;
    HelpState &st = *HlGet(hwnd);
    if (data.iChosen < 0 || static_cast<size_t>(data.iChosen) >= st.history.size())
        return;
    // Copied before HlPush, which may add an entry: that can move the vector's storage and shifts
    // the count from the end. With five entries, choice 0 is history[4], but after a push the same
    // sum gives history[5], the topic just left.
    const HelpHistoryEntry entry = st.history[st.history.size() - 1 - static_cast<size_t>(data.iChosen)];
    HlPush(hwnd);
    const std::string szFile = entry.iFile < st.aszFiles.size() ? st.aszFiles[entry.iFile] : std::string();
    // An entry from the file already open needs no reopening; otherwise HlOpenFile leaves no topic
    // selected until the call below.
    if (szFile != st.szFile && !HlOpenFile(hwnd, szFile.c_str()))
        return;
    HlShowTopic(hwnd, entry.iTopic);
}
