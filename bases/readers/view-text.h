// The message view's text: the bytes of a message turned into the lines the view shows.
// Squish splits its control information into one kludge line each and starts the text
// on a line of its own; JAM and Hudson turn CR into a line end and drop LF. Soft CR
// (0x8D) is dropped unless the view keeps it. The text is read in 512-byte blocks (a
// Hudson text in 256-byte records) and what the view holds is bounded.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "bases/readers/hudson-reader.h"
#include "bases/readers/read-status.h"

// The view holds at most this much converted text; a longer text is cut, and says so.
constexpr size_t kViewTextMax = 4 * 1024 * 1024;
constexpr size_t kViewBlock = 512;
constexpr uint8_t kSoftCr = 0x8D;

// The conversion rules, fed block by block; the output is appended to a string, with
// byte 10 as the line end.
class ViewConverter {
public:
    // Squish: the control information's length decides where the text starts.
    static ViewConverter Squish(uint32_t cbCtrl, bool fKeepSoftCr) { return ViewConverter(true, cbCtrl, fKeepSoftCr); }
    // JAM and Hudson.
    static ViewConverter Plain(bool fKeepSoftCr) { return ViewConverter(false, 0, fKeepSoftCr); }

    void Feed(ByteSpan ab, std::string &out);

private:
    ViewConverter(bool fSquish, uint32_t cbCtrl, bool fKeepSoftCr)
        : fSquish_(fSquish), fKeepSoftCr_(fKeepSoftCr), cbCtrl_(cbCtrl)
    {
    }

    bool fSquish_;
    bool fKeepSoftCr_;
    bool fLineBroken_ = false;  // a CR or LF has been seen
    uint32_t cbCtrl_;
    uint64_t pos_ = 0;  // of the next byte, from the range's start
};

struct ViewText {
    std::string text;
    bool fCut = false;               // the text was longer than the view holds
    std::optional<ReadError> error;  // a block that could not be read: the view is emptied
};

// A range read: up to ab.size() bytes from pos on, counted from the range's start.
using RangeReader = std::function<ReadResult<size_t>(uint64_t pos, std::span<uint8_t> ab)>;

// Reads cb bytes in blocks of at most 512 and converts them, stopping at cchMax of text.
ViewText LoadViewText(const RangeReader &read, uint64_t cb, ViewConverter conv, size_t cchMax = kViewTextMax);
// A Hudson text: the header's records one by one, of each the characters its length
// byte counts, converted as JAM's.
ViewText LoadHudsonViewText(HudsonReader &rd, const HudsonHeader &hdr, bool fKeepSoftCr, size_t cchMax = kViewTextMax);
// The line a cut text ends with.
std::string ViewCutNotice(size_t cchShown);
