// The text window's file layer: reading refuses what is not a regular file without
// waiting, a save replaces the file whole or leaves it byte-identical, and the saved
// copy never lands on the file or on an older copy.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

#include <csignal>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
        // Copies that cannot go beside their file go here, never to the user's own state.
        setenv("XDG_STATE_HOME", Path("state").c_str(), 1);
    }
    void TearDown() override
    {
        if (!szMount_.empty())
            umount2(szMount_.c_str(), MNT_DETACH);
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
        const FileOutcome outcome = ReadTextFile(
            Path(c.pszName).c_str(), 512, [](std::span<const char>) { return false; }, stamp);
        EXPECT_STREQ(outcome.pszMessage, c.pszMessage) << c.pszName;
        EXPECT_EQ(outcome.szReason, c.pszReason) << c.pszName;
    }
    FileStamp stamp;
    const FileOutcome outcome = ReadTextFile(
        "/dev/zero", 512, [](std::span<const char>) { return true; }, stamp);
    EXPECT_STREQ(outcome.pszMessage, kMsgAccessDenied) << "a device that never ends is refused";

    // Larger than any memory (a sparse file of a terabyte): refused before a read.
    const int fd = open(Path("huge.txt").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    const bool fSparse = ftruncate(fd, off_t(1) << 40) == 0;
    close(fd);
    if (fSparse) {
        size_t cbRead = 0;
        const FileOutcome outcomeHuge = ReadTextFile(
            Path("huge.txt").c_str(), 512,
            [&](std::span<const char> chunk) {
                cbRead += chunk.size();
                return true;
            },
            stamp);
        EXPECT_STREQ(outcomeHuge.pszMessage, kMsgNoMemory);
        EXPECT_EQ(cbRead, 0u);
    }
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
    ASSERT_TRUE(WriteSavedCopy(Path("a.txt").c_str(), SourceOf("changed 2"), szCopy));
    EXPECT_EQ(szCopy, Path("a.txt.orx-saved-2")) << "an older copy is kept";
    EXPECT_EQ(SavedCopiesOf(Path("a.txt")), (std::vector<std::string>{Path("a.txt.orx-saved"), szCopy}))
        << "every copy is found for the next open to announce";
    EXPECT_EQ(ReadAll(Path("a.txt")), "original");
    EXPECT_EQ(ReadAll(Path("a.txt.orx-saved")), "changed 1");
    EXPECT_EQ(ReadAll(Path("a.txt.orx-saved-2")), "changed 2");
    struct stat st {};
    ASSERT_EQ(stat(szCopy.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "only its owner reads the copy";

    // No folder beside it: the copy goes to the state directory, and is found there.
    ASSERT_TRUE(WriteSavedCopy(Path("no-dir/a.txt").c_str(), SourceOf("elsewhere"), szCopy));
    EXPECT_EQ(szCopy.rfind(Path("state/orx/a.txt."), 0), 0u) << szCopy;
    EXPECT_EQ(ReadAll(szCopy), "elsewhere");
    EXPECT_EQ(SavedCopiesOf(Path("no-dir/a.txt")), std::vector<std::string>{szCopy});
    EXPECT_TRUE(SavedCopiesOf(Path("other/a.txt")).empty()) << "a file of the same name elsewhere has none";

    // Nowhere to write it: the failure is reported.
    setenv("XDG_STATE_HOME", Path("a.txt/state").c_str(), 1);
    const FileOutcome outcome = WriteSavedCopy(Path("no-dir/b.txt").c_str(), SourceOf("x"), szCopy);
    EXPECT_FALSE(outcome);
}

}  // namespace

namespace {

std::string Xattr(const std::string &szPath, const char *pszName)
{
    char ach[4096];
    const ssize_t cb = getxattr(szPath.c_str(), pszName, ach, sizeof ach);
    return cb < 0 ? std::string() : std::string(ach, size_t(cb));
}

struct stat StatOf(const std::string &szPath)
{
    struct stat st {};
    stat(szPath.c_str(), &st);
    return st;
}

// Runs fn in a child process as the user "nobody"; its exit status (0: fn said true).
int RunAsNobody(const std::function<bool()> &fn)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const bool fOk = setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0 && fn();
        _exit(fOk ? 0 : 1);
    }
    int iStatus = -1;
    waitpid(pid, &iStatus, 0);
    return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
}

}  // namespace

