// Import and export through the buffer the owner hands in, in one of three line-end
// formats, and the lengths a range would take when exported.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "kw-text/controls/mle-internal.h"

namespace {

constexpr uint8_t kCR = '\r', kLF = '\n';

IPT Where(const MleRecord &r, const IPT *pipt)
{
    const IPT ipt = pipt ? *pipt : kIptCursor;
    return ipt == kIptCursor ? r.iptCursor : std::min(ipt, r.text.Length());
}

// The bytes a character takes when exported.
uint32_t ExportedSize(char ch, uint16_t fsFormat)
{
    if (ch == kMleHardEnd)
        return fsFormat == MLFIE_CFTEXT || fsFormat == MLFIE_WINFMT ? 2 : 1;
    if (ch == kMleSoftEnd)
        return fsFormat == MLFIE_WINFMT ? 3 : fsFormat == MLFIE_NOTRANS ? 1 : 0;
    return 1;
}

// Writes a character's exported bytes at pb.
void WriteExported(char ch, uint16_t fsFormat, uint8_t *pb)
{
    static constexpr uint8_t abCrLf[] = {kCR, kLF}, abSoft[] = {kCR, kCR, kLF};
    if (ch == kMleHardEnd) {
        if (fsFormat == MLFIE_CFTEXT || fsFormat == MLFIE_WINFMT)
            std::memcpy(pb, abCrLf, 2);
        else
            pb[0] = fsFormat == MLFIE_NOTRANS ? kLF : 0;
    } else if (ch == kMleSoftEnd) {
        if (fsFormat == MLFIE_WINFMT)
            std::memcpy(pb, abSoft, 3);
        else if (fsFormat == MLFIE_NOTRANS)
            pb[0] = kCR;
    } else {
        pb[0] = static_cast<uint8_t>(ch);
    }
}

}  // namespace

MRESULT MleImport(HWND hwnd, IPT *pipt, uint32_t cb)
{
    MleRecord &r = *Mle(hwnd);
    if (!r.pIEBuffer)
        return 0;
    cb = std::min(cb, r.cbIEBuffer);
    if (static_cast<uint64_t>(r.text.Length()) + cb > r.cchLimit) {
        MleNotify(hwnd, MLN_OVERFLOW, MPFROMLONG(static_cast<uint32_t>(r.text.Length() + uint64_t{cb} - r.cchLimit)));
        return 0;
    }
    const auto *pb = static_cast<const uint8_t *>(r.pIEBuffer);
    const IPT iptStart = Where(r, pipt);
    // Loading keeps no copy for undo; what was recorded no longer fits the text.
    r.undo.Clear();
    r.undo.Suspend();
    IPT ipt = iptStart;
    bool fMemError = false;
    auto insert = [&](const char *pch, size_t n) {
        if (fMemError || n == 0)
            return;
        const size_t c = MleInsertAt(hwnd, ipt, pch, n, false);
        ipt += static_cast<IPT>(c);
        fMemError = c < n;
    };
    // The runs between carriage returns gather in a piece of memory that goes into the
    // store whole: a line at a time would cost a block search per line.
    constexpr size_t kGather = 64 * 1024;
    std::string sGather;
    sGather.reserve(std::min<size_t>(cb, kGather));
    auto store = [&](const uint8_t *pbRun, size_t n) {
        while (n && !fMemError) {
            const size_t k = std::min(n, kGather - sGather.size());
            sGather.append(reinterpret_cast<const char *>(pbRun), k);
            pbRun += k;
            n -= k;
            if (sGather.size() == kGather) {
                insert(sGather.data(), sGather.size());
                sGather.clear();
            }
        }
    };
    uint32_t i = 0;
    if (r.fsIEFormat == MLFIE_NOTRANS) {
        insert(reinterpret_cast<const char *>(pb), cb);
        i = cb;
    } else {
        while (i < cb && !fMemError) {
            const auto *pbCR = static_cast<const uint8_t *>(std::memchr(pb + i, kCR, cb - i));
            const uint32_t iCR = pbCR ? static_cast<uint32_t>(pbCR - pb) : cb;
            store(pb + i, iCR - i);
            i = iCR;
            if (i == cb)
                break;
            if (r.fsIEFormat != MLFIE_WINFMT) {
                ++i;  // dropped
                continue;
            }
            // A carriage return, or CR CR, at the buffer's end waits for the next buffer:
            // it may begin a line end.
            if (i + 1 == cb || (i + 2 == cb && pb[i + 1] == kCR))
                break;
            if (pb[i + 1] == kCR && pb[i + 2] == kLF)
                i += 3;  // a soft break: wrapping makes its own
            else
                ++i;  // CR LF keeps the LF; a lone CR is dropped
        }
    }
    insert(sGather.data(), sGather.size());
    if (pipt)
        *pipt = ipt;
    if (fMemError)
        MleNotify(hwnd, MLN_MEMERROR, MPFROMHWND(hwnd));
    if (!WinIsWindow(hwnd))
        return static_cast<MRESULT>(i);
    MleRewrap(hwnd, iptStart, ipt);
    r.undo.Resume();
    if (MleRefreshOn(r)) {
        MleInvalidate(hwnd);
        MleUpdateScrollBars(hwnd);
        MleUpdateCursor(hwnd);
    }
    return static_cast<MRESULT>(i);
}

