// The text window's file layer: reading refuses what is not a regular file without
// waiting, a save replaces the file whole or leaves it byte-identical, and the saved
// copy never lands on the file or on an older copy.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "tools/text-file.h"

namespace {

// Drives ReadTextFile, SaveTextFile and WriteSavedCopy on real files in a scratch folder made anew
// for each test. Reading hands chunks to a sink and fills a FileStamp; a save takes the stamp the
// caller last got, pulls its text from a ChunkSource and gives back a new stamp. The results are
// then checked with plain stream, stat and directory calls, so the file layer does not vouch for
// its own output.
std::string ReadAll(const std::string &szPath)
{
    std::ifstream in(szPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The stream is a temporary, so it is flushed and closed before chmod runs. The mode is set
// afterwards because the umask would trim it at creation, and because a file made with mode 0000
// could not be opened for writing.
void WriteFile(const std::string &szPath, const std::string &szText, mode_t mode = 0644)
{
    std::ofstream(szPath, std::ios::binary) << szText;
    chmod(szPath.c_str(), mode);
}

// A set makes the comparison independent of the order readdir gives. A directory that cannot be
// opened yields an empty set, which differs from the expected names and so fails the test.
std::set<std::string> Names(const std::string &szDir)
{
    std::set<std::string> names;
    if (DIR *pdir = opendir(szDir.c_str())) {
        while (const dirent *pent = readdir(pdir))
            if (std::string(pent->d_name) != "." && std::string(pent->d_name) != "..")
                names.insert(pent->d_name);
        closedir(pdir);
    }
    return names;
}

// Gives szText in chunks of cb bytes, as the window's export does.
ChunkSource SourceOf(const std::string &szText, size_t cb = 7)
{
    // The closure owns its copy of the text and its position, so it can outlive the argument and
    // is used up by one save. With cb = 7, an 18-byte text comes as 7, 7 and 4 bytes; after that
    // each call gives an empty chunk, the only sign of the end.
    return [szText, cb, ich = size_t(0)]() mutable {
        const size_t cbTake = std::min(cb, szText.size() - ich);
        std::span<const char> chunk(szText.data() + ich, cbTake);
        ich += cbTake;
        return chunk;
    };
}

// Reads the file to its end with a sink that accepts everything, just for the stamp. The outcome
// is dropped, so callers pass files they have just written.
FileStamp StampOfPath(const std::string &szPath)
{
    FileStamp stamp;
    ReadTextFile(
        szPath.c_str(), 512, [](std::span<const char>) { return true; }, stamp);
    return stamp;
}

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char szTemplate[] = "/tmp/orx-text-file-XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        szDir_ = szTemplate;
    }
    void TearDown() override
    {
        // The mount has to go first: a mount point cannot be removed, and a read-only one would
        // refuse the chmod below. MNT_DETACH lets go even while something in it is still open.
        if (!szMount_.empty())
            umount2(szMount_.c_str(), MNT_DETACH);
        // Write permission is put back because a directory left at 0555 would not let rm delete
        // its entries.
        std::system(("chmod -R u+w '" + szDir_ + "' && rm -rf '" + szDir_ + "'").c_str());
    }
    std::string Path(const char *pszName) const { return szDir_ + "/" + pszName; }

    // A small file system of its own at DIR/small, when the system lets us mount one.
    bool MountSmall(const char *pszOptions)
    {
        const std::string szMount = Path("small");
        mkdir(szMount.c_str(), 0755);
        if (mount("tmpfs", szMount.c_str(), "tmpfs", 0, pszOptions) != 0)
            return false;
        // Set only once the mount has succeeded, so TearDown never tries to unmount a plain
        // directory.
        szMount_ = szMount;
        return true;
    }

    std::string szDir_;
    std::string szMount_;
};

TEST_F(TextFileTest, ReadGivesEveryByteInChunksAndRemembersTheFile)
{
    // One line far longer than the 512-byte chunk, a zero byte and mixed line ends: 1048576 + 6
    // bytes in all. A reader that worked by lines or by C strings would lose or change some of it.
    std::string szText(1 << 20, 'x');  // a megabyte without a line end
    szText[5] = '\0';
    szText += "\r\n\rend";
    WriteFile(Path("a.txt"), szText);
    std::string szRead;
    size_t cChunks = 0;
    FileStamp stamp;
    const FileOutcome outcome = ReadTextFile(
        Path("a.txt").c_str(), 512,
        [&](std::span<const char> chunk) {
            ++cChunks;
            szRead.append(chunk.data(), chunk.size());
            // An oversized chunk makes the sink refuse, which ends the read with a failure, so the
            // chunk limit is checked through the outcome.
            return chunk.size() <= 512;
        },
        stamp);
    EXPECT_TRUE(outcome) << outcome.pszMessage;
    EXPECT_EQ(szRead, szText) << "the file layer changes no byte; line ends are the control's";
    EXPECT_GE(cChunks, szText.size() / 512);
    EXPECT_TRUE(stamp.fKnown);
    EXPECT_EQ(stamp.cb, off_t(szText.size()));
}

TEST_F(TextFileTest, ReadRefusesWhatItCannotOrMustNotReadWithoutWaiting)
{
    mkdir(Path("dir").c_str(), 0755);
    mkfifo(Path("fifo").c_str(), 0644);  // nobody writes: opening it to read must not wait
    WriteFile(Path("stop.txt"), std::string(2000, 'a'));
    struct Case {
        const char *pszName;
        const char *pszMessage;
        const char *pszReason;
    };
    const Case aCases[] = {
        {"missing.txt", kMsgFileNotFound, "No such file or directory"},
        {"missing-dir/a.txt", kMsgFileNotFound, "No such file or directory"},
        {"dir", kMsgAccessDenied, "Is a directory"},
        {"fifo", kMsgAccessDenied, "Not a regular file"},
        {"stop.txt", kMsgNoMemory, ""},  // the sink stops the reading
    };
    for (const Case &c : aCases) {
        FileStamp stamp;
        // The sink refuses its first chunk. For the paths that must be turned away earlier this
        // makes no difference; for stop.txt it is the cause of the failure, and with no system
        // error behind it the reason stays empty.
        const FileOutcome outcome = ReadTextFile(
            Path(c.pszName).c_str(), 512, [](std::span<const char>) { return false; }, stamp);
        EXPECT_STREQ(outcome.pszMessage, c.pszMessage) << c.pszName;
        EXPECT_EQ(outcome.szReason, c.pszReason) << c.pszName;
    }
    FileStamp stamp;
    const FileOutcome outcome = ReadTextFile(
        "/dev/zero", 512, [](std::span<const char>) { return true; }, stamp);
    EXPECT_STREQ(outcome.pszMessage, kMsgAccessDenied) << "a device that never ends is refused";
}

TEST_F(TextFileTest, ReadOfAnUnreadableFileIsAccessDenied)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the super-user";
    WriteFile(Path("secret.txt"), "x", 0000);
    FileStamp stamp;
    const FileOutcome outcome = ReadTextFile(
        Path("secret.txt").c_str(), 512, [](std::span<const char>) { return true; }, stamp);
    EXPECT_STREQ(outcome.pszMessage, kMsgAccessDenied);
}

