// The view's conversion rules and the bounded, block-wise loading of a text.
#include "bases/readers/view-text.h"

#include <algorithm>
#include <array>

// May be called with blocks cut anywhere: pos_ and fLineBroken_ carry over between calls. pos_
// counts dropped bytes too, so it stays comparable with cbCtrl_, which is a length in raw bytes.
void ViewConverter::Feed(ByteSpan ab, std::string &out)
{
    for (const uint8_t b : ab) {
        const uint64_t p = pos_++;
        switch (b) {
        case '\r':
            out += '\n';
            fLineBroken_ = true;
            continue;
        case '\n':
            fLineBroken_ = true;
            continue;
        case kSoftCr:
            if (fKeepSoftCr_)
                out += char(b);
            continue;
        default:
            break;
        }
        if (fSquish_) {
            // Kludge lines of the control information are not separated by line ends:
            // each 0x01 after the first starts a line, and so does the text.
            if (b == 0x01) {
                // Once a CR or LF has been seen, a 0x01 adds no line end any more. With cbCtrl_ 4,
                // the bytes 01 'A' 01 'B' 'h' 'i' come out as three lines: the breaks are put in
                // at p 2 and p 4.
                if (p != 0 && !fLineBroken_)
                    out += '\n';
            } else if (p == cbCtrl_) {
                out += '\n';
            }
        }
        out += char(b);
    }
}

ViewText LoadViewText(const RangeReader &read, uint64_t cb, ViewConverter conv, size_t cchMax)
{
    ViewText view;
    std::array<uint8_t, kViewBlock> ab;
    for (uint64_t pos = 0; pos < cb;) {
        // Tested before each read, so the text can overshoot cchMax by one block's output, at most
        // 1024 characters if every byte gained a line end. The resize after the loop takes that
        // off.
        if (view.text.size() >= cchMax) {
            view.fCut = true;
            break;
        }
        // The whole buffer is offered even for the last block, so the reader passed in has to stop
        // at the range's end itself.
        const auto got = read(pos, ab);
        // A read of 0 bytes would leave pos where it is and loop for ever, so it counts as an
        // error. A short read is fine: the next one goes on from where it ended.
        if (!got || *got == 0) {
            view.error = got ? ReadError{pos, ab.size(), 0} : got.Error();
            view.text.clear();
            return view;
        }
        conv.Feed(std::span(ab).first(*got), view.text);
        pos += *got;
    }
    if (view.text.size() > cchMax) {
        view.text.resize(cchMax);
        view.fCut = true;
    }
    return view;
}

ViewText LoadHudsonViewText(HudsonReader &rd, const HudsonHeader &hdr, bool fKeepSoftCr, size_t cchMax)
{
    ViewText view;
    ViewConverter conv = ViewConverter::Plain(fKeepSoftCr);
    for (uint32_t i = 0; i < hdr.numRecs; ++i) {
        if (view.text.size() >= cchMax) {
            view.fCut = true;
            break;
        }
        const auto rec = rd.ReadTextRecord(uint64_t(hdr.startRec) + i);
        if (!rec) {
            view.error = rec.Error();
            view.text.clear();
            return view;
        }
        // Byte 0 of the record is the count of characters after it; at most 255, it cannot reach
        // past a 256-byte record.
        conv.Feed(std::span(*rec).subspan(1, (*rec)[0]), view.text);
    }
    if (view.text.size() > cchMax) {
        view.text.resize(cchMax);
        view.fCut = true;
    }
    return view;
}

std::string ViewCutNotice(size_t cchShown)
{
    return "\n--- the text is longer than the view holds: cut after " + std::to_string(cchShown) + " characters\n";
}
