// What the file dialog writes: dates, times, information lines, drive entries and the
// shortened directory line.
#include <gtest/gtest.h>

#include "kw-text/support/filedlg.h"

namespace {

// Compares the dialog's text builders with exact strings, so a single blank moved in a column
// breaks a test. Stamps, sizes and path widths run through tables; information lines and drive
// entries are spelled out one by one. The tests share no state, so their order does not matter.
struct StampCase {
    FILESTAMP stamp;
    const char *pszDate, *pszTime;
};

// Date and time are judged apart: day 0 in the last row spoils the date, yet 0:00 still prints. A
// value out of range gives question marks as wide as the real text, 11 and 5 characters, which
// keeps the columns in line.
constexpr StampCase kStamps[] = {
    {{1999, 9, 16, 7, 2, 0}, "Sep 16,1999", " 7:02"},
    {{2026, 12, 1, 23, 59, 58}, "Dec  1,2026", "23:59"},
    {{}, "", ""},  // zero date and time: nothing
    {{1980, 0, 5, 24, 0, 0}, "??? ??,????", "??:??"},
    {{1980, 13, 5, 1, 60, 0}, "??? ??,????", "??:??"},
    {{1980, 1, 0, 0, 0, 2}, "??? ??,????", " 0:00"},
};

TEST(FileDlgFormat, DatesAndTimes)
{
    for (const StampCase &c : kStamps) {
        EXPECT_EQ(FormatFileDate(c.stamp), c.pszDate);
        EXPECT_EQ(FormatFileTime(c.stamp), c.pszTime);
    }
}

TEST(FileDlgFormat, InformationLines)
{
    FINDREC rec;
    rec.cbSize = 1234567;
    rec.stamp = {2026, 3, 4, 5, 6, 0};
    // The name is padded to 12 characters and a blank follows, so the next column starts at offset
    // 13. 1234567 / 1048576 is about 1.18, shown as 1.2 MiB.
    EXPECT_EQ(FileInfoLine("readme.txt", &rec), "readme.txt   1.2 MiB   Mar  4,2026  5:06");
    EXPECT_EQ(FileInfoLine("readme.txt", &rec, "text"), "readme.txt   1.2 MiB   Mar  4,2026  5:06  text");
    // A long name is shown whole; the line is cut where the dialog ends.
    EXPECT_EQ(FileInfoLine("a rather long name.txt", &rec), "a rather long name.txt 1.2 MiB   Mar  4,2026  5:06");
    EXPECT_EQ(FileInfoLine("gone.txt", nullptr), "gone.txt     Vanished");
    EXPECT_EQ(DirInfoLine("src", &rec), "src          SubDir    Mar  4,2026  5:06");
    EXPECT_EQ(DirInfoLine("..", &rec), "..           Parent    Mar  4,2026  5:06");
    EXPECT_EQ(DirInfoLine("..", nullptr), "Root Directory");
}

TEST(FileDlgFormat, SizesInHumanUnits)
{
    // The unit is chosen before rounding, so 1048575 stays 1024 KiB. 10189 / 1024 is 9.9502, the
    // first size that would round to 10.0, and from there the decimal is dropped.
    const std::pair<uint64_t, const char *> kCases[] = {
        {0, "0 B"},           {1023, "1023 B"},        {1024, "1.0 KiB"},
        {1536, "1.5 KiB"},    {10189, "10 KiB"},       {1048575, "1024 KiB"},
        {1048576, "1.0 MiB"}, {5ull << 30, "5.0 GiB"}, {UINT64_MAX, "16 EiB"},
    };
    for (const auto &[cb, psz] : kCases)
        EXPECT_EQ(HumanSize(cb), psz) << cb;
}

TEST(FileDlgFormat, DriveLines)
{
    // A volume label takes the place of the drive kind in the brackets.
    EXPECT_EQ(DriveInfoLine("/", DRIVE_FIXED, "SYSTEM", ""), "/ [SYSTEM]");
    EXPECT_EQ(DriveInfoLine("/home", DRIVE_FIXED, "", ""), "/home [fixed]");
    EXPECT_EQ(DriveInfoLine("/net", DRIVE_REMOTE, "", "srv:/export"), "/net [remote] srv:/export");
    EXPECT_EQ(DriveInfoLine("/media/usb", DRIVE_REMOVABLE, "", ""), "/media/usb removable");
    EXPECT_EQ(DriveInfoLine("/cd", DRIVE_CDROM, "", ""), "/cd cd-rom");
    EXPECT_EQ(DriveInfoLine("/tmp", DRIVE_RAMDISK, "", ""), "/tmp ramdisk");
    EXPECT_EQ(DriveInfoLine("/x", 99, "", ""), "/x unknown");
    EXPECT_EQ(DriveEntryText("/mnt/a b"), "[/mnt/a b]");
    EXPECT_EQ(MountPointOfEntry("[/mnt/a b]"), "/mnt/a b");
    // The closing bracket must be the last character; the slash after a directory name rules this
    // one out.
    EXPECT_EQ(MountPointOfEntry("[dir]/"), "");  // a directory that looks like a drive
    EXPECT_EQ(MountPointOfEntry("[]"), "");
}

struct ShortenCase {
    const char *pszPath;
    size_t cchWidth;
    const char *pszShown;
};

// Whole folders are dropped from the middle first: the second row needs exactly 24 characters, so
// width 23 loses "mail" as well. When that is not enough, dots and the tail fill the width, 3 + 9
// for 12. Width 2 has no room for dots.
constexpr ShortenCase kShortens[] = {
    {"/home/user/*.txt", 16, "/home/user/*.txt"},
    {"/home/user/fido/mail/net/*.txt", 24, "/home/.../mail/net/*.txt"},
    {"/home/user/fido/mail/net/*.txt", 23, "/home/.../net/*.txt"},
    {"/home/user/fido/mail/net/*.txt", 16, "/home/.../*.txt"},
    {"/home/user/fido/mail/net/*.txt", 12, "...net/*.txt"},  // not even the ends fit
    {"/a-very-long-name-of-a-file.txt", 10, "...ile.txt"},
    {"/abc", 2, "bc"},
};

TEST(FileDlgFormat, ShortensLongPaths)
{
    for (const ShortenCase &c : kShortens) {
        const std::string str = ShortenPath(c.pszPath, c.cchWidth);
        EXPECT_EQ(str, c.pszShown) << c.pszPath << " in " << c.cchWidth;
        EXPECT_LE(str.size(), c.cchWidth);
    }
}

}  // namespace
