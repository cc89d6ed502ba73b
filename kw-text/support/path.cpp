// Splitting and merging paths, and the bounded string copies; no system calls here.
#include "kw-text/support/path.h"

#include <algorithm>
#include <cstring>

namespace {

// Takes path strings apart, joins them and copies C strings, working on the text alone. SplitPath
// narrows views over its input, from drive to directory to name and extension, then copies out the
// parts the caller wants and returns flags for those present. MergePath joins such parts again.
// Both accept either separator and leave it as it was, while PosixPath converts backslashes.
constexpr bool IsAsciiLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

constexpr bool HasWildcard(std::string_view sv) { return sv.find_first_of("*?") != sv.npos; }

void Store(std::string *pstr, std::string_view sv)
{
    if (pstr)
        pstr->assign(sv);
}

}  // namespace

uint16_t SplitPath(const char *pszPath, std::string *pstrDrive, std::string *pstrDir, std::string *pstrName,
                   std::string *pstrExt)
{
    std::string_view svRest = pszPath ? pszPath : "";
    // For an all-blank path the search returns npos; min turns that into the length, since
    // remove_prefix must not go past the end.
    svRest.remove_prefix(std::min(svRest.find_first_not_of(' '), svRest.size()));

    std::string_view svDrive;
    if (svRest.size() >= 2 && svRest[1] == ':' && IsAsciiLetter(svRest[0])) {
        svDrive = svRest.substr(0, 2);
        svRest.remove_prefix(2);
    }

    const size_t ichLastSep = svRest.find_last_of("/\\");
    const size_t cchDir = ichLastSep == svRest.npos ? 0 : ichLastSep + 1;
    std::string_view svDir = svRest.substr(0, cchDir);
    std::string_view svFile = svRest.substr(cchDir);
    if (svFile == "." || svFile == "..") {
        // "src/.." becomes the directory "src/.." with no name; it has no final separator, so
        // MergePath adds one.
        svDir = svRest;
        svFile = {};
    }

    // A dot in the first place starts a hidden file's name, not an extension.
    const size_t ichDot = svFile.rfind('.');
    const size_t cchName = ichDot == svFile.npos || ichDot == 0 ? svFile.size() : ichDot;
    const std::string_view svName = svFile.substr(0, cchName);
    const std::string_view svExt = svFile.substr(cchName);

    uint16_t fs = 0;
    if (HasWildcard(svName) || HasWildcard(svExt))
        fs |= SPF_WILDCARD;
    if (!svExt.empty())
        fs |= SPF_EXTENSION;
    if (!svName.empty())
        fs |= SPF_NAME;
    if (!svDir.empty())
        fs |= SPF_DIRECTORY;
    if (!svDrive.empty())
        fs |= SPF_DRIVE;
    if (svDir.size() >= 2 && IsPathSeparator(svDir[0]) && IsPathSeparator(svDir[1]))
        fs |= SPF_NETWORK;

    // The views still point into pszPath, so no output string may own that buffer: storing one
    // part could spoil the next.
    Store(pstrDrive, svDrive);
    Store(pstrDir, svDir);
    Store(pstrName, svName);
    Store(pstrExt, svExt);
    return fs;
}

std::string MergePath(const char *pszDrive, const char *pszDir, const char *pszName, const char *pszExt)
{
    std::string str;
    if (pszDrive && *pszDrive) {
        // Only the first character counts, so "C" and "C:" both give "C:".
        str += pszDrive[0];
        str += ':';
    }
    if (pszDir && *pszDir) {
        str += pszDir;
        // pszDir is not empty here, so back() is its last character: "src" gains a '/', "src/"
        // does not.
        if (!IsPathSeparator(str.back()))
            str += '/';
    }
    if (pszName)
        str += pszName;
    if (pszExt)
        str += pszExt;
    return str;
}

std::string PosixPath(std::string_view svPath)
{
    std::string str(svPath);
    for (char &ch : str)
        if (ch == '\\')
            ch = '/';
    return str;
}

char *CopyString(char *pszDst, const char *pszSrc)
{
    if (!pszDst)
        return nullptr;
    const size_t cch = pszSrc ? std::strlen(pszSrc) : 0;
    // A null source has length 0 and must not reach memcpy; the terminator is still written.
    if (cch)
        std::memcpy(pszDst, pszSrc, cch);
    pszDst[cch] = '\0';
    return pszDst + cch;
}

char *CopyStringMax(char *pszDst, const char *pszSrc, size_t cchMax)
{
    if (!pszDst)
        return nullptr;
    // strnlen reads no further than cchMax, so a longer source is cut: with cchMax 3, "abcdef"
    // gives "abc" and the terminator lands at index 3.
    const size_t cch = pszSrc ? strnlen(pszSrc, cchMax) : 0;
    if (cch)
        std::memcpy(pszDst, pszSrc, cch);
    pszDst[cch] = '\0';
    return pszDst + cch;
}
