// The texts the file dialog shows: file dates and times, the information line of each
// kind of entry, drive entries and the shortened directory line.
#include "kw-text/support/filedlg.h"

#include <iterator>

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

namespace {

// Turns stamps, sizes and entries into the fixed-layout texts of the dialog. The information lines
// are put together from the date, time and size texts through one printf-style helper that returns
// a string. Missing values become empty text and impossible ones question marks, so a damaged
// stamp still gives a line. Drive entries are bracketed for the list and unbracketed again when
// one is picked, and long paths lose their middle before their ends.
constexpr const char *kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The names of the drive types, by their codes.
constexpr const char *kDriveTypeTexts[] = {"unknown",  "no root dir", "removable", "[fixed]",
                                           "[remote]", "cd-rom",      "ramdisk"};

__attribute__((format(printf, 1, 2))) std::string Format(const char *pszFormat, ...)
{
    std::va_list args;
    va_start(args, pszFormat);
    std::va_list argsCopy;
    // The first vsnprintf only measures and uses up args, so the second, which writes, needs its
    // own copy.
    va_copy(argsCopy, args);
    const int cch = std::vsnprintf(nullptr, 0, pszFormat, args);
    va_end(args);
    std::string str;
    if (cch > 0) {
        // vsnprintf also writes a closing zero, so the buffer gets one more byte, which is cut off
        // afterwards.
        str.resize(size_t(cch) + 1);
        std::vsnprintf(str.data(), str.size(), pszFormat, argsCopy);
        str.resize(size_t(cch));
    }
    va_end(argsCopy);
    return str;
}

}  // namespace

std::string FormatFileDate(const FILESTAMP &stamp)
{
    if (!stamp.usYear && !stamp.usMonth && !stamp.usDay)
        return {};
    // The month is checked before it indexes the name table. The placeholder has the same 11
    // characters as a real date such as "Jan  5,2025".
    if (stamp.usDay == 0 || stamp.usMonth < 1 || stamp.usMonth > 12)
        return "??? ??,????";
    return Format("%3s %2u,%4u", kMonthNames[stamp.usMonth - 1], unsigned(stamp.usDay), unsigned(stamp.usYear));
}

std::string FormatFileTime(const FILESTAMP &stamp)
{
    // A time of all zeros counts as no time. Seconds are tested though not shown, so 0:00:30 still
    // prints " 0:00".
    if (!stamp.usHour && !stamp.usMinute && !stamp.usSecond)
        return {};
    if (stamp.usHour >= 24 || stamp.usMinute >= 60)
        return "??:??";
    return Format("%2u:%02u", unsigned(stamp.usHour), unsigned(stamp.usMinute));
}

