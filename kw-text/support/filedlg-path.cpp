// Qualifying a path and opening a stream with a sharing mode.
#include "kw-text/support/filedlg.h"

#include <cstring>
#include <sys/stat.h>

#include "kw-text/support/path.h"

// Makes a caller's path absolute, checks its parent directory, and opens streams from a validated
// mode string. Both functions refuse null arguments, pass the path through PosixPath before the
// system sees it, and keep no state between calls. The output strFull is written only on success.
BOOL QualifyPath(const char *pszPath, std::string &strFull)
{
    if (!pszPath || !*pszPath)
        return FALSE;
    std::string strPath = PosixPath(pszPath);
    if (strPath[0] != '/') {
        std::string strCwd;
        if (!QueryCurrentDir(0, strCwd))
            return FALSE;
        strPath = strCwd + "/" + strPath;
    }
    std::string strFolded = FoldPath(strPath);
    const size_t ichSep = strFolded.rfind('/');
    // A separator at index 0 means the parent is the root, where substr would give an empty
    // string: "/usr" checks "/", "/usr/lib" checks "/usr".
    const std::string strDir = ichSep == 0 ? std::string("/") : strFolded.substr(0, ichSep);
    struct stat st {};
    if (stat(strDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return FALSE;
    strFull = std::move(strFolded);
    return TRUE;
}

FILE *OpenFileShared(const char *pszPath, const char *pszMode, uint16_t /*fsShare*/)
{
    if (!pszPath || !pszMode || !pszMode[0] || !std::strchr("rwa", pszMode[0]))
        return nullptr;
    std::string strMode(1, pszMode[0]);
    bool fPlus = false, fText = false, fBinary = false;
    for (const char *pch = pszMode + 1; *pch; ++pch) {
        // Any character other than '+' and 't' selects fBinary here, so the next test must refuse
        // unknown ones before the flag is set.
        bool &fSeen = *pch == '+' ? fPlus : *pch == 't' ? fText : fBinary;
        if ((*pch != '+' && *pch != 't' && *pch != 'b') || fSeen)
            return nullptr;
        fSeen = true;
    }
    if (fText && fBinary)
        return nullptr;
    if (fPlus)
        strMode += '+';
    strMode += 'e';  // close on exec: a shell started later does not inherit it
    return std::fopen(PosixPath(pszPath).c_str(), strMode.c_str());
}
