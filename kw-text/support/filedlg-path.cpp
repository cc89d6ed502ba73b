// Qualifying a path and opening a stream with a sharing mode.
#include "kw-text/support/filedlg.h"

#include <cstring>
#include <sys/stat.h>

#include "kw-text/support/path.h"

// Makes a path absolute and folded, accepting it only if the folder holding its last part exists,
// and opens streams after checking the mode letters strictly.
BOOL QualifyPath(const char *pszPath, std::string &szFull)
{
    if (!pszPath || !*pszPath)
        return FALSE;
    std::string szPath = PosixPath(pszPath);
    if (szPath[0] != '/') {
        std::string szCwd;
        if (!QueryCurrentDir(0, szCwd))
            return FALSE;
        szPath = szCwd + "/" + szPath;
    }
    std::string szFolded = FoldPath(szPath);
    const size_t ichSep = szFolded.rfind('/');
    // The last part itself need not exist, so a new file's name qualifies. For "/new.txt" the
    // separator is at 0 and the folder must be "/", not an empty string.
    const std::string szDir = ichSep == 0 ? std::string("/") : szFolded.substr(0, ichSep);
    struct stat st {};
    if (stat(szDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return FALSE;
    szFull = std::move(szFolded);
    return TRUE;
}

FILE *OpenFileShared(const char *pszPath, const char *pszMode, uint16_t /*fsShare*/)
{
    if (!pszPath || !pszMode || !pszMode[0] || !std::strchr("rwa", pszMode[0]))
        return nullptr;
    std::string szMode(1, pszMode[0]);
    bool fPlus = false, fText = false, fBinary = false;
    for (const char *pch = pszMode + 1; *pch; ++pch) {
        // An unknown letter also lands on fBinary, but the next test refuses it before the flag is
        // set. A repeated letter is refused too.
        bool &fSeen = *pch == '+' ? fPlus : *pch == 't' ? fText : fBinary;
        if ((*pch != '+' && *pch != 't' && *pch != 'b') || fSeen)
            return nullptr;
        fSeen = true;
    }
    if (fText && fBinary)
        return nullptr;
    if (fPlus)
        szMode += '+';
    szMode += 'e';  // close on exec: a shell started later does not inherit it
    return std::fopen(PosixPath(pszPath).c_str(), szMode.c_str());
}