namespace {

// Appends what fill writes to the store as a load does: no room is given past the text
// limit. FALSE when memory ran out or the limit was reached, which the owner hears of.
BOOL LoadInto(HWND hwnd, MleStore &store, const std::function<size_t(std::span<char>)> &fill, uint64_t cbHint)
{
    const MleRecord &r = *Mle(hwnd);
    const IPT iptStart = store.Length();
    const uint64_t cchRoom = r.cchLimit > iptStart ? r.cchLimit - iptStart : 0;
    uint64_t cchLeft = cchRoom;
    bool fOverflow = false;
    bool fMemError = false;
    store.AppendFrom(
        [&](std::span<char> room) -> size_t {
            if (cchLeft == 0) {
                fOverflow = true;
                return 0;
            }
            const size_t n = fill(room.first(std::min<uint64_t>(room.size(), cchLeft)));
            cchLeft -= std::min<uint64_t>(n, cchLeft);
            return n;
        },
        std::min(cbHint, cchRoom), fMemError);
    if (fOverflow)
        MleNotify(hwnd, MLN_OVERFLOW, MPFROMLONG(1));
    if (fMemError && WinIsWindow(hwnd))
        MleNotify(hwnd, MLN_MEMERROR, MPFROMHWND(hwnd));
    return fMemError || fOverflow ? FALSE : TRUE;
}

// The text from iptStart on is new: it is wrapped and shown.
void ShowLoaded(HWND hwnd, IPT iptStart)
{
    MleRecord &r = *Mle(hwnd);
    r.iptFirst = r.text.LineStartOf(std::min(r.iptFirst, r.text.Length()));
    MleRewrap(hwnd, iptStart, r.text.Length());
    if (MleRefreshOn(r)) {
        MleInvalidate(hwnd);
        MleUpdateScrollBars(hwnd);
        MleUpdateCursor(hwnd);
    }
}

}  // namespace

BOOL WinMleLoadAside(HWND hwnd, const std::function<size_t(std::span<char>)> &fill, uint64_t cbHint)
{
    MleRecord *pr = Mle(hwnd);
    if (!pr)
        return FALSE;
    // What an earlier load put aside goes first: its memory may be needed.
    pr->pAside.reset();
    auto pAside = std::make_unique<MleStore>(pr->text.BlockSize());
    const BOOL fLoaded = LoadInto(hwnd, *pAside, fill, cbHint);
    if (!WinIsWindow(hwnd))
        return FALSE;
    Mle(hwnd)->pAside = std::move(pAside);
    return fLoaded;
}

BOOL WinMleTakeAside(HWND hwnd, BOOL fTake)
{
    MleRecord *pr = Mle(hwnd);
    if (!pr || !pr->pAside)
        return FALSE;
    MleRecord &r = *pr;
    std::unique_ptr<MleStore> pAside = std::move(r.pAside);
    if (!fTake)
        return FALSE;
    std::swap(r.text, *pAside);
    pAside.reset();  // the text that was shown
    r.undo.Clear();
    r.iptFirst = r.iptCursor = r.iptSelMin = r.iptSelMax = r.iptAnchor = 0;
    r.iptWordMin = r.iptWordMax = 0;
    r.cLinesVirt = r.cColsVirt = 0;
    r.xScroll = 0;
    r.undo.Suspend();
    ShowLoaded(hwnd, 0);
    r.undo.Resume();
    return TRUE;
}

MRESULT MleExport(HWND hwnd, IPT *pipt, uint32_t *pcb)
{
    MleRecord &r = *Mle(hwnd);
    if (!r.pIEBuffer || !pcb)
        return 0;
    const uint32_t cbLimit = std::min(*pcb, r.cbIEBuffer);
    auto *pb = static_cast<uint8_t *>(r.pIEBuffer);
    IPT ipt = Where(r, pipt);
    uint32_t cbWritten = 0;
    bool fEndWritten = false, fLastWasEnd = false;
    while (ipt < r.text.Length()) {
        const std::string_view sv = r.text.Chunk(ipt);
        size_t k = 0;
        for (; k < sv.size(); ++k) {
            // Room for the longest line end is kept; past the limit only the line in
            // progress is completed.
            if (r.cbIEBuffer - cbWritten <= 3)
                break;
            if (cbWritten >= cbLimit && (!fEndWritten || fLastWasEnd))
                break;
            const char ch = sv[k];
            WriteExported(ch, r.fsIEFormat, pb + cbWritten);
            cbWritten += ExportedSize(ch, r.fsIEFormat);
            fLastWasEnd = MleIsLineEnd(ch);
            fEndWritten = fEndWritten || fLastWasEnd;
        }
        ipt += static_cast<IPT>(k);
        if (k < sv.size())
            break;
    }
    if (pipt)
        *pipt = ipt;
    *pcb = cbWritten > cbLimit ? cbWritten - cbLimit : 0;
    return static_cast<MRESULT>(cbWritten);
}

uint32_t MleFormatLength(const MleRecord &r, IPT ipt, IPT n)
{
    ipt = std::min(ipt, r.text.Length());
    n = std::min(n, r.text.Length() - ipt);
    uint32_t cb = 0;
    while (n) {
        const std::string_view sv = r.text.Chunk(ipt);
        const size_t k = std::min<size_t>(sv.size(), n);
        for (size_t i = 0; i < k; ++i)
            cb += ExportedSize(sv[i], r.fsIEFormat);
        ipt += static_cast<IPT>(k);
        n -= static_cast<IPT>(k);
    }
    return cb;
}
