// The dialog's state and how a typed pattern changes it: directories entered,
// wildcards taken as the new masks, plain names accepted; the wildcard match itself.
#include "kw-text/support/filedlg.h"

#include <sys/stat.h>
#include <unistd.h>

#include "kw-text/support/chartab.h"
#include "kw-text/support/path.h"

namespace {

constexpr bool HasWildcard(std::string_view sv) { return sv.find_first_of("*?") != sv.npos; }

bool IsDirectory(const std::string &szPath)
{
    struct stat st {};
    return stat(szPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A directory that can be made current: it exists and may be searched.
bool IsEnterable(const std::string &szPath) { return IsDirectory(szPath) && access(szPath.c_str(), X_OK) == 0; }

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
    const FILEDLGSTATE &state = FileDlgState();
    return state.szDirectory + state.szFileSpec;
}

std::string FileSpecOfMasks(const FILEDLGSTATE &state) { return state.szNameMask + state.szExtMask; }

bool MatchFileSpec(std::string_view svSpec, std::string_view svName)
{
    if (GlobMatch(svSpec, svName))
        return true;
    return svSpec.ends_with(".*") && svName.find('.') == svName.npos &&
           GlobMatch(svSpec.substr(0, svSpec.size() - 2), svName);
}

std::string FoldPath(std::string_view svPath)
{
    std::vector<std::string_view> aParts;
    const std::string szPath = PosixPath(svPath);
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

FileSpecKind ApplyFileSpec(FILEDLGSTATE &state, std::string_view svText)
{
    std::string szText = svText.empty() ? FileSpecOfMasks(state) : PosixPath(svText);
    if (szText.find("**") != szText.npos)
        return FileSpecKind::Invalid;

    std::string szFull;
    if (szText[0] == '/') {
        szFull = szText;
    } else {
        std::string szBase = state.szDirectory;
        if (szBase.empty() && !QueryCurrentDir(0, szBase))
            return FileSpecKind::Invalid;
        szFull = WithSeparator(szBase) + szText;
    }

    const size_t ichSep = szFull.rfind('/');
    std::string szDir = szFull.substr(0, ichSep + 1);
    std::string szFile = szFull.substr(ichSep + 1);
    if (szFile == "." || szFile == "..") {
        szDir = szFull;
        szFile.clear();
    }
    szDir = FoldPath(szDir);
    if (!IsEnterable(szDir))
        return FileSpecKind::Invalid;

    // A plain name of a directory enters it.
    if (!szFile.empty() && !HasWildcard(szFile)) {
        const std::string szSub = WithSeparator(szDir) + szFile;
        if (IsDirectory(szSub)) {
            if (!IsEnterable(szSub))
                return FileSpecKind::Invalid;
            szDir = FoldPath(szSub);
            szFile.clear();
        }
    }

    FileSpecKind kind = FileSpecKind::PlainFile;
    if (szFile.empty()) {
        szFile = FileSpecOfMasks(state);
        kind = FileSpecKind::Wildcard;
    } else if (HasWildcard(szFile)) {
        const size_t ichExt = ExtensionStart(szFile);
        state.szNameMask = szFile.substr(0, ichExt);
        state.szExtMask = szFile.substr(ichExt);
        kind = FileSpecKind::Wildcard;
    }
    state.szDirectory = WithSeparator(szDir);
    state.szFileSpec = szFile;
    return kind;
}
