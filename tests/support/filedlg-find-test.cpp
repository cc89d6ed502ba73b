// The directory search: which entries are found for which attributes, what each one
// reports, and the failures of a directory that cannot be read.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <sys/stat.h>

#include "kw-text/support/filedlg.h"
#include "support/filedlg-fixture.h"

namespace {

// Runs directory searches over a scratch tree and compares what they report with the exact set
// expected. The helper drives First and then Next until one fails, collecting names and attributes
// in a map, so the order in which the directory yields its entries doesn't matter. Other tests
// call First and Next directly to look at sizes, stamps and errno.
std::map<std::string, uint16_t> FindAll(const std::string &szDir, std::string_view svSpec, uint16_t fsAttr)
{
    std::map<std::string, uint16_t> found;
    FileFind find;
    FINDREC rec;
    for (BOOL f = find.First(szDir.c_str(), svSpec, fsAttr, rec); f; f = find.Next(rec))
        found[rec.szName] = rec.fsAttr;
    return found;
}

class FindFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.File("b.txt", "12345");
        dir.File("A.TXT");
        dir.File(".hidden.txt");
        dir.File("name with blanks.txt");
        dir.File(std::string("ctl\x01\x1B[31m\xC3\xA9.txt"));  // control bytes and UTF-8
        dir.Mkdir("sub.txt");
        // Link targets are relative to the link's own directory, so this one leads to the
        // directory sub.txt while the next leads to nothing.
        ASSERT_EQ(symlink("sub.txt", (dir.Path() / "link.txt").c_str()), 0);
        ASSERT_EQ(symlink("nowhere", (dir.Path() / "broken.txt").c_str()), 0);
        ASSERT_EQ(mkfifo((dir.Path() / "pipe.txt").c_str(), 0600), 0);
    }

    ScratchDir dir;
};

TEST_F(FindFiles, AttributesChooseTheEntriesFound)
{
    // With no attributes asked for, only plain files are found. A.TXT shows that the pattern
    // ignores case, and the broken link counts as a plain file.
    const std::map<std::string, uint16_t> kNormal = {
        {"b.txt", 0}, {"A.TXT", 0}, {"name with blanks.txt", 0}, {"ctl\x01\x1B[31m\xC3\xA9.txt", 0}, {"broken.txt", 0},
    };
    EXPECT_EQ(FindAll(dir.Dir(), "*.txt", 0), kNormal);

    // Attributes add to the plain files and don't replace them. A link to a directory is reported
    // as a directory, and ".." is listed but "." is not.
    auto all = kNormal;
    all[".hidden.txt"] = FILE_HIDDEN;
    all["sub.txt"] = FILE_DIRECTORY;
    all["link.txt"] = FILE_DIRECTORY;
    all["pipe.txt"] = FILE_SYSTEM;
    all[".."] = FILE_DIRECTORY;
    EXPECT_EQ(FindAll(dir.Dir(), "*.*", FILE_HIDDEN | FILE_SYSTEM | FILE_DIRECTORY), all);
}

TEST_F(FindFiles, RecordsCarrySizeAndStamp)
{
    FileFind find;
    FINDREC rec;
    ASSERT_TRUE(find.First(dir.Dir().c_str(), "b.txt", 0, rec));
    EXPECT_EQ(rec.cbSize, 5u);
    EXPECT_GE(rec.stamp.usYear, 2020);
    EXPECT_FALSE(find.Next(rec));
    EXPECT_EQ(errno, ENOENT);

    // Without details the record's size and stamp are zero, though b.txt holds five bytes.
    ASSERT_TRUE(find.First(dir.Dir().c_str(), "B.TXT", 0, rec, false));  // no details asked for
    EXPECT_EQ(rec.cbSize, 0u);
    EXPECT_EQ(rec.stamp.usYear, 0);
}

TEST(FileFindRoot, TheRootHasNoParentEntry)
{
    EXPECT_TRUE(FindAll("/", "..", FILE_DIRECTORY | FILE_HIDDEN).empty());
    EXPECT_TRUE(FindAll("//", "..", FILE_DIRECTORY | FILE_HIDDEN).empty());
}

TEST_F(FindFiles, ReadOnlyAndUnreadableForAnOrdinaryUser)
{
    dir.File("locked/ro.txt");
    dir.File("closed/x.txt");
    ASSERT_EQ(chmod((dir.Path() / "locked/ro.txt").c_str(), 0444), 0);
    ASSERT_EQ(chmod((dir.Path() / "locked").c_str(), 0755), 0);
    ASSERT_EQ(chmod((dir.Path() / "closed").c_str(), 0), 0);
    const std::string szLocked = dir.Dir("locked"), szClosed = dir.Dir("closed");
    // Root could write to the 0444 file and read the closed directory, so neither result would
    // show up for it.
    RunUnprivileged([&] {
        FileFind find;
        FINDREC rec;
        const bool fReadOnly = find.First(szLocked.c_str(), "*", 0, rec) && rec.fsAttr == FILE_READONLY;
        // errno is read straight after the failed First, before another call can change it.
        const bool fRefused = !find.First(szClosed.c_str(), "*", 0, rec) && errno == EACCES;
        return fReadOnly && fRefused;
    });
}

TEST(FileFindErrors, MissingDirectoryFails)
{
    FileFind find;
    FINDREC rec;
    EXPECT_FALSE(find.First("/no/such/directory/", "*", 0, rec));
    EXPECT_EQ(errno, ENOENT);
    // Next after a failed First must fail too, not go on with an earlier search.
    EXPECT_FALSE(find.Next(rec));
    EXPECT_FALSE(find.First("", "*", 0, rec));
}

TEST(FileFindDos, PackedStampsDecode)
{
    // The date packs years since 1980, month and day, so 19 gives 1999; the time counts seconds in
    // twos, so 1 gives 2.
    const FILESTAMP stamp = StampFromDos(uint16_t((19 << 9) | (9 << 5) | 16), uint16_t((7 << 11) | (2 << 5) | 1));
    EXPECT_EQ(stamp.usYear, 1999);
    EXPECT_EQ(stamp.usMonth, 9);
    EXPECT_EQ(stamp.usDay, 16);
    EXPECT_EQ(stamp.usHour, 7);
    EXPECT_EQ(stamp.usMinute, 2);
    EXPECT_EQ(stamp.usSecond, 2);
}

}  // namespace
