// Value formatters; their outputs are exact, character for character.
#include "bases/readers/formatters.h"

#include <array>
#include <cstdio>

namespace {

// Turns packed dates, addresses and attribute bits from base records into display text. The DOS
// and Unix formatters each split their value into day, month, year and time by their own
// arithmetic, then share DatePart and TimePart, which put question marks in place of parts out of
// range. FormatAttributes walks one of the three name tables in row order, so a table's order is
// the order on screen.
constexpr std::array<const char *, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "dd/Mon/yy" or its placeholder when a part is out of range.
std::string DatePart(unsigned day, int month, unsigned yy)
{
    if (day == 0 || day > 31 || month < 0 || month > 11 || yy >= 100)
        return "?\?/\?\?\?/\?\?";
    char sz[16];
    std::snprintf(sz, sizeof sz, "%02u/%.3s/%02u", day, kMonths[size_t(month)], yy);
    return sz;
}

std::string TimePart(unsigned hours, unsigned minutes)
{
    // The DOS bit fields can hold hours up to 31 and minutes up to 63.
    if (hours > 23 || minutes > 59)
        return "??:??";
    char sz[8];
    std::snprintf(sz, sizeof sz, "%02u:%02u", hours, minutes);
    return sz;
}

// The space that ends each name separates it from the next. The last mask takes the top 14 bits
// together, so several of them still give one UNKNOWN.
constexpr AttributeName kSquish[] = {
    {0x00000100, "Local "},    {0x00000020, "Transit "},  {0x00000040, "Orphan "},  {0x00000002, "Crash "},
    {0x00000200, "Hold "},     {0x00000004, "Read "},     {0x00000008, "Sent "},    {0x00000001, "Pvt "},
    {0x00000080, "KillSent "}, {0x00000010, "File "},     {0x00000800, "FileReq "}, {0x00001000, "RcptReq "},
    {0x00002000, "ConfRcpt "}, {0x00004000, "AuditReq "}, {0x00008000, "UpdReq "},  {0x00000400, "Rsvd2 "},
    {0x00010000, "Scanned "},  {0x00020000, "umsgID "},   {0xFFFC0000, "UNKNOWN "},
};

constexpr AttributeName kJam[] = {
    {1u << 0, "Local "},       {1u << 1, "Transit "},  {1u << 2, "Pvt "},          {1u << 3, "Read "},
    {1u << 4, "Sent "},        {1u << 5, "KillSent "}, {1u << 6, "ArchSent "},     {1u << 7, "Hold "},
    {1u << 8, "Crash "},       {1u << 9, "Imm "},      {1u << 10, "Dir "},         {1u << 11, "Gate "},
    {1u << 12, "FileReq "},    {1u << 13, "File "},    {1u << 14, "TruncFile "},   {1u << 15, "KillFile "},
    {1u << 16, "RcptReq "},    {1u << 17, "ConfReq "}, {1u << 18, "Orphan "},      {1u << 19, "Encript "},
    {1u << 20, "Compress "},   {1u << 21, "Esc "},     {1u << 22, "ForcePickup "}, {1u << 23, "typeLocal "},
    {1u << 24, "typeEcho "},   {1u << 25, "typeNet "}, {1u << 26, "0x04000000 "},  {1u << 27, "0x08000000 "},
    {1u << 28, "0x10000000 "}, {1u << 29, "NoDisp "},  {1u << 30, "Locked "},      {1u << 31, "DELETED "},
};

constexpr AttributeName kHudson[] = {
    {1u << 0, "DELETED "},  {1u << 1, "NotSentMail "}, {1u << 2, "NetMail "},   {1u << 3, "Pvt "},
    {1u << 4, "Read "},     {1u << 5, "NotSentEcho "}, {1u << 6, "Local "},     {1u << 7, "0x0080 "},
    {1u << 8, "KillSent "}, {1u << 9, "Sent "},        {1u << 10, "File "},     {1u << 11, "Crash "},
    {1u << 12, "RcptReq "}, {1u << 13, "AuditReq "},   {1u << 14, "ConfRcpt "}, {1u << 15, "FileReq "},
};

}  // namespace

const std::span<const AttributeName> kSquishAttributes = kSquish;
const std::span<const AttributeName> kJamAttributes = kJam;
const std::span<const AttributeName> kHudsonAttributes = kHudson;

std::string FormatAddress(uint16_t zone, uint16_t net, uint16_t node, uint16_t point)
{
    if (zone == 0 && net == 0 && node == 0 && point == 0)
        return {};
    std::string s;
    // A zone or point of 0 is left out: 2, 10, 20, 0 gives "2:10/20" and 0, 10, 20, 7 gives
    // "10/20.7".
    if (zone != 0)
        s = std::to_string(zone) + ":";
    s += std::to_string(net) + "/" + std::to_string(node);
    if (point != 0)
        s.append(".").append(std::to_string(point));
    return s;
}

std::string FormatDosDateTime(uint32_t ulDateTime)
{
    if (ulDateTime == 0)
        return {};
    const unsigned date = ulDateTime & 0xFFFF;
    const unsigned time = ulDateTime >> 16;
    const unsigned year = date >> 9;
    // Years count from 1980, and 10239 is the last value of year 19 (20 * 512 - 1). Year 44 thus
    // gives 24, while year 120 gives 100, which DatePart rejects.
    const unsigned yy = date > 10239 ? year - 20 : year + 80;
    const int month = int((date >> 5) & 15) - 1;
    return DatePart(date & 31, month, yy) + "  " + TimePart(time >> 11, (time >> 5) & 63);
}

std::string FormatUnixDate(uint32_t ulSeconds)
{
    constexpr unsigned kCumulative[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
    const unsigned minutes = (ulSeconds / 60) % 60;
    const unsigned hours = (ulSeconds / 3600) % 24;
    const long days = long(ulSeconds / 86400);
    long y = days / 365 + 1;
    long r = 0;
    // The first guess for y is too high, so it steps down to the year that holds the day: day 1095
    // tries 4 and 3, then settles on 2 with r = 365, 31 December 1972.
    while ((r = days - 365 * y - (y + 1) / 4) < 0)
        --y;
    // A leap year every fourth year holds through 2099; from 2100 on, yy reaches 100 and the date
    // becomes its placeholder.
    const bool fLeap = (y + 70) % 4 == 0;
    int month = 0;
    while (month < 11 && long(kCumulative[month + 1] + (fLeap && month + 1 >= 2 ? 1 : 0)) <= r)
        ++month;
    const long firstOfMonth = long(kCumulative[month] + (fLeap && month >= 2 ? 1 : 0));
    const long year = 1970 + y;
    const unsigned yy = unsigned(year < 2000 ? year - 1900 : year - 2000);
    return DatePart(unsigned(r - firstOfMonth + 1), month, yy) + " " + TimePart(hours, minutes);
}

std::string FormatAttributes(uint32_t ulValue, std::span<const AttributeName> names, size_t limit)
{
    if (ulValue == 0)
        return "<none>";
    std::string s;
    for (const AttributeName &attr : names) {
        if ((ulValue & attr.mask) == 0)
            continue;
        if (s.size() + attr.name.size() + 1 < limit) {
            s += attr.name;
            continue;
        }
        // The first name that does not fit ends the list, even if a later one would: with a limit
        // of 12, "Local " leaves no room for "Transit " and the result is "Local ...".
        if (s.size() + 3 + 1 < limit)
            s += "...";
        break;
    }
    return s;
}
