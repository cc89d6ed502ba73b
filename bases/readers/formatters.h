// The value formatters the inspectors and `orx --check` share: network addresses, DOS
// and 1970-based dates, and attribute words as names cut to a field's width.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

std::string FormatAddress(uint16_t zone, uint16_t net, uint16_t node, uint16_t point);

// DOS date in the low half, DOS time in the high half; 0 gives "".
std::string FormatDosDateTime(uint32_t ulDateTime);

// Seconds since 1970-01-01 00:00, no time zone.
std::string FormatUnixDate(uint32_t ulSeconds);

struct AttributeName {
    uint32_t mask;
    std::string_view name;  // ends in one blank
};

// The names of the set bits in table order, cut with "..." where the next name would
// not fit in limit - 1 characters; "<none>" for 0.
std::string FormatAttributes(uint32_t ulValue, std::span<const AttributeName> names, size_t limit);

extern const std::span<const AttributeName> kSquishAttributes;
extern const std::span<const AttributeName> kJamAttributes;
extern const std::span<const AttributeName> kHudsonAttributes;
