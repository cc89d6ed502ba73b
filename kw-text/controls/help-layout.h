// A help topic laid out into lines for a width: the visible characters of its runs in
// body order, each line a range of them with its indent, and the links with the
// ranges they cover.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr int kHelpTabWidth = 8;

// One visible character: the run it belongs to (its offset in the body) and its place
// in the run's text.
struct HelpChar {
    uint32_t offRun;
    uint16_t ich;
};

struct HelpLine {
    uint32_t iFirst = 0;  // range of the topic's characters
    uint32_t iEnd = 0;
    uint16_t xIndent = 0;
    uint16_t cx = 0;  // the columns the line takes as drawn
};

// A link on the lines: the run, and the first and last cells it covers.
struct HelpLink {
    uint32_t offRun = 0;
    int32_t iLineFirst = 0;
    int16_t xFirst = 0;
    int32_t iLineLast = 0;
    int16_t xLast = 0;
};

struct HelpLayout {
    std::vector<HelpChar> chars;
    std::vector<HelpLine> lines;
    std::vector<HelpLink> links;
    int cxWidest = 0;
};

// Lays the paragraphs after the topic header out for a text area cx columns wide (the
// wrap limit cx - 1, at least 8). A paragraph that runs past the body ends the layout.
HelpLayout HelpLayOut(std::span<const uint8_t> abBody, int cx);

// The column each character of a line is drawn at, as the drawing counts tabs (from
// the indent); the character's run flags and its byte come from the body.
struct HelpCell {
    int16_t x;
    int16_t cx;  // 1, or the width of a tab
    uint8_t ch;
    uint8_t fsRun;
    uint32_t offRun;
};
void HelpLineCells(std::span<const uint8_t> abBody, const HelpLayout &lay, const HelpLine &line,
                   std::vector<HelpCell> &cells);

// The text of lines iFirst..iLast as drawn (indent and tabs as blanks), the first from
// column xFirst, the last up to column xLast (inclusive); lines separated by line feeds.
std::string HelpLinesText(std::span<const uint8_t> abBody, const HelpLayout &lay, int32_t iFirst, int xFirst,
                          int32_t iLast, int xLast);
