// Splitting and merging paths, the bounded copies, canonical names, the current
// directory and the one drive.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "kw-text/support/path.h"

namespace {

// Checks path handling in two halves: pure text work on paths, then calls that ask the running
// system. The split table serves twice, first to check the pieces and flags and then to show that
// merging the pieces rebuilds the path. The system tests work in a scratch directory and change
// the process's current directory, so the fixture saves the old one and restores it afterwards.
// Expected names there are built from the resolved scratch path.
struct SplitCase {
    const char *pszPath;
    const char *pszDrive, *pszDir, *pszName, *pszExt;
    uint16_t fs;
};

// One-letter names keep the flag column of the table short.
constexpr uint16_t W = SPF_WILDCARD, E = SPF_EXTENSION, N = SPF_NAME, D = SPF_DIRECTORY, V = SPF_DRIVE,
                   NET = SPF_NETWORK;

// The extension starts at the last dot of the final part, unless that dot comes first, as in
// ".profile". "a/..." is neither "." nor "..", so it splits into the name ".." and the extension
// ".". A network path needs two leading separators; "/single/f" has one and is an ordinary
// directory.
constexpr SplitCase kSplits[] = {
    {"", "", "", "", "", 0},
    {"readme", "", "", "readme", "", N},
    {"readme.txt", "", "", "readme", ".txt", N | E},
    {"/usr/share/orx/orx.res", "", "/usr/share/orx/", "orx", ".res", D | N | E},
    {"C:\\FIDO\\MAIL.SQD", "C:", "\\FIDO\\", "MAIL", ".SQD", V | D | N | E},
    {"C:/fido\\net/x.y", "C:", "/fido\\net/", "x", ".y", V | D | N | E},
    {"c:name", "c:", "", "name", "", V | N},
    {"C:", "C:", "", "", "", V},
    {"1:name", "", "", "1:name", "", N},  // a drive is a letter
    {"dir/", "", "dir/", "", "", D},
    {"dir.d/file", "", "dir.d/", "file", "", D | N},  // dots before the name are no extension
    {"a/b/.", "", "a/b/.", "", "", D},                // final "." and ".." are directories
    {"a/b/..", "", "a/b/..", "", "", D},
    {"..", "", "..", "", "", D},
    {"C:.", "C:", ".", "", "", V | D},
    {"a/...", "", "a/", "..", ".", D | N | E},
    {"*.*", "", "", "*", ".*", W | N | E},
    {"src/*.cpp", "", "src/", "*", ".cpp", W | D | N | E},
    {"msg?.jhr", "", "", "msg?", ".jhr", W | N | E},
    {"name.t?t", "", "", "name", ".t?t", W | N | E},
    {"dir*/plain", "", "dir*/", "plain", "", D | N},  // wildcards count in the name only
    {"   lead.txt", "", "", "lead", ".txt", N | E},   // leading blanks are skipped
    {"  C:\\x", "C:", "\\", "x", "", V | D | N},
    {"name.", "", "", "name", ".", N | E},
    {".profile", "", "", ".profile", "", N},  // a hidden file has no extension
    {"home/.cache.d", "", "home/", ".cache", ".d", D | N | E},
    {"a.b.c", "", "", "a.b", ".c", N | E},
    {"//server/share/f.txt", "", "//server/share/", "f", ".txt", NET | D | N | E},
    {"\\\\server\\share\\f", "", "\\\\server\\share\\", "f", "", NET | D | N},
    {"/single/f", "", "/single/", "f", "", D | N},
};

TEST(SplitPath, Cases)
{
    for (const SplitCase &c : kSplits) {
        // Filled with "x" beforehand, so a piece that is missing from the path must be cleared and
        // not just left alone.
        std::string strDrive = "x", strDir = "x", strName = "x", strExt = "x";
        EXPECT_EQ(SplitPath(c.pszPath, &strDrive, &strDir, &strName, &strExt), c.fs) << c.pszPath;
        EXPECT_EQ(strDrive, c.pszDrive) << c.pszPath;
        EXPECT_EQ(strDir, c.pszDir) << c.pszPath;
        EXPECT_EQ(strName, c.pszName) << c.pszPath;
        EXPECT_EQ(strExt, c.pszExt) << c.pszPath;
    }
}

TEST(SplitPath, NullOutputsAndNullPath)
{
    std::string strName;
    // Flags report every piece found, even those whose output pointer is null.
    EXPECT_EQ(SplitPath("a/b.c", nullptr, nullptr, &strName, nullptr), D | N | E);
    EXPECT_EQ(strName, "b");
    // A null path also clears the output, which still holds "b" from the call before.
    EXPECT_EQ(SplitPath(nullptr, nullptr, nullptr, &strName, nullptr), 0);
    EXPECT_EQ(strName, "");
}

TEST(SplitPath, LongPathsStayWhole)
{
    // The parts are longer than a file system usually allows for one name; splitting is plain text
    // work and must not cut them.
    const std::string strDir = "/" + std::string(300, 'd') + "/";
    const std::string strPath = strDir + std::string(100, 'n') + ".extension";
    std::string strOutDir, strName, strExt;
    SplitPath(strPath.c_str(), nullptr, &strOutDir, &strName, &strExt);
    EXPECT_EQ(strOutDir, strDir);
    EXPECT_EQ(strName, std::string(100, 'n'));
    EXPECT_EQ(strExt, ".extension");
}

TEST(MergePath, Cases)
{
    struct MergeCase {
        const char *pszDrive, *pszDir, *pszName, *pszExt, *pszPath;
    };
    // Of the drive text only the first letter counts, so "Cdrive" gives "C:". A directory without
    // a final separator gets "/", even after backslashes, and even when no name follows: "dir"
    // becomes "dir/".
    constexpr MergeCase kMerges[] = {
        {nullptr, nullptr, nullptr, nullptr, ""},
        {"", "", "", "", ""},
        {nullptr, "/home/orx", "mail", ".sqd", "/home/orx/mail.sqd"},
        {nullptr, "/home/orx/", "mail", ".sqd", "/home/orx/mail.sqd"},
        {nullptr, "C:\\FIDO\\", "MAIL", ".SQD", "C:\\FIDO\\MAIL.SQD"},
        {"Cdrive", "\\FIDO", "MAIL", nullptr, "C:\\FIDO/MAIL"},
        {"C:", nullptr, "x", ".y", "C:x.y"},
        {nullptr, "dir", nullptr, nullptr, "dir/"},
        {nullptr, nullptr, "*", ".*", "*.*"},
        {nullptr, "a/b/..", "f", "", "a/b/../f"},
    };
    for (const MergeCase &c : kMerges)
        EXPECT_EQ(MergePath(c.pszDrive, c.pszDir, c.pszName, c.pszExt), c.pszPath) << c.pszPath;
}

TEST(MergePath, UndoesSplitPath)
{
    for (const SplitCase &c : kSplits) {
        if (c.pszPath[0] == ' ')
            continue;  // the blanks are not part of any piece
        std::string strDrive, strDir, strName, strExt;
        SplitPath(c.pszPath, &strDrive, &strDir, &strName, &strExt);
        // A directory ending in "." or ".." gets its separator back.
        std::string strExpected = c.pszPath;
        // For example "C:." splits into "C:" and ".", which merge to "C:./".
        if (!strDir.empty() && strDir.back() == '.')
            strExpected += '/';
        EXPECT_EQ(MergePath(strDrive.c_str(), strDir.c_str(), strName.c_str(), strExt.c_str()), strExpected);
    }
}

TEST(CopyString, ReturnsTheTerminatorAndCopyStringMaxAlwaysTerminates)
{
    char sz[8];
    // The filler makes every byte written visible, so a write past the terminator would show.
    std::memset(sz, '#', sizeof sz);
    // The returned pointer is the place where a following copy can continue.
    EXPECT_EQ(CopyString(sz, "abc"), sz + 3);
    EXPECT_STREQ(sz, "abc");
    EXPECT_EQ(CopyString(sz, nullptr), sz);
    EXPECT_STREQ(sz, "");

    std::memset(sz, '#', sizeof sz);
    // The limit counts characters without the terminator: 4 fills sz[0] to sz[3] and puts the zero
    // in sz[4], so a buffer needs one byte more than the limit.
    EXPECT_EQ(CopyStringMax(sz, "abcdefghij", 4), sz + 4);
    EXPECT_STREQ(sz, "abcd");
    EXPECT_EQ(sz[5], '#');  // nothing written past the terminator
    EXPECT_EQ(CopyStringMax(sz, "ab", 4), sz + 2);
    EXPECT_STREQ(sz, "ab");
    // Even a limit of 0 writes the terminator, so the buffer needs at least one byte.
    EXPECT_EQ(CopyStringMax(sz, "ab", 0), sz);
    EXPECT_STREQ(sz, "");
    EXPECT_EQ(CopyStringMax(nullptr, "ab", 4), nullptr);
}

// A scratch directory that the test may enter; the old current directory comes back.
class PathSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string strTemplate = ::testing::TempDir() + "orx-path-XXXXXX";
        ASSERT_NE(mkdtemp(strTemplate.data()), nullptr);
        // The temporary directory may itself lie behind a link. Without resolving it here, the
        // comparisons with true names would fail.
        dir = std::filesystem::canonical(strTemplate);
        std::filesystem::create_directory(dir / "sub");
        std::ofstream(dir / "sub" / "file.txt") << "x";
        std::filesystem::create_directory_symlink(dir / "sub", dir / "link");
        oldDir = std::filesystem::current_path();
    }
    void TearDown() override
    {
        // Leave the scratch directory before deleting it, so the process is not left in a
        // directory that no longer exists.
        std::filesystem::current_path(oldDir);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir, oldDir;
};

