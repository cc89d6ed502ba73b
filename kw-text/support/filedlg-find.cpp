// The directory search over POSIX directory reading: names matched against a wildcard,
// attributes taken from the entry's type, its name and the access rights.
#include "kw-text/support/filedlg.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Searches a directory entry by entry: First opens it and stores the wildcard and the wanted
// attributes, then Next reads on until an entry passes, and Close ends the search. Attributes are
// worked out from the entry type where possible, so a file is examined with further calls only
// when its type is unclear, its write access matters or details are wanted. Failure is told
// through errno, where ENOENT with the directory still open means no more matches. A single path
// can be queried without a search, and DOS date and time words are converted to the same stamp
// form.
FILESTAMP StampFromTime(time_t t)
{
    struct tm tmLocal {};
    if (!localtime_r(&t, &tmLocal))
        return {};
    return {uint16_t(tmLocal.tm_year + 1900), uint16_t(tmLocal.tm_mon + 1), uint16_t(tmLocal.tm_mday),
            uint16_t(tmLocal.tm_hour),        uint16_t(tmLocal.tm_min),     uint16_t(tmLocal.tm_sec)};
}

uint16_t AttrOfMode(mode_t mode)
{
    if (S_ISDIR(mode))
        return FILE_DIRECTORY;
    if (S_ISREG(mode))
        return 0;
    return FILE_SYSTEM;
}

void StoreDetails(const struct stat &st, FINDREC &rec)
{
    rec.stamp = StampFromTime(st.st_mtime);
    rec.cbSize = S_ISREG(st.st_mode) ? uint64_t(st.st_size) : 0;
}

// The entry's type from the directory entry where it tells, else from the file itself
// (links are followed, so a link to a directory is a directory; a broken one is a file).
bool EntryAttr(int fdDir, const struct dirent &ent, uint16_t &fsAttr, struct stat &st, bool &fStat)
{
    // fStat tells Next that st already describes the link's target, which saves a second fstatat.
    fStat = false;
    switch (ent.d_type) {
    case DT_DIR:
        fsAttr = FILE_DIRECTORY;
        return true;
    case DT_REG:
        fsAttr = 0;
        return true;
    case DT_LNK:
    case DT_UNKNOWN:
        break;
    default:
        fsAttr = FILE_SYSTEM;
        return true;
    }
    if (fstatat(fdDir, ent.d_name, &st, 0) == 0) {
        fStat = true;
        fsAttr = AttrOfMode(st.st_mode);
        return true;
    }
    // This fills st with the link itself, but fStat stays false. Next then tries the target again,
    // fails, and leaves the stamp and size at zero.
    if (fstatat(fdDir, ent.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        fsAttr = 0;  // a link that leads nowhere is listed as a file
        return true;
    }
    return false;  // gone since the directory was read
}

}  // namespace

FILESTAMP StampFromDos(uint16_t usDate, uint16_t usTime)
{
    FILESTAMP stamp;
    if (usDate) {
        // The date word holds 7 bits of year from 1980, 4 of month and 5 of day: 0x5A21 gives 1980
        // + 45, month 1, day 1.
        stamp.usYear = uint16_t(1980 + (usDate >> 9));
        stamp.usMonth = (usDate >> 5) & 0x0F;
        stamp.usDay = usDate & 0x1F;
    }
    stamp.usHour = usTime >> 11;
    stamp.usMinute = (usTime >> 5) & 0x3F;
    // Seconds are stored in steps of two: time 0x6DAF is hour 13, minute 45 and 15 * 2 = 30
    // seconds.
    stamp.usSecond = uint16_t((usTime & 0x1F) * 2);
    return stamp;
}

BOOL FileFind::First(const char *pszDir, std::string_view svSpec, uint16_t fsAttr, FINDREC &rec, bool fDetails)
{
    // Ends an earlier search, so one object can run several in turn without leaking a directory
    // stream.
    Close();
    if (!pszDir || !*pszDir) {
        errno = ENOENT;
        return FALSE;
    }
    pdir_ = opendir(pszDir);
    if (!pdir_)
        return FALSE;
    szSpec_.assign(svSpec);
    fsAttr_ = fsAttr;
    fDetails_ = fDetails;
    fRoot_ = FoldPath(pszDir) == "/";
    return Next(rec);
}

BOOL FileFind::Next(FINDREC &rec)
{
    if (!pdir_) {
        errno = EBADF;
        return FALSE;
    }
    const int fdDir = dirfd(pdir_);
    for (;;) {
        // readdir returns null both at the end and on an error, and only errno tells them apart,
        // so it must be zero before the call.
        errno = 0;
        const struct dirent *pent = readdir(pdir_);
        if (!pent) {
            if (errno == 0)
                errno = ENOENT;
            return FALSE;
        }
        const std::string_view svName = pent->d_name;
        if (svName == "." || (fRoot_ && svName == ".."))
            continue;
        if (!MatchFileSpec(szSpec_, svName))
            continue;
        uint16_t fsAttr = 0;
        struct stat st {};
        bool fStat = false;
        if (!EntryAttr(fdDir, *pent, fsAttr, st, fStat))
            continue;
        if (svName[0] == '.' && svName != "..")
            fsAttr |= FILE_HIDDEN;
        // Hidden, system and directory entries appear only when asked for, and each bit must be
        // allowed: ".git" needs both FILE_HIDDEN and FILE_DIRECTORY. Read-only is not tested here;
        // the caller filters on it.
        if ((fsAttr & ~fsAttr_) & (FILE_HIDDEN | FILE_SYSTEM | FILE_DIRECTORY))
            continue;
        // The access check costs a call per entry, so it is left out when the caller accepts
        // read-only files and wants no details. ENOENT is a vanished file or a broken link, not a
        // read-only one.
        if ((fDetails_ || !(fsAttr_ & FILE_READONLY)) && faccessat(fdDir, pent->d_name, W_OK, AT_EACCESS) != 0 &&
            errno != ENOENT)
            fsAttr |= FILE_READONLY;
        rec.fsAttr = fsAttr;
        rec.szName.assign(svName);
        rec.stamp = {};
        rec.cbSize = 0;
        if (fDetails_ && (fStat || fstatat(fdDir, pent->d_name, &st, 0) == 0))
            StoreDetails(st, rec);
        return TRUE;
    }
}

void FileFind::Close()
{
    if (pdir_)
        closedir(pdir_);
    // The null pointer makes a second Close harmless and Next fail with EBADF.
    pdir_ = nullptr;
}

// Follows links and leaves rec untouched on failure. The name in rec is not set, nor is the hidden
// bit.
BOOL QueryFileInfo(const char *pszPath, FINDREC &rec)
{
    struct stat st {};
    if (!pszPath || stat(pszPath, &st) != 0)
        return FALSE;
    rec.fsAttr = AttrOfMode(st.st_mode);
    if (access(pszPath, W_OK) != 0)
        rec.fsAttr |= FILE_READONLY;
    StoreDetails(st, rec);
    return TRUE;
}
