// The lines of the index windows: a header line, one line per index record and a
// footer line, in the screen's code page (0xC4 rules, 0xC2 and 0xC1 tees, 0xB3 bars).
// A record that names no message is shown inactive (the tree's item flag 4).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bases/readers/hudson-records.h"
#include "bases/readers/jam-records.h"
#include "bases/readers/squish-records.h"

std::string SquishIndexHeaderLine();
std::string SquishIndexFooterLine();
// Record k (from 0) is message n = k + 1.
std::string SquishIndexLine(uint32_t n, const SquishIndexRecord &rec);
bool SquishIndexInactive(const SquishIndexRecord &rec);

std::string JamIndexHeaderLine();
std::string JamIndexFooterLine();
// Record k (from 0) is message base-message-number + k.
std::string JamIndexLine(uint32_t baseMsgNum, uint64_t k, const JamIndexRecord &rec);
bool JamIndexInactive(const JamIndexRecord &rec);

std::string HudsonIndexHeaderLine();
std::string HudsonIndexFooterLine();
std::string HudsonIndexLine(const HudsonIdx &idx, const HudsonToIdx &name);
bool HudsonIndexInactive(const HudsonIdx &idx);
