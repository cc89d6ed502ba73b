// The binary file window's file: what it refuses to open (a FIFO, a device, a
// directory, a missing file) without waiting, the blocks it serves at the start, middle
// and end, an empty file, and a file that shrinks, grows or is deleted while open.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "desk/dump-blocks.h"
#include "tools/binary-file.h"

namespace {

class BinaryFileTest : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override
    {
        char szTemplate[] = "/tmp/orx-binfile-XXXXXX";
        ASSERT_TRUE(mkdtemp(szTemplate));
        dir = szTemplate;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Write(const char *pszName, size_t cb)
    {
        const std::string sPath = (dir / pszName).string();
        FILE *pf = std::fopen(sPath.c_str(), "wb");
        for (size_t i = 0; i < cb; ++i)
            std::fputc(static_cast<int>(i & 0xFF), pf);
        std::fclose(pf);
        return sPath;
    }

    // Asks for a block the way the control does; the served bytes' offsets or nothing.
    static std::vector<int64_t> Serve(DiskFile &file, int64_t lOff, uint16_t cb, HDB *phdbOut = nullptr)
    {
        HDB hdb{lOff, 0, 0, nullptr, cb, 0};
        std::vector<int64_t> v;
        if (ServeBinaryBlock(file, hdb)) {
            v = {hdb.lOff, hdb.cbData, hdb.lMax, hdb.pData[0], hdb.pData[hdb.cbData - 1]};
            if (phdbOut)
                *phdbOut = hdb;
            else
                FreeDumpBlock(hdb);
        } else {
            EXPECT_EQ(hdb.pData, nullptr);
            if (phdbOut)
                *phdbOut = hdb;
        }
        return v;
    }
};

TEST_F(BinaryFileTest, RefusesWhatIsNotARegularFileWithoutWaiting)
{
    const std::string sFifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(sFifo.c_str(), 0600), 0);
    const struct {
        std::string sPath;
        const char *pszWhy;
    } cases[] = {
        {sFifo, "not a regular file"},        // nobody writes: a plain open would hang
        {"/dev/zero", "not a regular file"},  // reads would never end
        {dir.string(), "directory"},
        {(dir / "missing").string(), "No such file"},
    };
    for (const auto &c : cases) {
        std::string sError;
        EXPECT_EQ(OpenBinaryFile(c.sPath, sError), nullptr) << c.sPath;
        EXPECT_NE(sError.find(c.pszWhy), std::string::npos) << c.sPath << ": " << sError;
    }
}

TEST_F(BinaryFileTest, ServesBlocksAtStartMiddleAndEnd)
{
    std::string sError;
    auto small = OpenBinaryFile(Write("small", 5000), sError);
    ASSERT_TRUE(small);
    // A file that fits in one block is read whole, whatever was asked.
    EXPECT_EQ(Serve(*small, 0, 16), (std::vector<int64_t>{0, 5000, 5000, 0, 5000 % 256 - 1}));
    auto big = OpenBinaryFile(Write("big", 100000), sError);
    ASSERT_TRUE(big);
    EXPECT_EQ(Serve(*big, 0, 256), (std::vector<int64_t>{0, 256, 100000, 0, 255}));
    EXPECT_EQ(Serve(*big, 50000, 256), (std::vector<int64_t>{50000, 256, 100000, 50000 % 256, (50255) % 256}));
    EXPECT_EQ(Serve(*big, 99990, 256), (std::vector<int64_t>{99990, 10, 100000, 99990 % 256, 99999 % 256}));
    EXPECT_TRUE(Serve(*big, 100000, 256).empty());
    auto empty = OpenBinaryFile(Write("empty", 0), sError);
    ASSERT_TRUE(empty);
    HDB hdb;
    EXPECT_TRUE(Serve(*empty, 0, 256, &hdb).empty());
    EXPECT_EQ(hdb.lMax, 0);
}

TEST_F(BinaryFileTest, FollowsAFileThatShrinksGrowsOrIsDeleted)
{
    const std::string sPath = Write("changing", 100000);
    std::string sError;
    auto file = OpenBinaryFile(sPath, sError);
    ASSERT_TRUE(file);
    ASSERT_EQ(truncate(sPath.c_str(), 60000), 0);
    HDB hdb;
    EXPECT_TRUE(Serve(*file, 70000, 256, &hdb).empty());  // past the new end: nothing
    EXPECT_EQ(hdb.lMax, 60000);                           // and the range shrinks
    EXPECT_EQ(Serve(*file, 59990, 256), (std::vector<int64_t>{59990, 10, 60000, 59990 % 256, 59999 % 256}));
    ASSERT_EQ(truncate(sPath.c_str(), 200000), 0);  // grown: the new bytes read as zeros
    EXPECT_EQ(Serve(*file, 199000, 256), (std::vector<int64_t>{199000, 256, 200000, 0, 0}));
    ASSERT_EQ(unlink(sPath.c_str()), 0);  // deleted: the open file still reads
    EXPECT_EQ(Serve(*file, 0, 16), (std::vector<int64_t>{0, 16, 200000, 0, 15}));
}

}  // namespace
