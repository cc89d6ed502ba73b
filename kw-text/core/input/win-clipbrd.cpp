// The toolkit clipboard: entries by format with their owner and viewer, and text that
// also goes to the host's clipboard when the window system's option WSO_HOSTCLIPBOARD asks for it.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "kw-text/core/input/input.h"
#include "kw-text/core/painting/painting.h"
#include "kw-text/device/terminal/clipboard-host.h"

namespace {

struct ClipEntry {
    uint16_t usFormat = 0;
    void *pvData = nullptr;
    uint16_t fsInfo = 0;
};

struct ClipboardState {
    bool fOpen = false;
    bool fChanged = false;
    bool fHostOpen = false;
    HWND hwndOwner = nullptr;
    HWND hwndViewer = nullptr;
    std::vector<ClipEntry> entries;  // sorted by format

    ClipboardState() = default;
    ClipboardState(const ClipboardState &) = delete;
    ClipboardState &operator=(const ClipboardState &) = delete;
    ~ClipboardState();
};

// The clipboard lives for the whole run; what it holds at the end is the system's.
ClipboardState &Clip()
{
    static ClipboardState clip;
    return clip;
}

bool IsCellBufferFormat(uint16_t usFormat) { return usFormat == CF_PS || usFormat == CF_DSPPS; }

void FreeEntryData(const ClipEntry &entry)
{
    if (!entry.pvData || (entry.fsInfo & CFI_OWNERFREE))
        return;
    if (IsCellBufferFormat(entry.usFormat))
        PsDestroy(static_cast<PS *>(entry.pvData));
    else if (entry.fsInfo & CFI_CLIPBRDFREE)
        std::free(entry.pvData);
}

// At the end of the run the data the clipboard was given to free is freed; no owner
// or viewer is told, as their windows are gone by then.
ClipboardState::~ClipboardState()
{
    for (const ClipEntry &entry : entries)
        FreeEntryData(entry);
}

std::vector<ClipEntry>::iterator FindEntry(uint16_t usFormat)
{
    auto &entries = Clip().entries;
    return std::find_if(entries.begin(), entries.end(),
                        [usFormat](const ClipEntry &e) { return e.usFormat == usFormat; });
}

// Puts the entry in, in format order, freeing the data of the one it replaces.
void StoreEntry(const ClipEntry &entry)
{
    auto &entries = Clip().entries;
    const auto it = FindEntry(entry.usFormat);
    if (it != entries.end()) {
        if (it->pvData != entry.pvData)
            FreeEntryData(*it);
        *it = entry;
        return;
    }
    const auto itAt =
        std::find_if(entries.begin(), entries.end(), [&](const ClipEntry &e) { return e.usFormat > entry.usFormat; });
    entries.insert(itAt, entry);
}

// The host's text as an entry of the text format; empty when the host has none.
std::optional<ClipEntry> HostTextEntry()
{
    if (!Clip().fHostOpen)
        return std::nullopt;
    const std::optional<std::string> szText = ClipHost().QueryText();
    if (!szText)
        return std::nullopt;
    char *psz = WinAllocClipbrdText(szText->data(), szText->size());
    if (!psz)
        return std::nullopt;
    return ClipEntry{CF_TEXT, psz, CFI_HOSTTEXT | CFI_CLIPBRDFREE};
}

bool HostHasText() { return Clip().fHostOpen && ClipHost().QueryText().has_value(); }

MRESULT SendIfWindow(HWND hwnd, uint16_t msg, MPARAM mp1)
{
    return WinIsWindow(hwnd) ? WinSendMsg(hwnd, msg, mp1, 0) : 0;
}

}  // namespace

char *WinAllocClipbrdText(const char *pchText, size_t cch)
{
    auto *psz = static_cast<char *>(std::malloc(cch + 1));
    if (!psz)
        return nullptr;
    if (cch)
        std::memcpy(psz, pchText, cch);
    psz[cch] = '\0';
    return psz;
}