// A file replaced by a rename (as sed -i, git and most editors do) is another file; a
// rewrite of the same size that put the old time back shows in the bytes.
TEST_F(TextFileTest, AChangeOrAReplacementBehindTheWindowIsSeen)
{
    WriteFile(Path("a.txt"), "alpha beta\n");
    const FileStamp stampRead = StampOfPath(Path("a.txt"));
    EXPECT_FALSE(FileChangedSince(Path("a.txt").c_str(), stampRead));

    WriteFile(Path("new.txt"), "alpha beta\n");  // the same bytes, even
    ASSERT_EQ(rename(Path("new.txt").c_str(), Path("a.txt").c_str()), 0);
    EXPECT_TRUE(FileChangedSince(Path("a.txt").c_str(), stampRead)) << "replaced by a rename";
    FileStamp stamp;
    EXPECT_STREQ(SaveTextFile(Path("a.txt").c_str(), stampRead, SourceOf("mine"), stamp).pszMessage, kMsgChangedOnDisk);
    EXPECT_EQ(ReadAll(Path("a.txt")), "alpha beta\n");

    const FileStamp stampNow = StampOfPath(Path("a.txt"));
    const int fd = open(Path("a.txt").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, "ALPHA", 5, 0), 5);
    const timespec ats[2] = {{0, UTIME_OMIT}, stampNow.tsModified};
    futimens(fd, ats);
    close(fd);
    EXPECT_EQ(StampOfPath(Path("a.txt")), stampNow) << "size and time agree";
    EXPECT_TRUE(FileChangedSince(Path("a.txt").c_str(), stampNow)) << "the bytes do not";

    unlink(Path("a.txt").c_str());
    EXPECT_FALSE(FileChangedSince(Path("a.txt").c_str(), stampNow)) << "a removed file has nothing to lose";
}

