// The "drives" of this system: the mounted file systems, read from the mount table,
// and what kind each one is (fixed with its label, removable, remote, CD-ROM).
#include "kw-text/support/filedlg.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace {

// File systems with nothing of the user's in them.
constexpr std::string_view kPseudoTypes[] = {
    "proc",    "sysfs",    "devtmpfs",   "devpts", "cgroup",    "cgroup2",  "securityfs", "debugfs",
    "tracefs", "pstore",   "bpf",        "mqueue", "hugetlbfs", "configfs", "fusectl",    "binfmt_misc",
    "autofs",  "efivarfs", "rpc_pipefs", "nsfs",   "selinuxfs", "nfsd",     "ramfs",      "squashfs",
};
// Trees of the system's own, whatever is mounted there.
constexpr std::string_view kSystemTrees[] = {"/proc", "/sys", "/dev", "/run"};

constexpr std::string_view kRemoteTypes[] = {
    "nfs", "nfs4", "cifs",      "smb3",       "smbfs",       "ncpfs", "9p",
    "afs", "ceph", "glusterfs", "fuse.sshfs", "fuse.rclone", "davfs",
};
constexpr std::string_view kCdromTypes[] = {"iso9660", "udf"};
constexpr std::string_view kRamTypes[] = {"tmpfs"};

template <size_t N>
bool IsOneOf(std::string_view sv, const std::string_view (&a)[N])
{
    return std::find(std::begin(a), std::end(a), sv) != std::end(a);
}

// The byte after the prefix must be a separator or the end: "/dev/shm" is under "/dev", "/devices"
// is not.
bool IsUnder(std::string_view svPath, std::string_view svTree)
{
    return svPath.starts_with(svTree) && (svPath.size() == svTree.size() || svPath[svTree.size()] == '/');
}

bool IsOctal(char ch) { return ch >= '0' && ch <= '7'; }

// The mount table writes blanks, tabs, new lines and backslashes as "\ooo".
std::string Unescape(std::string_view sv)
{
    std::string str;
    for (size_t i = 0; i < sv.size(); ++i) {
        // All three octal digits must be present, else the backslash is kept as it is. "\040"
        // gives (0 << 6) | (4 << 3) | 0 = 32, a blank; i then skips the three digits and the loop
        // steps past the backslash.
        if (sv[i] == '\\' && i + 3 < sv.size() && IsOctal(sv[i + 1]) && IsOctal(sv[i + 2]) && IsOctal(sv[i + 3])) {
            str += char(((sv[i + 1] - '0') << 6) | ((sv[i + 2] - '0') << 3) | (sv[i + 3] - '0'));
            i += 3;
        } else {
            str += sv[i];
        }
    }
    return str;
}

// Two hexadecimal digits as a byte; -1 when they are not.
int HexByte(std::string_view sv)
{
    unsigned u = 0;
    const auto [pch, ec] = std::from_chars(sv.data(), sv.data() + sv.size(), u, 16);
    // The length test is needed because from_chars also accepts one digit: "4" would parse, yet is
    // refused here. The pointer test refuses "4g", where parsing stops early.
    return ec == std::errc() && pch == sv.data() + sv.size() && sv.size() == 2 ? int(u) : -1;
}

// The names under /dev/disk/by-label write unusual bytes as "\xHH".
std::string UnescapeLabel(std::string_view sv)
{
    std::string str;
    for (size_t i = 0; i < sv.size(); ++i) {
        // starts_with guarantees two characters at i, so substr(i + 2, 2) cannot throw even when
        // the text ends right after "\x"; HexByte then refuses the short piece and the backslash
        // is copied literally.
        const int iByte = sv.substr(i).starts_with("\\x") ? HexByte(sv.substr(i + 2, 2)) : -1;
        if (iByte >= 0) {
            str += char(iByte);
            i += 3;
        } else {
            str += sv[i];
        }
    }
    return str;
}

// Resolves links to an absolute path, empty when that fails. realpath allocates the result with
// malloc when given no buffer, so it is released with free.
std::string RealPathOf(const std::string &szPath)
{
    std::unique_ptr<char, decltype(&std::free)> psz(realpath(szPath.c_str(), nullptr), &std::free);
    return psz ? std::string(psz.get()) : std::string();
}

// A file that cannot be opened gives an empty string, the same as an empty first line.
std::string ReadFirstLine(const std::string &szPath)
{
    std::ifstream in(szPath);
    std::string str;
    std::getline(in, str);
    return str;
}

// The block device's "removable" flag, from the device itself or the disk it is part of.
bool IsRemovableDevice(const std::string &szSysRoot, const std::string &szDevName)
{
    const std::string szBlock = szSysRoot + "/sys/class/block/" + szDevName;
    std::string str = ReadFirstLine(szBlock + "/removable");
    // A partition has no such file of its own. Its entry in /sys/class/block is a link into the
    // disk's directory, and the system follows the link before applying "..", so "sda1/.." is the
    // directory of sda.
    if (str.empty())
        str = ReadFirstLine(szBlock + "/../removable");
    return str == "1";
}

