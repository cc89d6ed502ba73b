// The scroll bar's control record, kept in its 52 bytes of window words in the order
// below, and read and written as a whole around each message.
#pragma once

#include <array>
#include <cstdint>

#include "kw-text/controls/scrollbar-geometry.h"

// Byte offsets of the record's fields in the window words.
enum : int16_t {
    QWS_SBSTATE = 0,
    QWS_SBTHUMBDRAWN = 2,  // RECTL: the thumb as last drawn
    QWS_SBTRACK = 10,      // RECTL: the area between the arrows
    QWL_SBMIN = 18,
    QWL_SBMAX = 22,
    QWL_SBPOS = 26,
    QWL_SBVISIBLE = 30,
    QWL_SBTOTAL = 34,
    QWS_SBREPEATCMD = 38,
    QWS_SBGRABOFFSET = 40,
    QWS_SBDRAGOFFSET = 42,
    QWL_SBLASTTRACKED = 44,
    QWS_SBCOLORS = 48,  // two cells: normal, disabled
};
inline constexpr uint16_t kScrollBarWindowData = 52;
// The byte layout of the creation data SBCDATA: six 16-bit fields.
inline constexpr uint16_t kScrollBarCDataSize = 12;

// State flags.
enum : uint16_t {
    SBF_ARROWSDRAWN = 0x0001,  // the arrows and the track are on the buffer
    SBF_THUMBDRAWN = 0x0002,   // a thumb is on the buffer and rclThumbDrawn says where
    SBF_DRAGGING = 0x0004,
};

// The colour cells: only their attribute bytes are used.
enum : int { SBC_NORMAL = 0, SBC_DISABLED = 1 };

struct SbRecord {
    uint16_t fsState = 0;
    RECTL rclThumbDrawn;
    RECTL rclTrack;
    SbRange range;
    uint16_t usRepeatCmd = 0;
    int16_t sGrabOffset = 0;
    int16_t sDragOffset = 0;
    int32_t lLastTracked = 0;
    std::array<uint16_t, 2> ausColors{};
};

SbRecord SbLoad(HWND hwnd);
void SbStore(HWND hwnd, const SbRecord &rec);
