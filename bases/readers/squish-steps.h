// The pure steps an inspector takes on a Squish base between its reads: where a target
// may lie, the message text as the view shows it, the frame area the dump shows with
// its tail mark, and the index window's lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bases/readers/squish-records.h"
#include "kw-text/support/le-bytes.h"

// A target frame offset is accepted when the header is sane (length at least 256 and
// the frame area ending past it) and the target lies in the frame area; every target
// is accepted when the header is not sane.
bool SquishTargetAccepted(const SquishBaseHeader &base, int64_t target);

// The control information and text (the bytes after the message header) as the view
// shows them: CR becomes a line end, LF ends a line and is dropped, a soft return
// (0x8D) is dropped unless fKeepSoftCr, each kludge of the control information stands
// on its own line and the text starts on a line of its own.
std::string SquishViewText(ByteSpan ab, uint32_t cbCtrl, bool fKeepSoftCr);

// The frame's data area as the dump shows it (from the message header's end, frame
// length - 238 bytes), and the tail past the message up to the frame's last byte that
// it marks (empty when the message fills the frame). cb is negative when the frame length is below 238.
struct SquishDumpArea {
    int64_t off = 0;
    int64_t cb = 0;
    int64_t lMarkStart = 0;  // the mark, inclusive at both ends; start > end marks nothing
    int64_t lMarkEnd = -1;
};
SquishDumpArea SquishDumpAreaOf(uint64_t offFrame, const SquishBaseHeader &base, const SquishFrameHeader &frame);

// The index window's lines: the column heads, one line per record (n counted from 1)
// and the closing rule. A record without a frame or without a message id is flagged.
extern const std::string_view kSquishIndexHead;
extern const std::string_view kSquishIndexFoot;
std::string SquishIndexLine(uint32_t n, const SquishIndexRecord &rec);
inline bool SquishIndexFlagged(const SquishIndexRecord &rec) { return rec.frame == 0 || rec.umsgid == 0xFFFFFFFF; }
