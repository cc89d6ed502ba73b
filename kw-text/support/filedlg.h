// The file services under the file open dialog: its kept state and the patterns it
// applies, directory search, the mounted file systems as drives, path qualification,
// opening a stream with a sharing mode, and the texts the dialog shows.
//
// Paths are whole POSIX paths of any length; '/' is the separator and a backslash typed
// by the user is accepted as one. Names are kept as the bytes stored on disk.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <dirent.h>

#include "kw-text/support/kw-types.h"

// File attributes, as the directory search reports them.
enum : uint16_t {
    FILE_READONLY = 0x01,  // the program may not write it
    FILE_HIDDEN = 0x02,    // its name begins with a dot
    FILE_SYSTEM = 0x04,    // a device, pipe or socket
    FILE_VOLUME = 0x08,    // never reported: file systems have no label entries
    FILE_DIRECTORY = 0x10,
    FILE_ARCHIVED = 0x20,  // never reported
};

// The dialog's state, one set kept between uses. A caller that keeps its own copy
// copies it in before the dialog and back after a dialog that ended with a file chosen.
struct FILEDLGSTATE {
    std::string szDirectory;       // being listed, ending in '/'; empty: the current one
    std::string szFileSpec;        // the name or wildcard last accepted
    std::string szNameMask = "*";  // the name part of the current wildcard
    std::string szExtMask = ".*";  // its extension part, with the dot
    uint16_t fsAttrMask = FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;
};

FILEDLGSTATE &FileDlgState();
// The file chosen: the state's directory followed by its file pattern.
std::string FileDlgChosenPath();

// ---- Applying a pattern

enum class FileSpecKind { Invalid, PlainFile, Wildcard };

// Applies the text typed or chosen: a name, a wildcard, a directory to enter, each
// relative to the state's directory (or the current one) unless it begins with '/'.
// On success the state's directory, file pattern and (for a wildcard) masks are
// changed; an invalid one leaves the state as it was.
// "~", "~/" and "~/x" at the start of the text stand for the home folder ($HOME).
// piError, when given, gets the system's reason for an invalid one (an errno).
FileSpecKind ApplyFileSpec(FILEDLGSTATE &state, std::string_view svText, int *piError = nullptr);

// Applies a name chosen from one of the lists: a file of the state's directory, taken
// as it stands on disk (no separator mapping, no wildcards), or a subdirectory (or
// "..", "~" for the home folder, an absolute path) to enter. Invalid, with the system's reason, when the directory
// cannot be entered.
FileSpecKind ApplyListedName(FILEDLGSTATE &state, std::string_view svName, bool fDirectory, int *piError = nullptr);

// A typed path with a leading "~" ("~", "~/..."), as the home folder; others unchanged.
std::string ExpandHome(std::string_view svPath);

// The wildcard of the masks ("*" and ".txt" give "*.txt").
std::string FileSpecOfMasks(const FILEDLGSTATE &state);

// Whether a name matches a wildcard ('*' any run, '?' one character), folding case
// through the screen's case table. A wildcard ending in ".*" also matches names with no
// dot, so "*.*" matches every name.
bool MatchFileSpec(std::string_view svSpec, std::string_view svName);

// "." and ".." folded out of an absolute path, doubled separators joined, backslashes
// read as '/' (unless fBackslashSeparates is false: then they are part of names, as
// on disk); ".." at the root stays at the root. The result keeps a final '/' only
// when it is "/".
std::string FoldPath(std::string_view svPath, bool fBackslashSeparates = true);

// ---- Directory search

// A file's date and time as the lists show them; all zero when unknown.
struct FILESTAMP {
    uint16_t usYear = 0;
    uint16_t usMonth = 0;  // 1-12
    uint16_t usDay = 0;    // 1-31
    uint16_t usHour = 0;
    uint16_t usMinute = 0;
    uint16_t usSecond = 0;
};

// The DOS packed date and time (the help file and old archives carry them) as a stamp.
FILESTAMP StampFromDos(uint16_t usDate, uint16_t usTime);

// One entry found.
struct FINDREC {
    uint16_t fsAttr = 0;
    FILESTAMP stamp;
    uint64_t cbSize = 0;
    std::string szName;
};

// A directory search: the entries of one directory whose names match a wildcard.
// Normal files (read-only ones too) are always found; hidden, system and directory
// entries only when fsAttr asks for them. "." is never found; ".." is, for a directory
// search below the root. The search closes itself.
class FileFind {
public:
    FileFind() = default;
    ~FileFind() { Close(); }
    FileFind(const FileFind &) = delete;
    FileFind &operator=(const FileFind &) = delete;

    // Opens pszDir and finds the first match of svSpec; FALSE when the directory cannot
    // be read (errno says why) or nothing matches (errno ENOENT). Without fDetails the
    // record has its name and attributes but no stamp or size, and the read-only bit is
    // only looked up when fsAttr lacks FILE_READONLY (so a listing needs one call less
    // per entry).
    BOOL First(const char *pszDir, std::string_view svSpec, uint16_t fsAttr, FINDREC &rec, bool fDetails = true);
    BOOL Next(FINDREC &rec);
    void Close();
    // Whether the directory was opened (so a failed First means nothing matched).
    bool IsOpen() const { return pdir_ != nullptr; }

private:
    DIR *pdir_ = nullptr;
    std::string szSpec_;
    uint16_t fsAttr_ = 0;
    bool fDetails_ = true;
    bool fRoot_ = false;  // the root's ".." is itself and is not found
};

