// What an inspector sends its child windows and where its navigation may go, as pure
// functions of the records: the message text's range (view), the dumped range and its
// marks (dump), and the target checks of the three formats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bases/readers/hudson-records.h"
#include "bases/readers/jam-records.h"
#include "bases/readers/read-status.h"
#include "bases/readers/squish-records.h"

// A range for the view or the dump. No: nothing to send (0, 0). Empty: the range's
// start with length 0. BadLength: a length below the message header's; the inspector
// shows Error() and sends the start with length 0.
struct RangeAnswer {
    enum class State : uint8_t { Ok, No, Empty, BadLength };
    State state = State::No;
    ByteRange range;
    uint32_t ulBadLength = 0;
    // "Invalid message length: %lu" or "Invalid frame length: %lu" for BadLength.
    std::string Error() const;
    bool fFrameLength = false;
};

// A dump mark, both ends included.
struct DumpMark {
    uint64_t first;
    uint64_t last;
};

// Squish: the text from F + frame-header size + 238, message length - 238 bytes, when
// the base header's length is at least 256 and the frame id is right.
RangeAnswer SquishTextRange(const SquishBaseHeader &base, uint64_t offFrame, const SquishFrameHeader &frame);
// Squish: the frame's data area, frame length - 238 bytes from the same start.
RangeAnswer SquishDumpRange(const SquishBaseHeader &base, uint64_t offFrame, const SquishFrameHeader &frame);
// Squish: the frame's tail beyond the message, from F + frame-header size + message
// length to the frame's last byte; none when the message fills the frame.
std::vector<DumpMark> SquishTailMarks(const SquishBaseHeader &base, uint64_t offFrame, const SquishFrameHeader &frame);

// JAM: the text in the .JDT, when both signatures are right.
RangeAnswer JamTextRange(const JamBaseHeader &base, const JamMsgHeader &msg);

// Hudson: the header's text records in MsgTxt.bbs, when the base holds messages. Empty
// (no text records) ends the view's step with nothing more sent, while the dump is sent
// the start with length 0.
RangeAnswer HudsonTextRange(const HudsonInfo &info, const HudsonHeader &hdr);
// Hudson: per text record at R in a block read from offStart, its length byte (R, R)
// and, when the length L is below 255, the tail after its text (R + L + 1, R + 255).
std::vector<DumpMark> HudsonDumpMarks(uint64_t offStart, ByteSpan block);

// The navigation target checks. Targets are signed: a negative one is refused where
// the range is checked (and raised to the first record by the display step).
// Squish: when the base header is sane (length at least 256 and the end of the frame
// area above it), header length <= T < end of the frame area; else any target.
bool SquishTargetOk(const SquishBaseHeader &base, int64_t target);
// JAM: with the base signature right, 1024 <= T < the .JHR's length; else any target.
bool JamTargetOk(const JamBaseHeader &base, uint64_t cbJhr, int64_t target);
// Hudson: with messages in the base, 0 <= T < MsgHdr.bbs's length; else any target.
bool HudsonTargetOk(const HudsonInfo &info, uint64_t cbHdr, int64_t target);
// Hudson's "last": MsgHdr.bbs's length - 187 (negative for a shorter file).
inline int64_t HudsonLastTarget(uint64_t cbHdr) { return int64_t(cbHdr) - int64_t(kHudsonHeaderSize); }
