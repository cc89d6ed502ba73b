// The index windows' lines, laid out character for character.
#include "bases/readers/index-lines.h"

#include <cstdio>

namespace {

// Builds fixed-width text tables whose header, record and footer lines must agree column by
// column. A header cell is its title padded with rules, a footer cell is rules alone, and a tee
// stands wherever the record line has its bar. Changing a width in one of the three functions of a
// format means changing the other two.
constexpr char kRule = '\xC4';
constexpr char kDownTee = '\xC2';
constexpr char kUpTee = '\xC1';

std::string Rule(size_t n) { return std::string(n, kRule); }

}  // namespace

std::string SquishIndexHeaderLine()
{
    return "msgn " + Rule(2) + kDownTee + " offs " + Rule(4) + kDownTee + " umsg " + Rule(7) + kDownTee + " hash " +
           Rule(4) + kDownTee + " read " + Rule(1);
}

// The cells are 7, 10, 13, 10 and 7 wide, as in the header, where " umsg " and 7 rules make 13,
// and in the record line, where "%-11d" and two blanks do.
std::string SquishIndexFooterLine()
{
    return Rule(7) + kUpTee + Rule(10) + kUpTee + Rule(13) + kUpTee + Rule(10) + kUpTee + Rule(7);
}

std::string SquishIndexLine(uint32_t n, const SquishIndexRecord &rec)
{
    char sz[80];
    // The message id is printed signed, so 0xFFFFFFFF appears as -1. The last column shows the top
    // bit of the hash.
    std::snprintf(sz, sizeof sz, "%-7u\xB3 %08x \xB3 %-11d \xB3 %08x \xB3 %s", n, rec.frame, int32_t(rec.umsgid),
                  rec.hash, (rec.hash & 0x80000000u) != 0 ? "yes" : "no");
    return sz;
}

bool SquishIndexInactive(const SquishIndexRecord &rec) { return rec.frame == 0 || rec.umsgid == 0xFFFFFFFF; }

std::string JamIndexHeaderLine()
{
    return "msgn " + Rule(6) + kDownTee + " offs " + Rule(4) + kDownTee + " crc32 " + Rule(2);
}

std::string JamIndexFooterLine() { return Rule(11) + kUpTee + Rule(10) + kUpTee + Rule(9); }

std::string JamIndexLine(uint32_t baseMsgNum, uint64_t k, const JamIndexRecord &rec)
{
    char sz[64];
    // The sum is cut to 32 bits and shown signed: base number 1 and k = 4 give 5.
    std::snprintf(sz, sizeof sz, "%-11d\xB3 %08x \xB3 %08x", int32_t(uint32_t(baseMsgNum + k)), rec.hdrOffset,
                  rec.userCrc);
    return sz;
}

bool JamIndexInactive(const JamIndexRecord &rec) { return rec.hdrOffset == kJamNoHeader; }

std::string HudsonIndexHeaderLine()
{
    return "msgn " + Rule(1) + kDownTee + " board " + kDownTee + " name " + Rule(29);
}

std::string HudsonIndexFooterLine() { return Rule(6) + kUpTee + Rule(7) + kUpTee + Rule(35); }

std::string HudsonIndexLine(const HudsonIdx &idx, const HudsonToIdx &name)
{
    char sz[32];
    std::snprintf(sz, sizeof sz, "%-6u\xB3 %03u   \xB3 ", idx.msgNum, idx.board);
    // The name is appended outside sz, so its length cannot overrun or be cut by the buffer.
    return sz + name.name;
}

bool HudsonIndexInactive(const HudsonIdx &idx) { return idx.msgNum == kHudsonIdxDeleted; }
