// Files read at offsets: a disk file keeps its length from opening until it is
// refreshed, and a refresh after a change forgets the cached block; a file in memory
// reads what it holds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kw-text/support/file-find.h"
#include "kw-text/support/offset-file.h"

namespace {

class OffsetFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char sz[] = "/tmp/orx-offsetfile-XXXXXX";
        ASSERT_TRUE(::mkdtemp(sz));
        dir_ = std::string(sz) + "/";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Write(const std::string &name, const std::string &sz) const
    {
        std::ofstream(dir_ + name, std::ios::binary) << sz;
        return dir_ + name;
    }
    static std::string Read(OffsetFile &file, uint64_t off, size_t cb)
    {
        std::vector<uint8_t> ab(cb);
        ab.resize(file.ReadAt(off, ab));
        return std::string(ab.begin(), ab.end());
    }
    std::string dir_;
};

TEST_F(OffsetFileTest, ARefreshTakesTheNewLengthAndForgetsTheCachedBlock)
{
    const std::string szPath = Write("data", "0123456789");
    int iError = -2;
    auto pfile = DiskFile::Open(szPath, iError);
    ASSERT_TRUE(pfile);
    EXPECT_EQ(iError, 0);
    EXPECT_EQ(Read(*pfile, 2, 4), "2345");  // the block is cached now

    Write("data", "abcdefghijklmnop");  // the same file, rewritten longer
    EXPECT_EQ(pfile->Size(), 10u);
    EXPECT_EQ(pfile->SizeNow(), 16u);
    EXPECT_EQ(Read(*pfile, 2, 100), "23456789") << "until a refresh the file stays as it was";
    ASSERT_TRUE(pfile->Refresh());
    EXPECT_EQ(pfile->Size(), 16u);
    EXPECT_EQ(Read(*pfile, 2, 100), "cdefghijklmnop");

    ASSERT_EQ(::truncate(szPath.c_str(), 3), 0);
    ASSERT_TRUE(pfile->Refresh());
    EXPECT_EQ(Read(*pfile, 0, 100), "abc");
    EXPECT_EQ(Read(*pfile, 3, 1), "");
    EXPECT_EQ(pfile->LastError(), 0);
}

TEST_F(OffsetFileTest, AFileInMemoryReadsWhatItHolds)
{
    const std::vector<uint8_t> ab = {'x', 'y', 'z'};
    MemoryFile file("mem", ab);
    EXPECT_EQ(file.Size(), 3u);
    EXPECT_EQ(Read(file, 1, 10), "yz");
    EXPECT_EQ(Read(file, 3, 1), "");
    std::vector<uint8_t> two(2);
    EXPECT_TRUE(file.ReadExact(1, two));
    EXPECT_FALSE(file.ReadExact(2, two));
}

// Of several names that differ only in case the first in byte order is found, so the
// folder's order does not decide; the exact name comes first; folders are no files.
TEST_F(OffsetFileTest, FindsAFileWhateverItsCase)
{
    Write("echo.SQD", "1");
    Write("ECHO.sqd", "2");
    Write("Exact.Txt", "3");
    Write("exact.txt", "4");
    std::filesystem::create_directory(dir_ + "FOLDER");
    EXPECT_EQ(FindFileNoCase(dir_, "Echo.Sqd"), dir_ + "ECHO.sqd");
    EXPECT_EQ(FindFileNoCase(dir_, "exact.txt"), dir_ + "exact.txt");
    EXPECT_EQ(FindFileNoCase(dir_.substr(0, dir_.size() - 1), "EXACT.TXT"), dir_ + "Exact.Txt");
    EXPECT_FALSE(FindFileNoCase(dir_, "folder"));
    EXPECT_FALSE(FindFileNoCase(dir_, "missing"));
    EXPECT_FALSE(FindFileNoCase(dir_ + "nowhere/", "echo.sqd"));
}

}  // namespace