// A look that only needs to know whether the file moved reads no byte of a file whose
// status time stayed; any write moves that time, and the bytes are then compared.
TEST_F(TextFileTest, AQuickLookReadsTheBytesOnlyWhenTheStatusTimeMoved)
{
    WriteFile(Path("a.txt"), "alpha beta\n");
    FileStamp stampOther = StampOfPath(Path("a.txt"));
    ++stampOther.ullChecksum;  // as if other bytes had been read
    EXPECT_TRUE(FileChangedSince(Path("a.txt").c_str(), stampOther));
    EXPECT_FALSE(FileChangedSince(Path("a.txt").c_str(), stampOther, ByteCheck::StatusChanged)) << "not read";

    const FileStamp stampRead = StampOfPath(Path("a.txt"));
    const int fd = open(Path("a.txt").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    // The same size and time put back; the status time moves on the system's clock,
    // which is written until it has.
    struct stat st {};
    do {
        ASSERT_EQ(pwrite(fd, "ALPHA", 5, 0), 5);
        const timespec ats[2] = {{0, UTIME_OMIT}, stampRead.tsModified};
        futimens(fd, ats);
        ASSERT_EQ(fstat(fd, &st), 0);
    } while (st.st_ctim.tv_sec == stampRead.tsStatusChanged.tv_sec &&
             st.st_ctim.tv_nsec == stampRead.tsStatusChanged.tv_nsec);
    close(fd);
    EXPECT_EQ(StampOfPath(Path("a.txt")), stampRead) << "size and time agree";
    EXPECT_TRUE(FileChangedSince(Path("a.txt").c_str(), stampRead, ByteCheck::StatusChanged));
}

TEST_F(TextFileTest, TheChecksumDoesNotDependOnHowTheBytesAreCut)
{
    std::string sz;
    for (int i = 0; i < 1000; ++i)
        sz += static_cast<char>(i * 7);
    ByteChecksum whole;
    whole.Add(sz);
    for (const size_t cb : {size_t(1), size_t(3), size_t(8), size_t(13), size_t(999)}) {
        ByteChecksum cut;
        for (size_t i = 0; i < sz.size(); i += cb)
            cut.Add(std::span<const char>(sz).subspan(i, std::min(cb, sz.size() - i)));
        EXPECT_EQ(cut.Value(), whole.Value()) << cb;
    }
    ByteChecksum other;
    other.Add(sz.substr(0, 999) + "x");
    EXPECT_NE(other.Value(), whole.Value());
    ByteChecksum shorter;
    shorter.Add(sz.substr(0, 999));
    EXPECT_NE(shorter.Value(), whole.Value());
}

// Hard links and extended attributes would not survive a rename: the text is written
// in place, and nothing but the bytes changes.
TEST_F(TextFileTest, ASaveKeepsHardLinksAndExtendedAttributes)
{
    WriteFile(Path("a.txt"), "old text\n", 0640);
    ASSERT_EQ(link(Path("a.txt").c_str(), Path("b.txt").c_str()), 0);
    const bool fXattr = setxattr(Path("a.txt").c_str(), "user.orx-test", "kept", 4, 0) == 0;
    const struct stat stBefore = StatOf(Path("a.txt"));
    FileStamp stamp;
    const FileOutcome outcome = SaveTextFile(Path("a.txt").c_str(), StampOfPath(Path("a.txt")),
                                             SourceOf(std::string(100000, 'n') + "\n"), stamp);
    ASSERT_TRUE(outcome) << outcome.pszMessage << " " << outcome.szReason;
    const struct stat stAfter = StatOf(Path("a.txt"));
    EXPECT_EQ(stAfter.st_ino, stBefore.st_ino);
    EXPECT_EQ(stAfter.st_nlink, 2u);
    EXPECT_EQ(stAfter.st_mode, stBefore.st_mode);
    EXPECT_EQ(ReadAll(Path("b.txt")), std::string(100000, 'n') + "\n") << "the other name sees the text";
    if (fXattr) {
        EXPECT_EQ(Xattr(Path("a.txt"), "user.orx-test"), "kept");
    }
    EXPECT_EQ(Names(szDir_), (std::set<std::string>{"a.txt", "b.txt"})) << "the backup is gone";
    EXPECT_EQ(stamp, StampOfPath(Path("a.txt")));

    // A shorter text leaves no tail of the longer one.
    ASSERT_TRUE(SaveTextFile(Path("b.txt").c_str(), stamp, SourceOf("short\n"), stamp));
    EXPECT_EQ(ReadAll(Path("a.txt")), "short\n");
}

// An unprivileged user with write access through an ACL saves over a file that another
// user owns, that has a second name, in a folder the user may not write: links, owner
// and ACL stay as they were.
TEST_F(TextFileTest, AnUnprivilegedSaveKeepsOwnerLinksAndAcl)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the test makes a file of another user's and then becomes nobody; it needs root";
    chmod(szDir_.c_str(), 0755);  // nobody may enter, not write
    WriteFile(Path("shared.txt"), "old\n", 0644);
    ASSERT_EQ(link(Path("shared.txt").c_str(), Path("other-name.txt").c_str()), 0);
    ASSERT_EQ(std::system(("setfacl -m u:nobody:rw '" + Path("shared.txt") + "'").c_str()), 0)
        << "setfacl (package acl) is needed";
    const std::string szAcl = Xattr(Path("shared.txt"), "system.posix_acl_access");
    ASSERT_FALSE(szAcl.empty());
    const struct stat stBefore = StatOf(Path("shared.txt"));

    // Where nobody's backup goes, since the folder takes none.
    mkdir(Path("nobody-state").c_str(), 0700);
    ASSERT_EQ(chown(Path("nobody-state").c_str(), 65534, 65534), 0);
    setenv("XDG_STATE_HOME", Path("nobody-state").c_str(), 1);
    const std::string szPath = Path("shared.txt");
    const int iStatus = RunAsNobody([&] {
        const FileStamp stampRead = StampOfPath(szPath);
        FileStamp stamp;
        const FileOutcome outcome = SaveTextFile(szPath.c_str(), stampRead, SourceOf("new from nobody\n"), stamp);
        if (!outcome)
            std::fprintf(stderr, "%s %s\n", outcome.pszMessage, outcome.szReason.c_str());
        return bool(outcome);
    });
    EXPECT_EQ(iStatus, 0);
    const struct stat stAfter = StatOf(Path("shared.txt"));
    EXPECT_EQ(ReadAll(Path("other-name.txt")), "new from nobody\n");
    EXPECT_EQ(stAfter.st_ino, stBefore.st_ino);
    EXPECT_EQ(stAfter.st_nlink, 2u);
    EXPECT_EQ(stAfter.st_uid, 0u);
    EXPECT_EQ(stAfter.st_gid, stBefore.st_gid);
    EXPECT_EQ(stAfter.st_mode, stBefore.st_mode);
    EXPECT_EQ(Xattr(Path("shared.txt"), "system.posix_acl_access"), szAcl);
    EXPECT_EQ(Names(szDir_), (std::set<std::string>{"nobody-state", "other-name.txt", "shared.txt"}));
    EXPECT_EQ(Names(Path("nobody-state/orx")), std::set<std::string>{}) << "the backup is gone";
}

