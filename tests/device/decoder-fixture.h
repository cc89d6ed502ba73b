// Helpers for the input decoder tests: decode a byte string at a given time, and show
// records as short text so a failed comparison reads like the input it came from.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "kw-text/device/input/input-decoder.h"

namespace decoder_test {

constexpr uint32_t kStart = 1000;

// Feeds the bytes at kStart, then lets every timeout pass.
inline std::vector<InputRecord> Decode(std::string_view sv, const DecoderSettings &settings = {})
{
    InputDecoder decoder(settings);
    decoder.Feed(sv, kStart);
    decoder.Tick(kStart + 100000);
    return decoder.Records();
}

inline std::string FlagNames(uint16_t fs)
{
    static constexpr struct {
        uint16_t fs;
        const char *psz;
    } kNames[] = {
        {KC_CHAR, "char"},    {KC_VIRTUALKEY, "vk"}, {KC_SCANCODE, "scan"}, {KC_SHIFT, "shift"},
        {KC_CTRL, "ctrl"},    {KC_ALT, "alt"},       {KC_KEYUP, "up"},      {KC_PREVDOWN, "prev"},
        {KC_LONEKEY, "lone"}, {KC_EXTENDED, "ext"},  {KC_TOGGLE, "toggle"},
    };
    std::string str;
    for (const auto &name : kNames) {
        if (fs & name.fs) {
            if (!str.empty())
                str += '|';
            str += name.psz;
        }
    }
    return str;
}

inline std::string Describe(const InputRecord &rec)
{
    char sz[96];
    if (rec.kind == InputKind::Key) {
        std::snprintf(sz, sizeof sz, "key %s scan=%02X ch=%02X vk=%02X%s", FlagNames(rec.fsKey).c_str(), rec.bScan,
                      rec.usChar, rec.vk, rec.fPasted ? " pasted" : "");
    } else {
        static constexpr const char *kEvents[] = {"move",     "down",       "up",         "dblclk",
                                                  "wheel-up", "wheel-down", "wheel-left", "wheel-right"};
        std::snprintf(sz, sizeof sz, "mouse %s b%u (%d,%d)%s", kEvents[int(rec.mouse)], rec.usButton, rec.ptl.x,
                      rec.ptl.y, rec.fsKey ? (" " + FlagNames(rec.fsKey)).c_str() : "");
    }
    return sz;
}

inline std::vector<std::string> Describe(const std::vector<InputRecord> &records)
{
    std::vector<std::string> out;
    for (const InputRecord &rec : records)
        out.push_back(Describe(rec));
    return out;
}

// The records without the toggle flag, which flips with every press of a key and so
// depends on history rather than on the input at hand.
inline std::vector<std::string> DescribeUntoggled(std::vector<InputRecord> records)
{
    for (InputRecord &rec : records)
        rec.fsKey &= static_cast<uint16_t>(~KC_TOGGLE);
    return Describe(records);
}

// The printable form of a byte string for test names and messages.
inline std::string Printable(std::string_view sv)
{
    std::string str;
    for (unsigned char ch : sv) {
        if (ch == 0x1B) {
            str += "ESC ";
        } else if (ch < 0x20 || ch >= 0x7F) {
            char sz[8];
            std::snprintf(sz, sizeof sz, "\\x%02X", ch);
            str += sz;
        } else {
            str += static_cast<char>(ch);
        }
    }
    return str;
}

}  // namespace decoder_test
