// Reading and writing the scroll bar's control record field by field through the
// window words, at the offsets that scrollbar-record.h lists.
#include "kw-text/controls/scrollbar-record.h"

namespace {

// Takes four consecutive words from index on, as left, top, right and bottom, the order in which
// StoreRect writes them. With QWS_SBTRACK (10) the words lie at 10, 12, 14 and 16, and the next
// field, QWL_SBMIN, starts at 18.
RECTL LoadRect(HWND hwnd, int16_t index)
{
    auto word = [&](int i) {
        // The window word comes back unsigned; the cast restores the sign, so a stored 0xFFFF is
        // -1 again and not 65535.
        return static_cast<int16_t>(WinQueryWindowUShort(hwnd, static_cast<int16_t>(index + 2 * i)));
    };
    return RECTL{word(0), word(1), word(2), word(3)};
}

void StoreRect(HWND hwnd, int16_t index, const RECTL &rcl)
{
    const int16_t as[] = {rcl.xLeft, rcl.yTop, rcl.xRight, rcl.yBottom};
    for (int i = 0; i < 4; ++i)
        WinSetWindowUShort(hwnd, static_cast<int16_t>(index + 2 * i), static_cast<uint16_t>(as[i]));
}

int32_t LoadLong(HWND hwnd, int16_t index) { return static_cast<int32_t>(WinQueryWindowULong(hwnd, index)); }
void StoreLong(HWND hwnd, int16_t index, int32_t l) { WinSetWindowULong(hwnd, index, static_cast<uint32_t>(l)); }
int16_t LoadShort(HWND hwnd, int16_t index) { return static_cast<int16_t>(WinQueryWindowUShort(hwnd, index)); }
void StoreShort(HWND hwnd, int16_t index, int16_t s) { WinSetWindowUShort(hwnd, index, static_cast<uint16_t>(s)); }

}  // namespace

// Returns a detached copy: changes reach the window only through SbStore. A new field needs an
// offset and a line in both functions, or it is lost between messages.
SbRecord SbLoad(HWND hwnd)
{
    SbRecord rec;
    rec.fsState = WinQueryWindowUShort(hwnd, QWS_SBSTATE);
    rec.rclThumbDrawn = LoadRect(hwnd, QWS_SBTHUMBDRAWN);
    rec.rclTrack = LoadRect(hwnd, QWS_SBTRACK);
    rec.range.lMin = LoadLong(hwnd, QWL_SBMIN);
    rec.range.lMax = LoadLong(hwnd, QWL_SBMAX);
    rec.range.lPos = LoadLong(hwnd, QWL_SBPOS);
    rec.range.lVisible = LoadLong(hwnd, QWL_SBVISIBLE);
    rec.range.lTotal = LoadLong(hwnd, QWL_SBTOTAL);
    rec.usRepeatCmd = WinQueryWindowUShort(hwnd, QWS_SBREPEATCMD);
    rec.sGrabOffset = LoadShort(hwnd, QWS_SBGRABOFFSET);
    rec.sDragOffset = LoadShort(hwnd, QWS_SBDRAGOFFSET);
    rec.lLastTracked = LoadLong(hwnd, QWL_SBLASTTRACKED);
    rec.ausColors[SBC_NORMAL] = WinQueryWindowUShort(hwnd, QWS_SBCOLORS);
    // The second cell lies at 50 and fills the last two of the 52 bytes.
    rec.ausColors[SBC_DISABLED] = WinQueryWindowUShort(hwnd, QWS_SBCOLORS + 2);
    return rec;
}

void SbStore(HWND hwnd, const SbRecord &rec)
{
    WinSetWindowUShort(hwnd, QWS_SBSTATE, rec.fsState);
    StoreRect(hwnd, QWS_SBTHUMBDRAWN, rec.rclThumbDrawn);
    StoreRect(hwnd, QWS_SBTRACK, rec.rclTrack);
    StoreLong(hwnd, QWL_SBMIN, rec.range.lMin);
    StoreLong(hwnd, QWL_SBMAX, rec.range.lMax);
    StoreLong(hwnd, QWL_SBPOS, rec.range.lPos);
    StoreLong(hwnd, QWL_SBVISIBLE, rec.range.lVisible);
    StoreLong(hwnd, QWL_SBTOTAL, rec.range.lTotal);
    WinSetWindowUShort(hwnd, QWS_SBREPEATCMD, rec.usRepeatCmd);
    StoreShort(hwnd, QWS_SBGRABOFFSET, rec.sGrabOffset);
    StoreShort(hwnd, QWS_SBDRAGOFFSET, rec.sDragOffset);
    StoreLong(hwnd, QWL_SBLASTTRACKED, rec.lLastTracked);
    WinSetWindowUShort(hwnd, QWS_SBCOLORS, rec.ausColors[SBC_NORMAL]);
    WinSetWindowUShort(hwnd, QWS_SBCOLORS + 2, rec.ausColors[SBC_DISABLED]);
}
