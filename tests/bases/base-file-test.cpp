// Base files on disk: reads through the cached block give the file's bytes wherever
// they start and end, never past the length at opening; names are found in any case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bases/readers/base-file.h"

namespace {

class DiskFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        char sz[] = "/tmp/orx-basefile-XXXXXX";
        dir_ = std::string(::mkdtemp(sz)) + "/";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void Write(const std::string &name, const std::vector<uint8_t> &ab)
    {
        std::ofstream(dir_ + name, std::ios::binary)
            .write(reinterpret_cast<const char *>(ab.data()), std::streamsize(ab.size()));
    }
    std::string dir_;
};

TEST_F(DiskFolder, ReadsMatchTheFileAcrossBlocks)
{
    std::vector<uint8_t> ab(200000);
    for (size_t i = 0; i < ab.size(); ++i)
        ab[i] = uint8_t(i * 7 + i / 251);
    Write("Data.Bin", ab);
    DiskBaseDir dir(dir_);
    auto file = dir.Open("DATA.BIN");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Path(), dir_ + "Data.Bin");
    EXPECT_EQ(file->Size(), ab.size());

    struct ReadCase {
        uint64_t off;
        size_t cb;
        size_t cbExpected;
    };
    const ReadCase kReads[] = {
        {0, 12, 12},
        {65530, 20, 20},          // across the first block's end
        {4095, 65536, 65536},     // a whole block's worth, not aligned
        {70000, 100000, 100000},  // larger than a block: straight from the file
        {10, 5, 5},               // back to the start after moving on
        {199990, 100, 10},        // short at the end
        {200000, 1, 0},
        {uint64_t(1) << 40, 8, 0},
    };
    for (const auto &c : kReads) {
        std::vector<uint8_t> got(c.cb);
        ASSERT_EQ(file->ReadAt(c.off, got), c.cbExpected) << c.off;
        got.resize(c.cbExpected);
        EXPECT_TRUE(std::equal(got.begin(), got.end(), ab.begin() + ptrdiff_t(std::min<uint64_t>(c.off, ab.size()))))
            << c.off;
    }

    // A file that grows after opening is read only to its length at opening; the
    // growth shows in SizeNow.
    std::ofstream(dir_ + "Data.Bin", std::ios::binary | std::ios::app).write("more", 4);
    std::vector<uint8_t> tail(8);
    EXPECT_EQ(file->ReadAt(ab.size() - 4, tail), 4u);
    EXPECT_EQ(file->SizeNow(), ab.size() + 4);
}

TEST_F(DiskFolder, NamesAreFoundInAnyCase)
{
    Write("MsgInfo.bbs", {1});
    DiskBaseDir dir(dir_);
    EXPECT_EQ(dir.Find("MSGINFO.BBS"), dir_ + "MsgInfo.bbs");
    EXPECT_EQ(dir.Find("msginfo.bbs"), dir_ + "MsgInfo.bbs");
    EXPECT_FALSE(dir.Find("msginfo.bb"));
    EXPECT_FALSE(dir.Open("MsgHdr.bbs"));
    std::filesystem::create_directory(dir_ + "ECHO.SQD");  // a folder is not a base file
    EXPECT_FALSE(dir.Find("echo.sqd"));
}

}  // namespace