// Finds the label whose link resolves to szDevice, which must therefore be a resolved path
// already. No label directory or no matching link gives an empty label.
std::string LabelOfDevice(const std::string &szSysRoot, const std::string &szDevice)
{
    const std::string szByLabel = szSysRoot + "/dev/disk/by-label";
    DIR *pdir = opendir(szByLabel.c_str());
    if (!pdir)
        return {};
    std::string szLabel;
    while (const struct dirent *pent = readdir(pdir)) {
        const std::string_view svName = pent->d_name;
        if (svName == "." || svName == "..")
            continue;
        if (RealPathOf(szByLabel + "/" + pent->d_name) == szDevice) {
            szLabel = UnescapeLabel(svName);
            break;
        }
    }
    closedir(pdir);
    return szLabel;
}

}  // namespace

// Turns the text of a mount table into entries sorted by mount point, one for each point, leaving
// out pseudo file systems and the system's own trees.
std::vector<MOUNTENTRY> ParseMountTable(std::string_view svTable)
{
    std::vector<MOUNTENTRY> aMounts;
    std::istringstream in{std::string(svTable)};
    std::string szLine;
    while (std::getline(in, szLine)) {
        std::istringstream line(szLine);
        std::string szSource, szMountPoint, szType;
        // Only the first three fields are used; a line with fewer is skipped. Splitting comes
        // before unescaping, so a blank inside a mount point, still written "\040" here, does not
        // break the field.
        if (!(line >> szSource >> szMountPoint >> szType))
            continue;
        MOUNTENTRY mnt{Unescape(szSource), Unescape(szMountPoint), szType};
        if (mnt.szMountPoint.empty() || mnt.szMountPoint[0] != '/' || IsOneOf(szType, kPseudoTypes))
            continue;
        if (std::any_of(std::begin(kSystemTrees), std::end(kSystemTrees),
                        [&](std::string_view svTree) { return IsUnder(mnt.szMountPoint, svTree); }))
            continue;
        // A later mount over the same point hides the earlier one.
        std::erase_if(aMounts, [&](const MOUNTENTRY &m) { return m.szMountPoint == mnt.szMountPoint; });
        aMounts.push_back(std::move(mnt));
    }
    std::sort(aMounts.begin(), aMounts.end(),
              [](const MOUNTENTRY &a, const MOUNTENTRY &b) { return a.szMountPoint < b.szMountPoint; });
    return aMounts;
}

// A table that cannot be opened reads as empty text and gives an empty list, not an error.
std::vector<MOUNTENTRY> QueryMounts()
{
    std::ifstream in("/proc/self/mounts");
    const std::string szTable{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ParseMountTable(szTable);
}

// Tells the kind by file system type first, then by the device behind the source. szNetName is
// filled only for remote mounts and szLabel only for fixed ones; both are cleared first so no
// earlier text remains. pszSysRoot is put before the /dev and /sys paths, and null means the real
// root.
uint16_t DriveTypeOfMount(const MOUNTENTRY &mnt, std::string &szLabel, std::string &szNetName, const char *pszSysRoot)
{
    szLabel.clear();
    szNetName.clear();
    const std::string szSysRoot = pszSysRoot ? pszSysRoot : "";
    if (IsOneOf(mnt.szType, kRemoteTypes)) {
        szNetName = mnt.szSource;
        return DRIVE_REMOTE;
    }
    if (IsOneOf(mnt.szType, kCdromTypes))
        return DRIVE_CDROM;
    if (IsOneOf(mnt.szType, kRamTypes))
        return DRIVE_RAMDISK;
    if (mnt.szSource.starts_with("/dev/")) {
        // The source may be a link such as /dev/mapper/name, while /sys/class/block goes by the
        // kernel's device name, so the link is resolved first. If that fails, the unresolved path
        // is used.
        std::string szDevice = RealPathOf(szSysRoot + mnt.szSource);
        if (szDevice.empty())
            szDevice = szSysRoot + mnt.szSource;
        // The part after the last '/': "/dev/sr0" gives "sr0", an optical drive whatever file
        // system is on it.
        const std::string szDevName = szDevice.substr(szDevice.rfind('/') + 1);
        if (szDevName.starts_with("sr"))
            return DRIVE_CDROM;
        if (IsRemovableDevice(szSysRoot, szDevName))
            return DRIVE_REMOVABLE;
        szLabel = LabelOfDevice(szSysRoot, szDevice);
    }
    // Also the answer for a source outside /dev/ whose type is in none of the lists; its label
    // stays empty.
    return DRIVE_FIXED;
}

// Reads the mount table anew on each call with a path. The path must equal a listed mount point
// exactly; a folder below one, or a point the parser left out, gives DRIVE_UNKNOWN.
uint16_t QueryDriveType(const char *pszMountPoint, std::string &szLabel, std::string &szNetName)
{
    szLabel.clear();
    szNetName.clear();
    if (!pszMountPoint)
        return DRIVE_UNKNOWN;
    for (const MOUNTENTRY &mnt : QueryMounts())
        if (mnt.szMountPoint == pszMountPoint)
            return DriveTypeOfMount(mnt, szLabel, szNetName);
    return DRIVE_UNKNOWN;
}