TEST_F(TextFileTest, SaveReplacesTheFileWholeAndKeepsItsPermissions)
{
    WriteFile(Path("a.txt"), "old text\r\n", 0640);
    const FileStamp stampRead = StampOfPath(Path("a.txt"));
    FileStamp stamp;
    FileOutcome outcome = SaveTextFile(Path("a.txt").c_str(), stampRead, SourceOf("new text\r\nline 2\r\n"), stamp);
    ASSERT_TRUE(outcome) << outcome.pszMessage << " " << outcome.szReason;
    EXPECT_EQ(ReadAll(Path("a.txt")), "new text\r\nline 2\r\n");
    struct stat st {};
    ASSERT_EQ(stat(Path("a.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(szDir_), std::set<std::string>{"a.txt"}) << "no temporary is left behind";
    EXPECT_EQ(stamp, StampOfPath(Path("a.txt"))) << "the stamp is the new file's, so a second save goes through";
    // The stamp from the first save goes in as the expected state and comes back describing the
    // third text. Passing stampRead here would describe a file that has since been replaced.
    outcome = SaveTextFile(Path("a.txt").c_str(), stamp, SourceOf("third"), stamp);
    EXPECT_TRUE(outcome);
    EXPECT_EQ(ReadAll(Path("a.txt")), "third");

    // A new file gets the usual permissions; an empty text gives an empty file.
    outcome = SaveTextFile(Path("new.txt").c_str(), FileStamp{}, SourceOf(""), stamp);
    ASSERT_TRUE(outcome);
    ASSERT_EQ(stat(Path("new.txt").c_str(), &st), 0);
    // The umask can only be read by setting it, so it is set to 0 and put back at once. With 022
    // the new file is expected to have 0644.
    const mode_t umaskNow = umask(0);
    umask(umaskNow);
    EXPECT_EQ(st.st_mode & 07777, 0666u & ~umaskNow);
    EXPECT_EQ(st.st_size, 0);
}

TEST_F(TextFileTest, SaveThroughALinkReplacesTheFileItNames)
{
    WriteFile(Path("real.txt"), "old");
    ASSERT_EQ(symlink("real.txt", Path("link.txt").c_str()), 0);
    FileStamp stamp;
    ASSERT_TRUE(SaveTextFile(Path("link.txt").c_str(), StampOfPath(Path("link.txt")), SourceOf("new"), stamp));
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and report a regular file even with the
    // link intact.
    ASSERT_EQ(lstat(Path("link.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    EXPECT_EQ(ReadAll(Path("real.txt")), "new");
}

// Each failure leaves the original byte-identical, no temporary behind, and says why.
TEST_F(TextFileTest, AFailedSaveLeavesTheOriginalByteIdentical)
{
    const std::string szOriginal = "original\r\ntext\r\n";
    const std::string szBig(256 * 1024, 'n');

    // The file changed behind the window: same size, other content and time.
    WriteFile(Path("a.txt"), szOriginal);
    FileStamp stampRead = StampOfPath(Path("a.txt"));
    WriteFile(Path("a.txt"), "ORIGINAL\r\nTEXT\r\n");
    const std::string szChanged = ReadAll(Path("a.txt"));
    // Both texts are 16 bytes long, and two quick writes can get the same time from a coarse file
    // system clock. Moving the modification time 5 seconds on makes the change visible; UTIME_OMIT
    // leaves the access time alone.
    struct timespec ats[2] = {{0, UTIME_OMIT}, {stampRead.tsModified.tv_sec + 5, 0}};
    utimensat(AT_FDCWD, Path("a.txt").c_str(), ats, 0);
    FileStamp stamp;
    FileOutcome outcome = SaveTextFile(Path("a.txt").c_str(), stampRead, SourceOf(szBig), stamp);
    EXPECT_STREQ(outcome.pszMessage, kMsgChangedOnDisk);
    EXPECT_EQ(ReadAll(Path("a.txt")), szChanged);
    EXPECT_EQ(Names(szDir_), std::set<std::string>{"a.txt"});

    // A directory that takes no new file.
    mkdir(Path("ro").c_str(), 0755);
    WriteFile(Path("ro/a.txt"), szOriginal);
    stampRead = StampOfPath(Path("ro/a.txt"));
    if (geteuid() == 0) {
        // The super-user passes every permission check: a read-only file system it is.
        ASSERT_EQ(mount(Path("ro").c_str(), Path("ro").c_str(), nullptr, MS_BIND, nullptr), 0);
        // Recorded before the next ASSERT, so TearDown unmounts it even if the remount fails.
        szMount_ = Path("ro");
        // A bind mount ignores the read-only flag when it is first made, so a second call has to
        // add it.
        ASSERT_EQ(mount(nullptr, Path("ro").c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
    } else {
        // The file keeps its 0644, so it is the directory that refuses: no new name can be made in
        // it.
        chmod(Path("ro").c_str(), 0555);
    }
    outcome = SaveTextFile(Path("ro/a.txt").c_str(), stampRead, SourceOf(szBig), stamp);
    EXPECT_STREQ(outcome.pszMessage, kMsgAccessDenied);
    EXPECT_FALSE(outcome.szReason.empty());
    EXPECT_EQ(ReadAll(Path("ro/a.txt")), szOriginal);
    EXPECT_EQ(Names(Path("ro")), std::set<std::string>{"a.txt"});
    if (!szMount_.empty()) {
        umount2(szMount_.c_str(), MNT_DETACH);
        // MountSmall uses the same field, and TearDown would otherwise unmount this path again.
        szMount_.clear();
    }

    // No room for the new text: a small file system when one can be mounted, else a
    // file size limit, which fails the write the same way.
    std::string szFullDir = szDir_;
    const bool fMounted = MountSmall("size=64k");
    if (fMounted)
        szFullDir = szMount_;
    WriteFile(szFullDir + "/a.txt", szOriginal);
    stampRead = StampOfPath(szFullDir + "/a.txt");
    // Without a mount this is the scratch folder itself, which already holds ro and small beside
    // a.txt, so the names are compared with those before the save.
    const std::set<std::string> namesBefore = Names(szFullDir);
    rlimit rlOld{};
    getrlimit(RLIMIT_FSIZE, &rlOld);
    // By default SIGXFSZ kills the process. Ignored, it lets the write beyond the limit fail with
    // an error that the save can report.
    const auto pfnOldXfsz = signal(SIGXFSZ, SIG_IGN);
    if (!fMounted) {
        rlimit rl = rlOld;
        // Only the soft limit drops, so it can be raised again without privileges. The 16-byte
        // original is already written; the 256 KB text cannot fit in 4096 bytes.
        rl.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &rl);
    }
    outcome = SaveTextFile((szFullDir + "/a.txt").c_str(), stampRead, SourceOf(szBig, 4096), stamp);
    // The limit holds for the whole process, so it is lifted before the checks, which may write
    // output of their own.
    setrlimit(RLIMIT_FSIZE, &rlOld);
    signal(SIGXFSZ, pfnOldXfsz);
    EXPECT_STREQ(outcome.pszMessage, kMsgWriteError);
    EXPECT_EQ(outcome.szReason, fMounted ? "No space left on device" : "File too large");
    EXPECT_EQ(ReadAll(szFullDir + "/a.txt"), szOriginal);
    EXPECT_EQ(Names(szFullDir), namesBefore);
}

TEST_F(TextFileTest, TheSavedCopyGoesBesideTheFileNeverOverIt)
{
    WriteFile(Path("a.txt"), "original");
    std::string szCopy;
    ASSERT_TRUE(WriteSavedCopy(Path("a.txt").c_str(), SourceOf("changed 1"), szCopy));
    EXPECT_EQ(szCopy, Path("a.txt.orx-saved"));
    EXPECT_EQ(SavedCopyName(Path("a.txt")), szCopy);
    // The first copy now exists, so the second call must pick the next free name and report it
    // through szCopy.
    ASSERT_TRUE(WriteSavedCopy(Path("a.txt").c_str(), SourceOf("changed 2"), szCopy));
    EXPECT_EQ(szCopy, Path("a.txt.orx-saved-2")) << "an older copy is kept";
    EXPECT_EQ(ReadAll(Path("a.txt")), "original");
    EXPECT_EQ(ReadAll(Path("a.txt.orx-saved")), "changed 1");
    EXPECT_EQ(ReadAll(Path("a.txt.orx-saved-2")), "changed 2");
    struct stat st {};
    ASSERT_EQ(stat(szCopy.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "only its owner reads the copy";

    // A missing folder counts as denied access here, while reading from one reports a file not
    // found.
    const FileOutcome outcome = WriteSavedCopy(Path("no-dir/a.txt").c_str(), SourceOf("x"), szCopy);
    EXPECT_STREQ(outcome.pszMessage, kMsgAccessDenied);
}

}  // namespace