TEST_F(PathSystemTest, TrueNameResolvesLinksDotsAndANewLastPart)
{
    std::string str;
    ASSERT_TRUE(QueryTrueName((dir / "link/./../link/file.txt").c_str(), str));
    EXPECT_EQ(str, (dir / "sub" / "file.txt").string());
    // The last part may be missing as long as its parent exists: link resolves to sub and new.txt
    // is appended. Backslashes separate here as well.
    ASSERT_TRUE(QueryTrueName((dir.string() + "\\link\\new.txt").c_str(), str));
    EXPECT_EQ(str, (dir / "sub" / "new.txt").string());

    // A relative name is resolved against the current directory, so that must be set first.
    ASSERT_TRUE(SetCurrentDir(dir.c_str()));
    ASSERT_TRUE(QueryTrueName("link", str));
    EXPECT_EQ(str, (dir / "sub").string());

    EXPECT_FALSE(QueryTrueName("missing/new.txt", str));
    // The parent exists but is a file, so nothing can lie below it.
    EXPECT_FALSE(QueryTrueName("sub/file.txt/x", str));
    EXPECT_FALSE(QueryTrueName("", str));
    EXPECT_FALSE(QueryTrueName(nullptr, str));
    ASSERT_TRUE(QueryTrueName("/", str));
    EXPECT_EQ(str, "/");
}

