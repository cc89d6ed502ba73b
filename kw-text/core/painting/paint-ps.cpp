// Making and freeing cell buffers, changing their flags, and the dirty bitmap that
// records which cells changed since the buffer was last composed.
#include <memory>
#include <new>

#include "kw-text/core/painting/paint-internal.h"

namespace {

// Builds a cell buffer from a size, bounds or both, and keeps one bit per cell for what has
// changed since the last composition. PsCreate settles the geometry, attaches or allocates the
// cells and starts the bitmap; PsChangeFlags makes a second buffer through it and carries cells
// and bits over. The mark and clear functions walk the bitmap by word and keep PSF_ALLCLEAN and
// PSF_ALLDIRTY in step with the bits. Those two flags are shortcuts: with both off, only the bits
// tell.
constexpr uint16_t kCallerFlags = PSF_DIRTYMAP | PSF_ALLCLEAN | PSF_ALLDIRTY | PSF_RETRACE;

// The bits of one bitmap word that lie between cells x0 and x1 of its 16 (inclusive).
constexpr uint16_t WordMask(int x0, int x1)
{
    const unsigned uLeft = 0xFFFFu >> x0;                      // from x0 rightward
    const unsigned uRight = (0xFFFFu << (15 - x1)) & 0xFFFFu;  // up to x1
    return static_cast<uint16_t>(uLeft & uRight);
}

// Calls fn(word, mask) for every bitmap word the rectangle touches.
template <typename F>
void ForEachWord(PS &ps, CellRect rc, F fn)
{
    rc = rc.Intersect({0, 0, ps.cx - 1, ps.cy - 1});
    if (rc.IsEmpty())
        return;
    const int iwFirst = rc.xLeft / 16;
    const int iwLast = rc.xRight / 16;
    for (int y = rc.yTop; y <= rc.yBottom; ++y) {
        uint16_t *pwRow = ps.dirty.data() + static_cast<size_t>(y) * static_cast<size_t>(ps.cwDirtyRow);
        for (int iw = iwFirst; iw <= iwLast; ++iw) {
            // Only the first and last word of a row are partial. For x from 10 to 37 the masks are
            // 0x003F, 0xFFFF and 0xFC00.
            const int x0 = iw == iwFirst ? rc.xLeft % 16 : 0;
            const int x1 = iw == iwLast ? rc.xRight % 16 : 15;
            fn(pwRow[iw], WordMask(x0, x1));
        }
    }
}

// The bitmap in the state the flags ask for: all set for PSF_ALLDIRTY, else clear.
void StartDirtyMap(PS &ps)
{
    // Rounded up so that each row starts on a fresh word: 80 cells take 5 words, 81 take 6.
    ps.cwDirtyRow = static_cast<int16_t>((ps.cx + 15) / 16);
    ps.dirty.assign(static_cast<size_t>(ps.cwDirtyRow) * static_cast<size_t>(ps.cy), 0);
    // When both state flags are given, PSF_ALLDIRTY wins.
    if (ps.fs & PSF_ALLDIRTY) {
        ps.fs &= static_cast<uint16_t>(~PSF_ALLCLEAN);
        PsMarkAllDirty(ps);
    } else {
        ps.fs |= PSF_ALLCLEAN;
    }
}

}  // namespace

RECTL CellRect::ToRectl() const { return {Clamp16(xLeft), Clamp16(yTop), Clamp16(xRight), Clamp16(yBottom)}; }

