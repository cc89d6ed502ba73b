// The Squish inspector's pure steps: target check, view text, dump area, index lines.
#include "bases/readers/squish-steps.h"

#include <cinttypes>
#include <cstdio>

// Works out what the inspector shows from headers and bytes already read; the functions touch no
// file and share no state, so they can be called in any order. A target offset is held to the
// frame area only when the base header gives a plausible one, so that a damaged header does not
// block every jump.
bool SquishTargetAccepted(const SquishBaseHeader &base, int64_t target)
{
    const int64_t cbHeader = base.cbHeader;
    const int64_t endFrame = int32_t(base.endFrame);
    if (cbHeader >= int64_t(kSquishBaseHeaderSize) && endFrame > cbHeader)
        return cbHeader <= target && target < endFrame;
    return true;
}

std::string SquishViewText(ByteSpan ab, uint32_t cbCtrl, bool fKeepSoftCr)
{
    constexpr uint8_t kCr = 13, kLf = 10, kSoftCr = 0x8D, kKludge = 0x01;
    std::string sz;
    sz.reserve(ab.size() + 16);
    bool fLineBroken = false;
    for (size_t p = 0; p < ab.size(); ++p) {
        const uint8_t b = ab[p];
        switch (b) {
        case kCr:
            // CR alone makes the line end and LF is dropped, so a CR LF pair gives one line.
            sz += char(kLf);
            fLineBroken = true;
            continue;
        case kLf:
            fLineBroken = true;
            continue;
        case kSoftCr:
            if (fKeepSoftCr)
                sz += char(b);
            continue;
        case kKludge:
            // Kludges are not separated by line ends in the control information.
            if (p != 0 && !fLineBroken)
                sz += char(kLf);
            sz += char(b);
            continue;
        }
        // Control information of two kludges, 0x01 A 0x01 B, with cbCtrl 4 and the text Hi comes
        // out as three lines.
        if (p == cbCtrl)
            sz += char(kLf);  // the text begins on its own line
        sz += char(b);
    }
    return sz;
}

SquishDumpArea SquishDumpAreaOf(uint64_t offFrame, const SquishBaseHeader &base, const SquishFrameHeader &frame)
{
    // Signed, so a frame shorter than 238 bytes gives a negative cb instead of a huge one. For a
    // frame at 256 with header size 28, frame length 500 and message length 400: off 522, cb 262,
    // marks 684 to 783, the last one inclusive.
    const int64_t offData = int64_t(offFrame) + base.cbFrameHeader;
    return {
        .off = offData + int64_t(kSquishMsgHeaderSize),
        .cb = int64_t(frame.cbFrame) - int64_t(kSquishMsgHeaderSize),
        .lMarkStart = offData + int64_t(frame.cbMsg),
        .lMarkEnd = offData + int64_t(frame.cbFrame) - 1,
    };
}

// Column widths must match the foot and SquishIndexLine: 7, 10, 13, 10 and 7.
const std::string_view kSquishIndexHead = "msgn \xC4\xC4\xC2 offs \xC4\xC4\xC4\xC4\xC2 umsg \xC4\xC4\xC4\xC4\xC4\xC4"
                                          "\xC4\xC2 hash \xC4\xC4\xC4\xC4\xC2 read \xC4";
// 7, 10, 13, 10 and 7 rules with an up-tee between each group.
const std::string_view kSquishIndexFoot = "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1"
                                          "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1"
                                          "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1"
                                          "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1"
                                          "\xC4\xC4\xC4\xC4\xC4\xC4\xC4";

std::string SquishIndexLine(uint32_t n, const SquishIndexRecord &rec)
{
    char sz[80];
    // The longest line is 51 characters, so it fits sz. An id of 0xFFFFFFFF prints as -1, and the
    // hash's top bit alone decides the last column.
    std::snprintf(sz, sizeof sz, "%-7" PRIu32 "\xB3 %08" PRIx32 " \xB3 %-11" PRId32 " \xB3 %08" PRIx32 " \xB3 %s", n,
                  rec.frame, int32_t(rec.umsgid), rec.hash, (rec.hash & 0x80000000u) ? "yes" : "no");
    return sz;
}
