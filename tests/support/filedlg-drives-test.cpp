// The mounted file systems as the dialog's drives, and qualifying and opening paths.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "kw-text/support/filedlg.h"
#include "support/filedlg-fixture.h"

namespace {

// Checks four path services of the file dialog: reading a mount table, sorting mounts into drive
// kinds, turning typed paths into absolute ones, and opening files by mode string. The table is
// plain text and the drive kinds are read from a made-up tree passed in as the root, so these
// results don't depend on the machine's disks. The lookup of "/" uses the running system, and the
// path tests work in scratch directories.
constexpr const char *kMountTable = "proc /proc proc rw,relatime 0 0\n"
                                    "sysfs /sys sysfs rw 0 0\n"
                                    "/dev/sda2 / ext4 rw,relatime 0 0\n"
                                    "tmpfs /dev/shm tmpfs rw 0 0\n"
                                    "tmpfs /run/user/1000 tmpfs rw 0 0\n"
                                    "server:/export /mnt/net\\040share nfs4 rw 0 0\n"
                                    "/dev/sdb1 /media/usb vfat rw 0 0\n"
                                    "/dev/sr0 /media/cd iso9660 ro 0 0\n"
                                    "/dev/sda3 /home ext4 rw 0 0\n"
                                    "/dev/sda4 /home xfs rw 0 0\n"  // mounted over the one before
                                    "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
                                    "garbage\n";

TEST(FileDlgDrives, ParsesTheMountTable)
{
    const std::vector<MOUNTENTRY> aMounts = ParseMountTable(kMountTable);
    std::vector<std::string> aPoints;
    for (const MOUNTENTRY &mnt : aMounts)
        aPoints.push_back(mnt.szMountPoint);
    // The result is sorted by mount point, not in table order. The kernel's own file systems and
    // the tmpfs mounts under /dev and /run are left out, "garbage" has too few fields, and \040
    // has become a blank.
    EXPECT_EQ(aPoints, (std::vector<std::string>{"/", "/home", "/media/cd", "/media/usb", "/mnt/net share"}));
    // Two table lines name /home; the later one counts, since its mount hides the earlier.
    EXPECT_EQ(aMounts[1].szType, "xfs");
    EXPECT_EQ(aMounts[4].szSource, "server:/export");
}

TEST(FileDlgDrives, TellsTheKindOfEachFileSystem)
{
    // A small /sys and /dev: sdb is a removable disk, sda1 has a label with a blank.
    ScratchDir root;
    root.File("sys/class/block/sdb/removable", "1\n");
    root.File("sys/class/block/sdb/sdb1/size", "8\n");
    // The link matters: sdb1's directory has no "removable" file, only its parent sdb has one, and
    // that parent is reached by following the link.
    std::filesystem::create_directory_symlink("sdb/sdb1", root.Path() / "sys/class/block/sdb1");
    root.File("sys/class/block/sda/removable", "0\n");
    root.File("sys/class/block/sda/sda1/size", "8\n");
    std::filesystem::create_directory_symlink("sda/sda1", root.Path() / "sys/class/block/sda1");
    root.File("dev/sdb1");
    root.File("dev/sda1");
    root.Mkdir("dev/disk/by-label");
    // The link's name holds the four characters \x20 literally, the way udev writes a blank; the
    // label expected below is "MY DATA".
    std::filesystem::create_symlink("../../sda1", root.Path() / "dev/disk/by-label/MY\\x20DATA");
    const std::string szRoot = root.Path().string();

    struct Case {
        MOUNTENTRY mnt;
        uint16_t usType;
        const char *pszLabel, *pszNet;
    };
    const Case kCases[] = {
        {{"/dev/sdb1", "/media/usb", "vfat"}, DRIVE_REMOVABLE, "", ""},
        {{"/dev/sda1", "/data", "ext4"}, DRIVE_FIXED, "MY DATA", ""},
        {{"/dev/sr0", "/media/cd", "auto"}, DRIVE_CDROM, "", ""},
        {{"/dev/sr0", "/media/cd", "iso9660"}, DRIVE_CDROM, "", ""},
        {{"//srv/share", "/mnt/s", "cifs"}, DRIVE_REMOTE, "", "//srv/share"},
        {{"tmpfs", "/tmp", "tmpfs"}, DRIVE_RAMDISK, "", ""},
        {{"overlay", "/", "overlay"}, DRIVE_FIXED, "", ""},
    };
    for (const Case &c : kCases) {
        // Filled beforehand so that a kind without label or net name must clear both strings, not
        // just leave them alone.
        std::string szLabel = "stale", szNet = "stale";
        EXPECT_EQ(DriveTypeOfMount(c.mnt, szLabel, szNet, szRoot.c_str()), c.usType) << c.mnt.szMountPoint;
        EXPECT_EQ(szLabel, c.pszLabel);
        EXPECT_EQ(szNet, c.pszNet);
    }
}

TEST(FileDlgDrives, TheRootIsMounted)
{
    std::string szLabel, szNet;
    EXPECT_NE(QueryDriveType("/", szLabel, szNet), DRIVE_UNKNOWN);
    EXPECT_EQ(QueryDriveType("/no/such/mount", szLabel, szNet), DRIVE_UNKNOWN);
}

TEST(FileDlgPaths, QualifiesRelativeAndTypedPaths)
{
    ScratchDir dir;
    dir.Mkdir("a/b");
    const std::string szCwd = std::filesystem::current_path().string();
    // The working directory belongs to the whole process, so it is put back at the end; the checks
    // between are EXPECTs, which don't leave the test early.
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    std::string szFull;
    // Backslashes count as separators and "b\.." cancels out, giving a/new.txt. The last part need
    // not exist, but its directory must, as "missing/x" shows.
    EXPECT_TRUE(QualifyPath("a\\b\\..\\new.txt", szFull));
    EXPECT_EQ(szFull, dir.Path().string() + "/a/new.txt");
    EXPECT_TRUE(QualifyPath("./a/b", szFull));
    EXPECT_EQ(szFull, dir.Path().string() + "/a/b");
    EXPECT_FALSE(QualifyPath("missing/x", szFull));
    EXPECT_FALSE(QualifyPath("", szFull));
    EXPECT_TRUE(QualifyPath("/..", szFull));
    EXPECT_EQ(szFull, "/");
    ASSERT_EQ(chdir(szCwd.c_str()), 0);
}

TEST(FileDlgPaths, OpensWithTheModesAllowed)
{
    ScratchDir dir;
    const std::string szPath = dir.Dir() + "f.txt";
    // "w" has to come first: it creates the file that the "r" modes need.
    for (const char *pszMode : {"w", "wt", "a+", "ab+", "r", "rb", "r+b", "at"}) {
        FILE *pf = OpenFileShared(szPath.c_str(), pszMode, OPEN_SHARE_DENYWRITE);
        EXPECT_NE(pf, nullptr) << pszMode;
        if (pf)
            std::fclose(pf);
    }
    for (const char *pszMode : {"", "x", "rw", "r++", "rtb", "wx"})
        EXPECT_EQ(OpenFileShared(szPath.c_str(), pszMode, OPEN_SHARE_DENYNONE), nullptr) << pszMode;
    // The mode is a valid one here, so the null result comes from the missing file.
    EXPECT_EQ(OpenFileShared((dir.Dir() + "missing").c_str(), "r", OPEN_SHARE_DENYNONE), nullptr);
}

}  // namespace