TEST_F(PathSystemTest, CurrentDirectoryFollowsSetCurrentDir)
{
    ASSERT_TRUE(SetCurrentDir((dir.string() + "\\sub\\").c_str()));  // backslashes accepted
    std::string str;
    // Drive 0 means the current one. The result has no final separator although the path set above
    // ended in one.
    ASSERT_TRUE(QueryCurrentDir(0, str));
    EXPECT_EQ(str, (dir / "sub").string());
    ASSERT_TRUE(QueryCurrentDir(QueryCurrentDrive(), str));
    EXPECT_EQ(str, (dir / "sub").string());
    EXPECT_FALSE(QueryCurrentDir(2, str));
    EXPECT_FALSE(SetCurrentDir("no-such-dir"));
    EXPECT_FALSE(SetCurrentDir(""));
    // The two refused changes must have left the current directory where it was.
    ASSERT_TRUE(QueryCurrentDir(0, str));
    EXPECT_EQ(str, (dir / "sub").string());
}

TEST(Drives, OneTreeIsOneDrive)
{
    EXPECT_EQ(QueryCurrentDrive(), kTheDrive);
    EXPECT_TRUE(SetCurrentDrive(kTheDrive));
    EXPECT_FALSE(SetCurrentDrive(kTheDrive + 1));
    // Zero is no shorthand for the current drive here, unlike in QueryCurrentDir.
    EXPECT_FALSE(SetCurrentDrive(0));
    EXPECT_EQ(QueryDriveCount(), 1);
    // Each drive number n owns bit n - 1, so a number 3, for example, would give the value 4.
    EXPECT_EQ(QueryDriveMap(), 1u << (kTheDrive - 1));
    EXPECT_EQ(QueryCurrentDrive(), kTheDrive);
}

TEST(ProgramPath, IsThisTestProgram)
{
    std::string str;
    ASSERT_TRUE(QueryProgramPath(str));
    // Depends on the name of the test executable; renaming that program means changing this
    // string.
    EXPECT_EQ(std::filesystem::path(str).filename(), "test-support");
    EXPECT_TRUE(std::filesystem::exists(str));
}

}  // namespace