// The stamp, size and read-only bit of one path (following links); FALSE when it is gone.
BOOL QueryFileInfo(const char *pszPath, FINDREC &rec);

// ---- Drives: the mounted file systems

enum : uint16_t {
    DRIVE_UNKNOWN = 0,
    DRIVE_NOROOTDIR = 1,  // has a text, never returned
    DRIVE_REMOVABLE = 2,
    DRIVE_FIXED = 3,
    DRIVE_REMOTE = 4,
    DRIVE_CDROM = 5,
    DRIVE_RAMDISK = 6,  // has a text, never returned
};

struct MOUNTENTRY {
    std::string szSource;  // device, server share or pseudo name
    std::string szMountPoint;
    std::string szType;  // file system type
};

// The file systems of a mount table's text (the /proc/self/mounts format, with its
// octal escapes), pseudo file systems left out; a mount point mounted over keeps only
// its last entry. Sorted by mount point.
std::vector<MOUNTENTRY> ParseMountTable(std::string_view svTable);
// The mounted file systems now.
std::vector<MOUNTENTRY> QueryMounts();

// A mount entry's type; the label of a fixed one (empty when it has none) or the source
// of a remote one. pszSysRoot is where /sys and /dev are looked up ("" for the real ones).
uint16_t DriveTypeOfMount(const MOUNTENTRY &mnt, std::string &szLabel, std::string &szNetName,
                          const char *pszSysRoot = "");
// The type of the file system mounted at pszMountPoint; DRIVE_UNKNOWN when none is.
uint16_t QueryDriveType(const char *pszMountPoint, std::string &szLabel, std::string &szNetName);

// ---- Paths and files

// A path made absolute (relative ones start at the current directory), "." and ".."
// folded, '/' and '\\' both read as separators; FALSE when the directory above its last
// part does not exist.
BOOL QualifyPath(const char *pszPath, std::string &szFull);

// Sharing modes; there is nothing on this system to share with, so they are accepted
// and ignored.
enum : uint16_t {
    OPEN_SHARE_COMPAT = 0x00,
    OPEN_SHARE_DENYALL = 0x10,
    OPEN_SHARE_DENYWRITE = 0x20,
    OPEN_SHARE_DENYREAD = 0x30,
    OPEN_SHARE_DENYNONE = 0x40,
};

// A stream for "r", "w" or "a", optionally with "+", "t" or "b"; null on failure and for
// any other mode. The descriptor is not inherited by programs started later.
FILE *OpenFileShared(const char *pszPath, const char *pszMode, uint16_t fsShare);

// ---- What the dialog shows

// "%3s %2u,%4u" (month name, day, year); "" for an unknown date, "??? ??,????" for a
// day of 0 or a month outside 1-12.
std::string FormatFileDate(const FILESTAMP &stamp);
// "%2u:%02u"; "" for a zero time, "??:??" for an hour of 24 or more or a minute of 60
// or more.
std::string FormatFileTime(const FILESTAMP &stamp);

// The information line of a file (its size in human units, and what it is when
// svKind says), a directory entry (svName without its '/') or a drive (its mount point).
std::string FileInfoLine(std::string_view svName, const FINDREC *prec, std::string_view svKind = {});
// A size in the unit that keeps it short: "512 B", "1.5 KiB", "23 MiB".
std::string HumanSize(uint64_t cb);
std::string DirInfoLine(std::string_view svName, const FINDREC *prec);
std::string DriveInfoLine(std::string_view svMountPoint, uint16_t usType, std::string_view svLabel,
                          std::string_view svNetName);

// A path shortened to cchWidth: its beginning up to the first directory, "...", as many
// trailing directories as fit, and the name; a name that does not fit even so keeps its end.
std::string ShortenPath(std::string_view svPath, size_t cchWidth);

// The directory list's text of a drive ("[/mnt/usb]") and the mount point back from it
// (empty when the text is no drive entry).
std::string DriveEntryText(std::string_view svMountPoint);
std::string MountPointOfEntry(std::string_view svEntry);

// ---- The two lists

// What the dialog lists for a state: the matching files (read-only, hidden and system
// ones only when the state's attribute mask allows them), in natural order; the parent ("../")
// first, the subdirectories ("name/") sorted, and the drives at the end. iError is the
// errno of a directory that could not be read (0 when it was).
struct FILEDLGLISTS {
    std::vector<std::string> aFiles;
    std::vector<std::string> aDirs;
    int iError = 0;
};

FILEDLGLISTS CollectFileDlgLists(const FILEDLGSTATE &state, const std::vector<MOUNTENTRY> &aMounts);

// The names in a directory that begin with svPrefix (exactly, byte for byte), for
// completing a typed name: directories with a final '/', in natural order; "." and ".."
// never. Dot files only when the prefix begins with a dot.
std::vector<std::string> CompletionCandidates(const std::string &szDir, std::string_view svPrefix);
// The longest beginning all the names share ("" for none).
std::string CommonPrefix(const std::vector<std::string> &aNames);

// The lists' order: without regard to case, runs of digits by their value ("f9" before
// "f10"); names equal so are ordered by their bytes ("README" before "readme").
int CompareNatural(std::string_view sv1, std::string_view sv2);
