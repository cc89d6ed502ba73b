// Names beside a text file and unique files (text-file-names.h).
#include "tools/text-file-names.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <ctime>

namespace {

// Builds the names put beside a file and creates files under such names. A path is split into
// folder and leaf, the leaf is shortened to leave room for a mark and a suffix, and CreateUnique
// tries random endings on that prefix relative to an open folder descriptor. IsUniqueName
// recognises the same prefix and ending later, so both sides must agree on kUniqueChars and on an
// alphanumeric alphabet.
constexpr const char *kTempMark = ".orx-";
constexpr const char *kBackupMark = ".orx-backup-";
constexpr size_t kMaxCopyNumber = 4;  // "-100" at most

// The name cut so that cbMore bytes more still fit in a name.
std::string Cut(const std::string &szLeaf, size_t cbMore)
{
    // With NAME_MAX at 255, a temporary reserves 1 + 5 + 6 = 12 bytes, leaving 243 for the leaf.
    // The fallback of 1 keeps the unsigned subtraction from wrapping.
    const size_t cbMax = NAME_MAX > cbMore ? NAME_MAX - cbMore : 1;
    return szLeaf.size() <= cbMax ? szLeaf : szLeaf.substr(0, cbMax);
}

uint64_t Fnv1a(const std::string &sz)
{
    uint64_t ull = 0xCBF29CE484222325ull;
    for (const char ch : sz)
        ull = (ull ^ static_cast<unsigned char>(ch)) * 0x100000001B3ull;
    return ull;
}

}  // namespace

PathParts SplitPath(const std::string &szPath)
{
    // "/a" gives "/" and "a"; "a/b/" gives "a/b" and an empty leaf.
    const size_t ich = szPath.rfind('/');
    if (ich == std::string::npos)
        return {".", szPath};
    return {ich == 0 ? "/" : szPath.substr(0, ich), szPath.substr(ich + 1)};
}

std::string FolderPrefix(const std::string &szPath)
{
    const size_t ich = szPath.rfind('/');
    return ich == std::string::npos ? std::string() : szPath.substr(0, ich + 1);
}

std::string AbsoluteFolder(const std::string &szDir)
{
    if (!szDir.empty() && szDir[0] == '/')
        return szDir;
    char sz[PATH_MAX];
    // Without a working directory the relative path comes back unchanged.
    if (!getcwd(sz, sizeof sz))
        return szDir;
    return std::string(sz) + (szDir == "." ? "" : "/" + szDir);
}

UniqueFd OpenFolder(const std::string &szDir)
{
    return UniqueFd(open(szDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

std::string TempPrefix(const std::string &szLeaf)
{
    const std::string szMark = kTempMark;
    return std::string(".").append(Cut(szLeaf, 1 + szMark.size() + kUniqueChars)).append(szMark);
}

std::string BackupPrefix(const std::string &szLeaf)
{
    const std::string szMark = kBackupMark;
    return std::string(".").append(Cut(szLeaf, 1 + szMark.size() + kUniqueChars)).append(szMark);
}

bool IsUniqueName(const std::string &szName, const std::string &szPrefix)
{
    if (szName.size() != szPrefix.size() + kUniqueChars || szName.compare(0, szPrefix.size(), szPrefix) != 0)
        return false;
    return std::all_of(szName.begin() + static_cast<std::ptrdiff_t>(szPrefix.size()), szName.end(),
                       [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) != 0; });
}

std::string SavedCopyLeaf(const std::string &szLeaf, const std::string &szDirTag, int i)
{
    const std::string szMark = (szDirTag.empty() ? "" : "." + szDirTag) + kSavedCopyMark;
    // Room for the number is reserved even when i is 1, so copies of a long name share one stem.
    std::string sz = Cut(szLeaf, szMark.size() + kMaxCopyNumber) + szMark;
    if (i > 1)
        sz.append("-").append(std::to_string(i));
    return sz;
}

std::string FolderTag(const std::string &szDir)
{
    char sz[17];
    std::snprintf(sz, sizeof sz, "%016llx", static_cast<unsigned long long>(Fnv1a(szDir)));
    return sz;
}

UniqueFd CreateUnique(int fdDir, const std::string &szPrefix, mode_t mode, std::string &szName)
{
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static uint64_t ullCounter = 0;
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    uint64_t ull = static_cast<uint64_t>(ts.tv_nsec) ^ (static_cast<uint64_t>(getpid()) << 32);
    for (int iTry = 0; iTry < 100; ++iTry) {
        ull = (ull + ++ullCounter) * 0x9E3779B97F4A7C15ull;
        szName = szPrefix;
        // The low bits of a product are the least mixed, so they are dropped; the 48 left still
        // cover six base-62 digits.
        uint64_t ullDigits = ull >> 16;
        for (size_t i = 0; i < kUniqueChars; ++i, ullDigits /= sizeof kChars - 1)
            szName += kChars[ullDigits % (sizeof kChars - 1)];
        UniqueFd fd(openat(fdDir, szName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
        // Only a name already taken is worth another try; other errors return at once with errno
        // intact.
        if (fd.Valid() || errno != EEXIST)
            return fd;
    }
    return UniqueFd();
}

bool MakeFolders(const std::string &szDir)
{
    // Starting at 1 skips the root: "/a/b" makes "/a" at 2 and "/a/b" at 4.
    for (size_t ich = 1; ich <= szDir.size(); ++ich) {
        if (ich < szDir.size() && szDir[ich] != '/')
            continue;
        if (mkdir(szDir.substr(0, ich).c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

void SyncFolder(int fdDir)
{
    if (fdDir >= 0)
        fsync(fdDir);  // the name is durable once this is through; nothing to undo when it fails
}