PS *PsCreate(uint16_t *pcells, const SIZEL *psizl, const RECTL *prclBounds, uint16_t fs)
{
    SIZEL sizl;
    RECTL rclBounds;
    if (psizl) {
        sizl = *psizl;
        if (prclBounds) {
            rclBounds = *prclBounds;
            const CellRect rcAll{0, 0, sizl.cx - 1, sizl.cy - 1};
            const CellRect rc = CellRect::From(rclBounds);
            // Clipping must not shrink the bounds, or they reach outside the buffer. With 80
            // columns, bounds from 70 to 80 are 11 wide but clip to 10, so they are refused.
            if (rc.IsEmpty() || rc.Intersect(rcAll).Width() != rc.Width() ||
                rc.Intersect(rcAll).Height() != rc.Height())
                return nullptr;
        } else {
            rclBounds = {0, 0, static_cast<int16_t>(sizl.cx - 1), static_cast<int16_t>(sizl.cy - 1)};
        }
    } else if (prclBounds) {
        rclBounds = *prclBounds;
        const CellRect rc = CellRect::From(rclBounds);
        // 16-bit edges can span up to 65536 cells, which would not survive the cast to int16_t
        // below.
        if (rc.IsEmpty() || rc.Width() > 32767 || rc.Height() > 32767)
            return nullptr;
        sizl = {static_cast<int16_t>(rc.Width()), static_cast<int16_t>(rc.Height())};
    } else {
        return nullptr;
    }
    if (sizl.cx <= 0 || sizl.cy <= 0)
        return nullptr;
    const size_t ccells = static_cast<size_t>(sizl.cx) * static_cast<size_t>(sizl.cy);
    try {
        auto pps = std::make_unique<PS>();
        // The mask drops PSF_OWNCELLS from the caller's flags, since ownership follows from
        // whether cells were supplied.
        pps->fs = static_cast<uint16_t>(fs & kCallerFlags);
        if (pcells) {
            pps->cells = PsCells(pcells, ccells);
        } else {
            pps->cells = PsCells(ccells);
            pps->fs |= PSF_OWNCELLS;
        }
        pps->cx = sizl.cx;
        pps->cy = sizl.cy;
        pps->rclBounds = rclBounds;
        if (pps->fs & PSF_DIRTYMAP)
            StartDirtyMap(*pps);
        else
            pps->fs &= static_cast<uint16_t>(~(PSF_ALLCLEAN | PSF_ALLDIRTY));
        return pps.release();
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void PsDestroy(PS *pps) { std::unique_ptr<PS> ppsOwned(pps); }

// The old buffer is left untouched and stays alive, so the caller ends up with two buffers to
// destroy.
PS *PsChangeFlags(const PS *pps, uint16_t fsValues, uint16_t fsMask)
{
    if (!pps)
        return nullptr;
    fsMask &= kCallerFlags;
    const uint16_t fs = static_cast<uint16_t>((pps->fs & ~fsMask) | (fsValues & fsMask));
    const SIZEL sizl{pps->cx, pps->cy};
    // Cells the old buffer owns are copied, so each buffer frees its own; supplied
    // cells stay shared with whoever supplied them.
    const bool fOwned = (pps->fs & PSF_OWNCELLS) != 0;
    PS *ppsNew = PsCreate(fOwned ? nullptr : const_cast<uint16_t *>(pps->cells.data()), &sizl, &pps->rclBounds,
                          static_cast<uint16_t>(fs & kCallerFlags));
    if (!ppsNew)
        return nullptr;
    if (fOwned)
        std::copy(pps->cells.begin(), pps->cells.end(), ppsNew->cells.begin());
    // A bitmap that is kept, with no new first state asked for, keeps its bits.
    const bool fNewState = (fsMask & fsValues & (PSF_ALLCLEAN | PSF_ALLDIRTY)) != 0;
    // Both maps have the same size, so the words can be copied whole. Masking a state flag off
    // without setting one asks for no new state, and the old bits stay.
    if (pps->HasDirtyMap() && ppsNew->HasDirtyMap() && !fNewState) {
        ppsNew->dirty = pps->dirty;
        ppsNew->fs = static_cast<uint16_t>((ppsNew->fs & ~(PSF_ALLCLEAN | PSF_ALLDIRTY)) |
                                           (pps->fs & (PSF_ALLCLEAN | PSF_ALLDIRTY)));
    }
    return ppsNew;
}

void PsMarkDirty(PS &ps, CellRect rc)
{
    if (!ps.HasDirtyMap() || (ps.fs & PSF_ALLDIRTY))
        return;
    // A rectangle that misses the buffer must return before PSF_ALLCLEAN is dropped.
    rc = rc.Intersect({0, 0, ps.cx - 1, ps.cy - 1});
    if (rc.IsEmpty())
        return;
    ForEachWord(ps, rc, [](uint16_t &w, uint16_t mask) { w |= mask; });
    ps.fs &= static_cast<uint16_t>(~PSF_ALLCLEAN);
}

void PsMarkAllDirty(PS &ps)
{
    if (!ps.HasDirtyMap())
        return;
    ps.fs &= static_cast<uint16_t>(~PSF_ALLCLEAN);
    ps.fs |= PSF_ALLDIRTY;
    // Clipping to the width leaves the unused bits at the end of each row at 0.
    ForEachWord(ps, {0, 0, ps.cx - 1, ps.cy - 1}, [](uint16_t &w, uint16_t mask) { w |= mask; });
}

void PsClearDirty(PS &ps, CellRect rc)
{
    if (!ps.HasDirtyMap() || (ps.fs & PSF_ALLCLEAN))
        return;
    rc = rc.Intersect({0, 0, ps.cx - 1, ps.cy - 1});
    if (rc.IsEmpty())
        return;
    ForEachWord(ps, rc, [](uint16_t &w, uint16_t mask) { w = static_cast<uint16_t>(w & ~mask); });
    // PSF_ALLCLEAN is not set here even if the last dirty cell was just cleared.
    ps.fs &= static_cast<uint16_t>(~PSF_ALLDIRTY);
}

void PsClearAllDirty(PS &ps)
{
    if (!ps.HasDirtyMap())
        return;
    std::fill(ps.dirty.begin(), ps.dirty.end(), 0);
    ps.fs &= static_cast<uint16_t>(~PSF_ALLDIRTY);
    ps.fs |= PSF_ALLCLEAN;
}

// Reads the bits alone and ignores the state flags, so every change of state must update the bits
// too. Cell x = 18 is word 1 of its row, mask 0x2000.
bool PsIsDirty(const PS &ps, int x, int y)
{
    if (!ps.HasDirtyMap() || x < 0 || y < 0 || x >= ps.cx || y >= ps.cy)
        return false;
    const size_t iw = static_cast<size_t>(y) * static_cast<size_t>(ps.cwDirtyRow) + static_cast<size_t>(x / 16);
    const uint16_t w = ps.dirty[iw];
    return (w & (0x8000u >> (x % 16))) != 0;
}