BOOL WinOpenClipbrd()
{
    ClipboardState &clip = Clip();
    if (clip.fOpen)
        return FALSE;
    clip.fHostOpen = (WinQuerySystemOptions() & WSO_HOSTCLIPBOARD) && ClipHost().IsAvailable();
    clip.fOpen = true;
    clip.fChanged = false;
    return TRUE;
}

BOOL WinCloseClipbrd()
{
    ClipboardState &clip = Clip();
    if (!clip.fOpen)
        return FALSE;
    clip.fOpen = false;
    clip.fHostOpen = false;
    if (clip.fChanged)
        SendIfWindow(clip.hwndViewer, WM_DRAWCLIPBOARD, 0);
    return TRUE;
}

BOOL WinEmptyClipbrd()
{
    ClipboardState &clip = Clip();
    if (!clip.fOpen)
        return FALSE;
    SendIfWindow(clip.hwndOwner, WM_DESTROYCLIPBOARD, 0);
    for (const ClipEntry &entry : clip.entries)
        FreeEntryData(entry);
    clip.entries.clear();
    if (clip.fHostOpen)
        ClipHost().Empty();
    clip.fChanged = true;
    return TRUE;
}

BOOL WinSetClipbrdData(void *pvData, uint16_t usFormat, uint16_t fsInfo)
{
    ClipboardState &clip = Clip();
    if (!clip.fOpen || usFormat == 0)
        return FALSE;
    fsInfo &= static_cast<uint16_t>(~CFI_HOSTTEXT);
    if (usFormat == CF_TEXT && pvData && clip.fHostOpen && ClipHost().SetText(static_cast<const char *>(pvData)))
        fsInfo |= CFI_HOSTTEXT;
    StoreEntry(ClipEntry{usFormat, pvData, fsInfo});
    clip.fChanged = true;
    return TRUE;
}

void *WinQueryClipbrdData(uint16_t usFormat)
{
    ClipboardState &clip = Clip();
    if (!clip.fOpen)
        return nullptr;
    if (usFormat == CF_TEXT) {
        if (const std::optional<ClipEntry> host = HostTextEntry()) {
            StoreEntry(*host);
            return host->pvData;
        }
    }
    auto it = FindEntry(usFormat);
    if (it == clip.entries.end())
        return nullptr;
    if (!it->pvData) {
        // Rendered on demand: the owner puts the data in now.
        SendIfWindow(clip.hwndOwner, WM_RENDERFMT, MPFROMSHORT(usFormat));
        it = FindEntry(usFormat);
        if (it == clip.entries.end())
            return nullptr;
    }
    return it->pvData;
}

BOOL WinQueryClipbrdFmtInfo(uint16_t usFormat, uint16_t *pfsInfo)
{
    const auto it = FindEntry(usFormat);
    uint16_t fsInfo = 0;
    if (usFormat == CF_TEXT && HostHasText())
        fsInfo = CFI_HOSTTEXT | CFI_CLIPBRDFREE;
    else if (it != Clip().entries.end())
        fsInfo = it->fsInfo;
    else
        return FALSE;
    if (pfsInfo)
        *pfsInfo = fsInfo;
    return TRUE;
}

uint16_t WinEnumClipbrdFmts(uint16_t usFormat)
{
    if (usFormat < CF_TEXT && HostHasText())
        return CF_TEXT;
    for (const ClipEntry &entry : Clip().entries)
        if (entry.usFormat > usFormat)
            return entry.usFormat;
    return 0;
}

BOOL WinSetClipbrdOwner(HWND hwnd)
{
    Clip().hwndOwner = hwnd;
    return TRUE;
}

HWND WinQueryClipbrdOwner() { return WinIsWindow(Clip().hwndOwner) ? Clip().hwndOwner : nullptr; }

BOOL WinSetClipbrdViewer(HWND hwnd)
{
    Clip().hwndViewer = hwnd;
    SendIfWindow(hwnd, WM_DRAWCLIPBOARD, 0);
    return TRUE;
}

HWND WinQueryClipbrdViewer() { return WinIsWindow(Clip().hwndViewer) ? Clip().hwndViewer : nullptr; }