std::string HumanSize(uint64_t cb)
{
    if (cb < 1024)
        return Format("%" PRIu64 " B", cb);
    // The loop divides by 1024 until the figure is below it: 1536 bytes give "1.5 KiB". The
    // largest 64-bit size is about 16 EiB, so the table covers the whole range.
    constexpr const char *kUnits[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    double d = static_cast<double>(cb) / 1024;
    size_t iUnit = 0;
    while (d >= 1024 && iUnit + 1 < std::size(kUnits)) {
        d /= 1024;
        ++iUnit;
    }
    // One decimal while it is a single digit, so the figure stays three characters long.
    return d < 9.95 ? Format("%.1f %s", d, kUnits[iUnit]) : Format("%.0f %s", d, kUnits[iUnit]);
}

// A null prec means the file's details could not be had, and the line says so. The name is padded
// to 12 columns; a longer one is not cut but pushes the rest right.
std::string FileInfoLine(std::string_view svName, const FINDREC *prec, std::string_view svKind)
{
    const std::string szName(svName);
    if (!prec)
        return Format("%-12s %-s", szName.c_str(), "Vanished");
    std::string sz = Format("%-12s %-9s %s %s", szName.c_str(), HumanSize(prec->cbSize).c_str(),
                            FormatFileDate(prec->stamp).c_str(), FormatFileTime(prec->stamp).c_str());
    if (!svKind.empty())
        sz += "  " + std::string(svKind);
    return sz;
}

std::string DirInfoLine(std::string_view svName, const FINDREC *prec)
{
    // Here a null record stands for the root, unlike in FileInfoLine, and the name is ignored.
    if (!prec)
        return "Root Directory";
    const std::string szName(svName);
    return Format("%-12s %-9s %s %s", szName.c_str(), svName == ".." ? "Parent" : "SubDir",
                  FormatFileDate(prec->stamp).c_str(), FormatFileTime(prec->stamp).c_str());
}

std::string DriveInfoLine(std::string_view svMountPoint, uint16_t usType, std::string_view svLabel,
                          std::string_view svNetName)
{
    std::string str(svMountPoint);
    str += ' ';
    // A label takes the place of the "[fixed]" text: "/home [data]" instead of "/home [fixed]".
    if (usType == DRIVE_FIXED && !svLabel.empty()) {
        str += '[';
        str += svLabel;
        str += ']';
    } else {
        // A type code past the table is shown as unknown rather than read out of bounds.
        str += kDriveTypeTexts[usType < std::size(kDriveTypeTexts) ? usType : uint16_t(DRIVE_UNKNOWN)];
        if (usType == DRIVE_REMOTE && !svNetName.empty()) {
            str += ' ';
            str += svNetName;
        }
    }
    return str;
}

// Keeps the first directory and as many trailing ones as fit. "/home/user/projects/kw/file.txt" in
// 24 columns becomes "/home/.../kw/file.txt", 21 long; taking in "projects/" as well would need
// 30.
std::string ShortenPath(std::string_view svPath, size_t cchWidth)
{
    if (svPath.size() <= cchWidth)
        return std::string(svPath);
    constexpr std::string_view kEllipsis = "...";
    // The beginning up to and with the first directory's separator, and the name.
    const size_t ichFirst = svPath.find('/', svPath.starts_with('/') ? 1 : 0);
    const size_t ichLast = svPath.rfind('/');
    // With a single directory, as in "/home/file.txt", there is no middle to drop, so the plain
    // cut at the end of the function applies.
    if (ichFirst != svPath.npos && ichFirst < ichLast) {
        const std::string_view svHead = svPath.substr(0, ichFirst + 1);
        const size_t cchFixed = svHead.size() + kEllipsis.size() + 1;
        size_t ichTail = ichLast + 1;  // the shown end: trailing directories and the name
        if (cchFixed + svPath.size() - ichTail <= cchWidth) {
            for (;;) {
                // ichTail - 1 is the separator before the shown end, so the search for the one
                // before it starts at ichTail - 2. That cannot go below zero, as ichTail is at
                // least ichFirst + 2.
                const size_t ichPrev = svPath.rfind('/', ichTail - 2);
                if (ichPrev == svPath.npos || ichPrev <= ichFirst ||
                    cchFixed + svPath.size() - (ichPrev + 1) > cchWidth)
                    break;
                ichTail = ichPrev + 1;
            }
            return std::string(svHead) + std::string(kEllipsis) + "/" + std::string(svPath.substr(ichTail));
        }
    }
    // Not even the beginning and the name fit: the end of the path is what tells most.
    if (cchWidth <= kEllipsis.size())
        return std::string(svPath.substr(svPath.size() - cchWidth));
    // The result is exactly cchWidth long: "/home/file.txt" in 10 columns gives "..." and the last
    // 7 characters, "...ile.txt".
    return std::string(kEllipsis) + std::string(svPath.substr(svPath.size() - (cchWidth - kEllipsis.size())));
}

std::string DriveEntryText(std::string_view svMountPoint) { return "[" + std::string(svMountPoint) + "]"; }

// Undoes DriveEntryText; other entries give an empty string. A directory named "[x]" is listed as
// "[x]/" and so is not mistaken for a drive.
std::string MountPointOfEntry(std::string_view svEntry)
{
    if (svEntry.size() < 3 || svEntry.front() != '[' || svEntry.back() != ']')
        return {};
    return std::string(svEntry.substr(1, svEntry.size() - 2));
}
