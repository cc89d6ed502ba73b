// The dialog's state and how a typed pattern changes it: directories entered,
// wildcards taken as the new masks, plain names accepted; the wildcard match itself.
#include "kw-text/support/filedlg.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "kw-text/support/chartab.h"
#include "kw-text/support/path.h"

namespace {

// Turns text typed into the file dialog, or a name picked from its lists, into a directory, a file
// pattern and masks. Typed text has its home folder and separators resolved, is joined to the
// listed directory unless absolute, split at the last '/', folded, and tested against the disk.
// The state is written only after the last test has passed, so a refusal leaves it whole. Matching
// a name against a wildcard needs neither the state nor the disk.
constexpr bool HasWildcard(std::string_view sv) { return sv.find_first_of("*?") != sv.npos; }

bool IsDirectory(const std::string &szPath)
{
    struct stat st {};
    return stat(szPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A directory that can be made current: it exists and may be searched. FALSE leaves
// the reason in errno.
bool IsEnterable(const std::string &szPath)
{
    struct stat st {};
    if (stat(szPath.c_str(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode)) {
        // The stat succeeded, so it left no reason behind; errno is set by hand because callers
        // report it right after a false return.
        errno = ENOTDIR;
        return false;
    }
    return access(szPath.c_str(), X_OK) == 0;
}

FileSpecKind Invalid(int *piError, int iError)
{
    if (piError)
        *piError = iError;
    return FileSpecKind::Invalid;
}

// An existing final '/' is kept single, so the root stays "/" and joining a name to it does not
// double the separator.
std::string WithSeparator(std::string str)
{
    if (str.empty() || str.back() != '/')
        str += '/';
    return str;
}

// The extension of a name from its last dot, unless that dot begins the name.
size_t ExtensionStart(std::string_view svFile)
{
    const size_t ichDot = svFile.rfind('.');
    return ichDot == svFile.npos || ichDot == 0 ? svFile.size() : ichDot;
}

// Walks both strings once, remembering only the latest '*'. On a mismatch that star takes one more
// character and matching resumes just after it. With "*ab" and "aab" the star first takes nothing,
// 'b' fails against the second 'a', the star then takes one 'a', and "ab" matches the rest.
// Without a star to return to, a mismatch is final.
bool GlobMatch(std::string_view svSpec, std::string_view svName)
{
    size_t iSpec = 0, iName = 0;
    size_t iStarSpec = svSpec.npos, iStarName = 0;
    while (iName < svName.size()) {
        if (iSpec < svSpec.size() && svSpec[iSpec] == '*') {
            iStarSpec = iSpec++;
            iStarName = iName;
        } else if (iSpec < svSpec.size() &&
                   (svSpec[iSpec] == '?' || UpperChar(svSpec[iSpec]) == UpperChar(svName[iName]))) {
            ++iSpec;
            ++iName;
        } else if (iStarSpec != svSpec.npos) {
            iSpec = iStarSpec + 1;
            iName = ++iStarName;
        } else {
            return false;
        }
    }
    // The name is used up, and stars left over may match nothing: "a*" accepts "a", while "a*b"
    // does not.
    while (iSpec < svSpec.size() && svSpec[iSpec] == '*')
        ++iSpec;
    return iSpec == svSpec.size();
}

}  // namespace

FILEDLGSTATE &FileDlgState()
{
    static FILEDLGSTATE state;
    return state;
}

std::string FileDlgChosenPath()
{
    // Plain joining is enough because a directory stored by the functions below ends in '/'; while
    // it is still empty the result is a relative name.
    const FILEDLGSTATE &state = FileDlgState();
    return state.szDirectory + state.szFileSpec;
}

std::string FileSpecOfMasks(const FILEDLGSTATE &state) { return state.szNameMask + state.szExtMask; }

bool MatchFileSpec(std::string_view svSpec, std::string_view svName)
{
    if (GlobMatch(svSpec, svName))
        return true;
    // "*.*" fails on "README" at the dot, so the name is tried again against "*", the part before
    // ".*".
    return svSpec.ends_with(".*") && svName.find('.') == svName.npos &&
           GlobMatch(svSpec.substr(0, svSpec.size() - 2), svName);
}

std::string ExpandHome(std::string_view svPath)
{
    if (svPath.empty() || svPath[0] != '~' || (svPath.size() > 1 && svPath[1] != '/' && svPath[1] != '\\'))
        return std::string(svPath);
    const char *pszHome = std::getenv("HOME");
    if (!pszHome || !*pszHome)
        return std::string(svPath);
    std::string sz = pszHome;
    if (svPath.size() > 1) {
        // The rest of the text brings its own separator, so "/home/u/" and "~/x" give "/home/u/x".
        // A home of "/" is kept, since the loop stops at one character.
        while (sz.size() > 1 && sz.back() == '/')
            sz.pop_back();
        sz += svPath.substr(1);
    }
    return sz;
}

// Works on the text alone and never asks the disk: parts are stacked and ".." drops the latest, so
// "/a/./b/../c" gives "/a/c". The parts are views into szPath, which must therefore stay unchanged
// until the result is built.
std::string FoldPath(std::string_view svPath, bool fBackslashSeparates)
{
    std::vector<std::string_view> aParts;
    const std::string szPath = fBackslashSeparates ? PosixPath(svPath) : std::string(svPath);
    const std::string_view sv = szPath;
    size_t ich = 0;
    while (ich < sv.size()) {
        size_t ichEnd = sv.find('/', ich);
        if (ichEnd == sv.npos)
            ichEnd = sv.size();
        const std::string_view svPart = sv.substr(ich, ichEnd - ich);
        if (svPart == "..") {
            if (!aParts.empty())
                aParts.pop_back();
        } else if (!svPart.empty() && svPart != ".") {
            aParts.push_back(svPart);
        }
        ich = ichEnd + 1;
    }
    if (aParts.empty())
        return "/";
    std::string szFolded;
    for (std::string_view svPart : aParts) {
        szFolded += '/';
        szFolded += svPart;
    }
    return szFolded;
}

FileSpecKind ApplyFileSpec(FILEDLGSTATE &state, std::string_view svText, int *piError)
{
    std::string szText = svText.empty() ? FileSpecOfMasks(state) : PosixPath(ExpandHome(svText));
    // The test covers the whole text, so a doubled star in a directory part is refused as well.
    if (szText.find("**") != szText.npos)
        return Invalid(piError, EINVAL);

    // Only the typed text has its backslashes read as separators: the directory being
    // listed is a name from the disk and is kept as it is.
    std::string szFull;
    if (szText[0] == '/') {
        szFull = szText;
    } else {
        std::string szBase = state.szDirectory;
        if (szBase.empty() && !QueryCurrentDir(0, szBase))
            return Invalid(piError, errno);
        szFull = WithSeparator(szBase) + szText;
    }

    const size_t ichSep = szFull.rfind('/');
    std::string szDir = szFull.substr(0, ichSep + 1);
    std::string szFile = szFull.substr(ichSep + 1);
    // These name a directory, not a file. Moved into szDir they get folded with it: "/a/b/.."
    // becomes "/a", and the empty file part brings the current masks back below.
    if (szFile == "." || szFile == "..") {
        szDir = szFull;
        szFile.clear();
    }
    szDir = FoldPath(szDir, false);
    if (!IsEnterable(szDir))
        return Invalid(piError, errno);

    // A plain name of a directory enters it.
    if (!szFile.empty() && !HasWildcard(szFile)) {
        const std::string szSub = WithSeparator(szDir) + szFile;
        if (IsDirectory(szSub)) {
            if (!IsEnterable(szSub))
                return Invalid(piError, errno);
            szDir = FoldPath(szSub, false);
            szFile.clear();
        }
    }

    // A name that is no directory is accepted without checking that it exists; opening it is left
    // to the caller.
    FileSpecKind kind = FileSpecKind::PlainFile;
    if (szFile.empty()) {
        szFile = FileSpecOfMasks(state);
        kind = FileSpecKind::Wildcard;
    } else if (HasWildcard(szFile)) {
        // "*.txt" is stored as "*" and ".txt", and "*" alone leaves the extension mask empty.
        // Joining the two masks always gives the typed wildcard back.
        const size_t ichExt = ExtensionStart(szFile);
        state.szNameMask = szFile.substr(0, ichExt);
        state.szExtMask = szFile.substr(ichExt);
        kind = FileSpecKind::Wildcard;
    }
    // No refusal can follow from here on. Folding removed the final '/', which the state's
    // directory must have, so it is put back.
    state.szDirectory = WithSeparator(szDir);
    state.szFileSpec = szFile;
    return kind;
}

FileSpecKind ApplyListedName(FILEDLGSTATE &state, std::string_view svName, bool fDirectory, int *piError)
{
    // The name goes in untouched, so a file whose name holds '*' or a backslash can still be
    // chosen. Directory and masks stay as they are.
    if (!fDirectory) {
        state.szFileSpec = svName;
        return FileSpecKind::PlainFile;
    }
    std::string szBase = state.szDirectory;
    if (szBase.empty() && !QueryCurrentDir(0, szBase))
        return Invalid(piError, errno);
    // The places the list offers stand for themselves: the home folder and the absolute
    // path of the start-up folder.
    const std::string szName = svName == "~" ? ExpandHome("~") : std::string(svName);
    // Backslashes stay part of the name here, and a final '/' on a list entry disappears in the
    // folding.
    const std::string szDir = FoldPath(szName.starts_with('/') ? szName : WithSeparator(szBase) + szName, false);
    if (!IsEnterable(szDir))
        return Invalid(piError, errno);
    state.szDirectory = WithSeparator(szDir);
    state.szFileSpec = FileSpecOfMasks(state);
    return FileSpecKind::Wildcard;
}
