// The contents of the dialog's two lists: the attribute mask, the order, the parent
// entry, the drives, big directories and unreadable ones.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include "kw-text/support/filedlg.h"
#include "support/filedlg-fixture.h"

namespace {

using Names = std::vector<std::string>;

// Fills a scratch folder with awkward names before each of its tests, then checks what
// CollectFileDlgLists makes of a state's directory, file spec and attribute mask. The mounts are
// passed in as a table, so the drive entries do not depend on the machine. Tests that need another
// folder point a copy of the state at it. The natural order itself and the big folder are tested
// without this fixture.
class ListContents : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.File("b.txt");
        dir.File("A.txt");
        dir.File(".hidden.txt");
        dir.File("notes.doc");
        dir.File("with blank.txt");
        // The list must return these control bytes unchanged, since the entry has to name the real
        // file.
        dir.File("ctl\x01\x1B[2J.txt");
        dir.Mkdir("zeta");
        dir.Mkdir("Alpha.txt");  // a directory never shows among the files
        dir.Mkdir(".cache");
        ASSERT_EQ(mkfifo((dir.Path() / "fifo.txt").c_str(), 0600), 0);
        state.szDirectory = dir.Dir();
        state.szFileSpec = "*.txt";
    }

    ScratchDir dir;
    FILEDLGSTATE state;
    const std::vector<MOUNTENTRY> aMounts = {{"/dev/sda1", "/", "ext4"}, {"srv:/x", "/mnt/net", "nfs"}};
};

TEST_F(ListContents, FilesFollowTheMaskAndSortByBytes)
{
    state.fsAttrMask = FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;
    FILEDLGLISTS lists = CollectFileDlgLists(state, aMounts);
    EXPECT_EQ(lists.aFiles,
              (Names{".hidden.txt", "A.txt", "b.txt", "ctl\x01\x1B[2J.txt", "fifo.txt", "with blank.txt"}));
    EXPECT_EQ(lists.iError, 0);

    // Without the hidden, system and archived bits the dot file and the FIFO disappear, while
    // ordinary files stay.
    state.fsAttrMask = FILE_READONLY;
    lists = CollectFileDlgLists(state, aMounts);
    EXPECT_EQ(lists.aFiles, (Names{"A.txt", "b.txt", "ctl\x01\x1B[2J.txt", "with blank.txt"}));
    EXPECT_EQ(lists.aDirs, (Names{"../", "Alpha.txt/", "zeta/", "[/]", "[/mnt/net]"}));  // no hidden ones
}

TEST(ListOrder, NaturalWithoutRegardToCase)
{
    // Digit runs compare as numbers, so f9 comes before f10. Names that are equal that way still
    // need a fixed order, as std::sort is not stable: f010 goes before f10, and README before
    // readme.
    Names a = {"f10.msg", "README", "f9.msg", "readme", "Notes", "f010.msg", "a", "f9a.msg", "notes2", "f1.msg"};
    std::sort(a.begin(), a.end(), [](const std::string &x, const std::string &y) { return CompareNatural(x, y) < 0; });
    EXPECT_EQ(
        a, (Names{"a", "f1.msg", "f9.msg", "f9a.msg", "f010.msg", "f10.msg", "Notes", "notes2", "README", "readme"}));
    EXPECT_EQ(CompareNatural("x", "x"), 0);
    EXPECT_LT(CompareNatural("x", "x1"), 0);
}

TEST_F(ListContents, DirectoriesHaveTheParentFirstAndTheDrivesLast)
{
    // The mask is left at its default here, which lets the hidden .cache through.
    const FILEDLGLISTS lists = CollectFileDlgLists(state, aMounts);
    EXPECT_EQ(lists.aDirs, (Names{"../", ".cache/", "Alpha.txt/", "zeta/", "[/]", "[/mnt/net]"}));

    FILEDLGSTATE root;
    root.szDirectory = "/";
    root.szFileSpec = "*";
    const FILEDLGLISTS rootLists = CollectFileDlgLists(root, {});
    // This reads the machine's real root, so only the first entry can be checked, and front()
    // needs a list that is not empty.
    ASSERT_FALSE(rootLists.aDirs.empty());
    EXPECT_NE(rootLists.aDirs.front(), "../");
}

TEST_F(ListContents, ReadOnlyFilesLeftOutWhenTheMaskSaysSo)
{
    dir.File("ro/locked.txt");
    dir.File("ro/open.txt");
    // chmod sets the exact mode, whatever the umask made of it at creation.
    ASSERT_EQ(chmod((dir.Path() / "ro/locked.txt").c_str(), 0444), 0);
    ASSERT_EQ(chmod((dir.Path() / "ro/open.txt").c_str(), 0666), 0);
    FILEDLGSTATE ro = state;
    ro.szDirectory = dir.Dir("ro");
    // FILE_READONLY is missing from this mask, so locked.txt must drop out.
    ro.fsAttrMask = FILE_HIDDEN;
    // Root passes permission checks whatever the mode bits say, so the check has to run without
    // that privilege.
    RunUnprivileged([&] { return CollectFileDlgLists(ro, {}).aFiles == Names{"open.txt"}; });
}

// A folder that can be entered but not read still offers the way up.
TEST_F(ListContents, AnUnreadableDirectoryReportsItsErrorAndKeepsTheWayUp)
{
    dir.File("closed/x.txt");
    ASSERT_EQ(chmod((dir.Path() / "closed").c_str(), 0111), 0);  // may be entered, not read
    FILEDLGSTATE closed = state;
    closed.szDirectory = dir.Dir("closed");
    RunUnprivileged([&] {
        const FILEDLGLISTS lists = CollectFileDlgLists(closed, aMounts);
        // The error comes with a usable list: no files, but the parent and the drives are still
        // there to leave by.
        return lists.iError == EACCES && lists.aFiles.empty() && lists.aDirs == Names{"../", "[/]", "[/mnt/net]"};
    });

    closed.szDirectory = dir.Dir("gone");
    EXPECT_EQ(CollectFileDlgLists(closed, {}).iError, ENOENT);
}

TEST(ListBig, TwentyThousandFilesAllListedInOrder)
{
    ScratchDir dir;
    // Names are created from f19999 down to f0, so a list left in creation order would fail. Plain
    // byte order would fail too, as it puts f10 before f2.
    for (int i = 0; i < 20000; ++i)
        dir.EmptyFile("f" + std::to_string(19999 - i) + ".msg");
    FILEDLGSTATE state;
    state.szDirectory = dir.Dir();
    state.szFileSpec = "*.msg";
    const FILEDLGLISTS lists = CollectFileDlgLists(state, {});
    ASSERT_EQ(lists.aFiles.size(), 20000u);
    // In natural order the names count up: f0, f1, ..., f19999.
    for (size_t i = 0; i < lists.aFiles.size(); ++i)
        ASSERT_EQ(lists.aFiles[i], "f" + std::to_string(i) + ".msg");
}

}  // namespace