TEST_F(TextFileTest, ATemporaryLeftByAKilledSaveIsRemovedByTheNext)
{
    WriteFile(Path("a.txt"), "old");
    WriteFile(Path(".a.txt.orx-Ab12Cd"), "half written", 0600);
    WriteFile(Path(".a.txt.orx-backup-Ab12Cd"), "a backup holds the user's text", 0600);
    WriteFile(Path(".a.txt.orx-notmine"), "not a temporary's name");
    FileStamp stamp;
    ASSERT_TRUE(SaveTextFile(Path("a.txt").c_str(), StampOfPath(Path("a.txt")), SourceOf("new"), stamp));
    EXPECT_EQ(Names(szDir_), (std::set<std::string>{"a.txt", ".a.txt.orx-backup-Ab12Cd", ".a.txt.orx-notmine"}));
}

// Names at the system's limits: the temporary, backup and copy names are cut to fit,
// and the folder is reached by a descriptor, so a path near PATH_MAX saves too.
TEST_F(TextFileTest, NamesAndPathsAtTheLimitsSave)
{
    const std::string szLong(250, 'n');
    std::string szDeep = szDir_;
    while (szDeep.size() + 210 < PATH_MAX - 20) {
        szDeep += "/" + std::string(200, 'd');
        ASSERT_EQ(mkdir(szDeep.c_str(), 0755), 0) << szDeep.size();
    }
    const std::string szNearMax = szDeep + "/" + std::string(PATH_MAX - 8 - szDeep.size() - 1, 'f');
    ASSERT_GE(szNearMax.size(), size_t(PATH_MAX - 9));
    for (const std::string &szPath : {Path(szLong.c_str()), szNearMax}) {
        WriteFile(szPath, "old");
        FileStamp stamp;
        FileOutcome outcome = SaveTextFile(szPath.c_str(), StampOfPath(szPath), SourceOf("new"), stamp);
        EXPECT_TRUE(outcome) << szPath.size() << ": " << outcome.szReason;
        EXPECT_EQ(ReadAll(szPath), "new");
        ASSERT_EQ(link(szPath.c_str(), (szDir_ + "/hard").c_str()), 0);  // the in-place way too
        outcome = SaveTextFile(szPath.c_str(), stamp, SourceOf("newer"), stamp);
        EXPECT_TRUE(outcome) << szPath.size() << ": " << outcome.szReason;
        EXPECT_EQ(ReadAll(szDir_ + "/hard"), "newer");
        unlink((szDir_ + "/hard").c_str());
        std::string szCopy;
        outcome = WriteSavedCopy(szPath.c_str(), SourceOf("copy"), szCopy);
        EXPECT_TRUE(outcome) << szPath.size() << ": " << outcome.szReason;
        EXPECT_EQ(SavedCopiesOf(szPath), std::vector<std::string>{szCopy});
    }
}

// A file that fills most of its disk leaves no room for a temporary copy: the text is
// written in place, behind a backup in the state directory, which goes once it is done.
TEST_F(TextFileTest, AFileFillingItsDiskStillSaves)
{
    if (!MountSmall("size=64k"))
        GTEST_SKIP() << "no small file system can be mounted here";
    const std::string szFile = szMount_ + "/full.txt";
    WriteFile(szFile, std::string(40000, 'o'));
    const std::string szNew = "edit " + std::string(40000, 'o');
    FileStamp stamp;
    const FileOutcome outcome = SaveTextFile(szFile.c_str(), StampOfPath(szFile), SourceOf(szNew, 4096), stamp);
    EXPECT_TRUE(outcome) << outcome.pszMessage << " " << outcome.szReason;
    EXPECT_EQ(ReadAll(szFile), szNew);
    EXPECT_EQ(Names(szMount_), std::set<std::string>{"full.txt"});
    EXPECT_EQ(Names(Path("state/orx")), std::set<std::string>{}) << "the backup is gone";
}

// Writing in place on a full disk fails part way: the original is written back and the
// backup removed.
TEST_F(TextFileTest, AFailedSaveInPlacePutsTheOriginalBack)
{
    if (!MountSmall("size=64k"))
        GTEST_SKIP() << "no small file system can be mounted here";
    const std::string szFile = szMount_ + "/a.txt";
    const std::string szOriginal = "original text\n";
    WriteFile(szFile, szOriginal);
    ASSERT_EQ(link(szFile.c_str(), (szMount_ + "/b.txt").c_str()), 0);
    FileStamp stamp;
    const FileOutcome outcome =
        SaveTextFile(szFile.c_str(), StampOfPath(szFile), SourceOf(std::string(256 * 1024, 'x'), 4096), stamp);
    EXPECT_STREQ(outcome.pszMessage, kMsgWriteError);
    EXPECT_EQ(ReadAll(szFile), szOriginal);
    EXPECT_EQ(StatOf(szFile).st_nlink, 2u);
    EXPECT_EQ(Names(szMount_), (std::set<std::string>{"a.txt", "b.txt"}));
}
