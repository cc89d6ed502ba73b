// Open-by-type, and the open dialog's memory of where the user was last.
#include "app/open-by-type.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bases/readers/base-check.h"
#include "bases/readers/hudson-records.h"
#include "desk/boxes.h"
#include "desk/desk-state.h"
#include "desk/doc-kind.h"
#include "desk/doc-window.h"
#include "kw-text/support/byte-scan.h"
#include "kw-text/support/filedlg.h"
#include "tools/text-window.h"

namespace {

constexpr uint8_t kFirstTextByte = kTextLowestByte;
constexpr size_t kTextTestChunk = 256 * 1024;

struct FileCloser {
    void operator()(std::FILE *pf) const { std::fclose(pf); }
};

// The " Open File " dialog's own copy of the file dialog's state: where the user was
// the last time a file was chosen in it.
FILEDLGSTATE &OpenDialogMemory()
{
    static FILEDLGSTATE state;
    return state;
}

// The document frame that already shows the file (the same file on disk, however its
// path was written), null when none does.
HWND FindOpenDocument(const std::string &strPath)
{
    struct stat st {};
    if (!DeskWorkArea() || stat(strPath.c_str(), &st) != 0)
        return nullptr;
    for (HWND hwnd = WinQueryWindow(DeskWorkArea(), QW_TOP); hwnd; hwnd = WinQueryWindow(hwnd, QW_NEXT)) {
        HWND hwndClient = WinWindowFromID(hwnd, FID_CLIENT);
        if (!hwndClient || !DocKindOf(hwndClient))
            continue;
        const std::string strName = DocQueryName(hwndClient);
        struct stat stDoc {};
        if (!strName.empty() && stat(strName.c_str(), &stDoc) == 0 && stDoc.st_dev == st.st_dev &&
            stDoc.st_ino == st.st_ino)
            return hwnd;
    }
    return nullptr;
}

}  // namespace

bool IsTextFile(const char *pszPath)
{
    // Only a regular file is read: a pipe would wait for a writer and a device might
    // never end. Anything else goes to the binary window, which says why it refuses it.
    struct stat st {};
    if (::stat(pszPath, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::unique_ptr<std::FILE, FileCloser> pf(std::fopen(pszPath, "rb"));
    if (!pf)
        return false;
    // Big pieces, looked at eight bytes at a time: a text of many megabytes is read
    // whole here before it opens.
    std::vector<uint8_t> ab(kTextTestChunk);
    while (const size_t cb = std::fread(ab.data(), 1, ab.size(), pf.get()))
        if (AnyByteBelow(ab.data(), cb, kFirstTextByte))
            return false;
    return !std::ferror(pf.get());
}

namespace {

constexpr size_t kKindTestBytes = 64 * 1024;

// The text test on the start of a regular file: enough to tell, cheap enough for each
// entry the user highlights.
bool BeginsAsText(const char *pszPath)
{
    struct stat st {};
    if (::stat(pszPath, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::unique_ptr<std::FILE, FileCloser> pf(std::fopen(pszPath, "rb"));
    if (!pf)
        return false;
    std::vector<uint8_t> ab(kKindTestBytes);
    const size_t cb = std::fread(ab.data(), 1, ab.size(), pf.get());
    return !std::ferror(pf.get()) && !AnyByteBelow(ab.data(), cb, kFirstTextByte);
}

}  // namespace

std::string FileKindText(const char *pszPath)
{
    if (SquishIsBaseFile(pszPath))
        return "Squish base";
    if (JamIsBaseFile(pszPath))
        return "JAM base";
    if (HudsonIsBaseFile(pszPath))
        return "Hudson base";
    return BeginsAsText(pszPath) ? "text" : "binary";
}

bool NamesBaseOnDisk(const char *pszPath)
{
    const auto base = pszPath ? LocateBase(pszPath) : std::nullopt;
    if (!base)
        return false;
    DiskBaseDir dir(base->dir);
    switch (base->format) {
    case BaseFormat::Hudson:
        return dir.Find(kMsgInfoName).has_value();
    case BaseFormat::Squish:
        return dir.Find(base->stem + ".sqd").has_value();
    case BaseFormat::Jam:
        return dir.Find(base->stem + ".jhr").has_value();
    }
    return false;
}

namespace {

// The inspector for a base the path names, by its files' names (nullopt for none).
std::optional<DocOpener> BaseOpenerOf(const char *pszPath)
{
    if (SquishIsBaseFile(pszPath))
        return DocOpener::Squish;
    if (JamIsBaseFile(pszPath))
        return DocOpener::Jam;
    if (HudsonIsBaseFile(pszPath))
        return DocOpener::Hudson;
    // A folder holding a Hudson base is that base; a name that is no file may be a
    // base named without its extension.
    struct stat st {};
    const bool fExists = ::stat(pszPath, &st) == 0;
    if (fExists && S_ISDIR(st.st_mode))
        if (const auto base = LocateBase(pszPath); base && base->format == BaseFormat::Hudson)
            return DocOpener::Hudson;
    if (!fExists)
        if (const auto base = LocateBase(pszPath)) {
            if (base->format == BaseFormat::Squish)
                return DocOpener::Squish;
            if (base->format == BaseFormat::Jam)
                return DocOpener::Jam;
        }
    return std::nullopt;
}

}  // namespace

DocOpener FileOpenerOf(const char *pszPath)
{
    if (const std::optional<DocOpener> base = BaseOpenerOf(pszPath))
        return *base;
    return IsTextFile(pszPath) ? DocOpener::Text : DocOpener::Binary;
}

BOOL OpenFileByType(const char *pszPath)
{
    std::string strPath;
    if (pszPath) {
        strPath = pszPath;
    } else {
        FileDlgState() = OpenDialogMemory();
        if (!FileDialog(" Open File ", strPath))
            return FALSE;
        OpenDialogMemory() = FileDlgState();
    }
    // A file already open is raised rather than opened twice: two windows on one file
    // would each keep their own text, and saving both would keep only the last.
    if (HWND hwndOpen = FindOpenDocument(strPath)) {
        DocRaise(hwndOpen, FALSE);
        return TRUE;
    }
    // A file whose start is text goes to the window that tests the rest while it reads
    // it, so that a big text is read once; without that window, it is read here first.
    const char *const psz = strPath.c_str();
    if (const std::optional<DocOpener> base = BaseOpenerOf(psz))
        OpenDocument(*base, psz);
    else if (QueryDocOpener(DocOpener::TextByContents) && BeginsAsText(psz))
        OpenDocument(DocOpener::TextByContents, psz);
    else
        OpenDocument(FileOpenerOf(psz), psz);
    return TRUE;
}
