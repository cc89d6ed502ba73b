// Where a named base lies, and the check of a base of any format.
#include "bases/readers/base-check.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <sys/stat.h>

namespace {

// Written without the dot, as Extension returns them. Squish and JAM bases are known by extension
// and can have any stem; Hudson files have fixed names, so those are compared whole.
constexpr std::array<std::string_view, 4> kSquishExtensions = {"sqd", "sqi", "sql", "sqb"};
constexpr std::array<std::string_view, 4> kJamExtensions = {"jhr", "jdt", "jdx", "jlr"};
constexpr std::array<std::string_view, 5> kHudsonFiles = {"MsgInfo.bbs", "MsgHdr.bbs", "MsgTxt.bbs", "MsgIdx.bbs",
                                                          "MsgToIdx.bbs"};

template <size_t N>
bool AnyNoCase(const std::array<std::string_view, N> &names, std::string_view name)
{
    for (const auto candidate : names)
        if (EqualNoCaseAscii(candidate, name))
            return true;
    return false;
}

// The file name after the last separator, and its extension (without the dot; empty
// for a name whose only dot leads it).
std::string_view FileName(std::string_view svPath)
{
    const size_t iSep = svPath.find_last_of("/\\");
    return iSep == std::string_view::npos ? svPath : svPath.substr(iSep + 1);
}

// The result is a view into the argument, so the caller's string must outlive it. From a.b.jhr it
// gives jhr, and from .jhr nothing.
std::string_view Extension(std::string_view svPath)
{
    const std::string_view svName = FileName(svPath);
    const size_t iDot = svName.rfind('.');
    return iDot == std::string_view::npos || iDot == 0 ? std::string_view() : svName.substr(iDot + 1);
}

std::string Cased(std::string_view sv, bool fUpper)
{
    std::string s(sv);
    // The cast to uint8_t is needed because toupper and tolower are undefined for negative values,
    // which a char above 127 can be.
    for (char &ch : s)
        ch = fUpper ? char(std::toupper(uint8_t(ch))) : char(std::tolower(uint8_t(ch)));
    return s;
}

// Looks at ASCII letters only, so a name of digits alone, such as 123, counts as upper case.
bool HasLower(std::string_view sv)
{
    return std::any_of(sv.begin(), sv.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
}

}  // namespace

std::unique_ptr<BaseFile> OpenBasePart(BaseDir &dir, std::string_view stem, std::string_view ext,
                                       std::string_view siblingPath)
{
    std::string exactStem(stem);
    bool fUpperFirst = !HasLower(stem);
    if (!siblingPath.empty()) {
        // The sibling as it is named on disk: its own stem, its extension's case.
        const std::string_view name = FileName(siblingPath);
        const size_t iDot = name.rfind('.');
        if (iDot != std::string_view::npos) {
            exactStem = std::string(name.substr(0, iDot));
            fUpperFirst = !HasLower(name.substr(iDot));
        }
    }
    for (const bool fUpper : {fUpperFirst, !fUpperFirst}) {
        const std::string name = exactStem + Cased(ext, fUpper);
        const auto found = dir.Find(name);
        // The found name must match to the letter. Where AREA.JDT and area.jdt lie side by side,
        // this keeps the part with its own base.
        if (found && FileName(*found) == name)
            return dir.Open(name);
    }
    // Reached when neither spelling exists exactly: a mixed one such as Area.Jdt, or a missing
    // file, is left to the folder's own open.
    return dir.Open(std::string(stem) + std::string(ext));
}

bool SquishIsBaseFile(const char *pszPath) { return pszPath && AnyNoCase(kSquishExtensions, Extension(pszPath)); }

bool JamIsBaseFile(const char *pszPath) { return pszPath && AnyNoCase(kJamExtensions, Extension(pszPath)); }

bool HudsonIsBaseFile(const char *pszPath) { return pszPath && AnyNoCase(kHudsonFiles, FileName(pszPath)); }

// A folder can be a Hudson base only. For anything else the name decides if it is a known one, and
// the disk is searched only when it is not.
std::optional<BaseLocation> LocateBase(const std::string &path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::string dir = path.empty() || path.back() == '/' ? path : path + "/";
        // Any of the five files makes the folder a Hudson base, so a base that lost
        // MsgInfo.bbs opens to say so.
        DiskBaseDir disk(dir);
        for (const auto name : kHudsonFiles)
            if (disk.Find(name))
                return BaseLocation{BaseFormat::Hudson, std::move(dir), {}};
        return std::nullopt;
    }
    // The slash stays with the folder, so folder and name join without adding one: mail/area.jhr
    // splits into mail/ and area.jhr, and a bare name has an empty folder.
    const size_t iSlash = path.rfind('/');
    const std::string dir = iSlash == std::string::npos ? std::string() : path.substr(0, iSlash + 1);
    const std::string name = path.substr(dir.size());
    if (AnyNoCase(kHudsonFiles, name))
        return BaseLocation{BaseFormat::Hudson, dir, {}};
    const size_t iDot = name.rfind('.');
    if (iDot != std::string::npos && iDot > 0) {
        const std::string_view ext = std::string_view(name).substr(iDot + 1);
        const std::string stem = name.substr(0, iDot);
        // Decided by the name alone, without looking on the disk, so a path to a missing file
        // still gives a location.
        if (AnyNoCase(kSquishExtensions, ext))
            return BaseLocation{BaseFormat::Squish, dir, stem};
        if (AnyNoCase(kJamExtensions, ext))
            return BaseLocation{BaseFormat::Jam, dir, stem};
    }
    // Here the whole name is the stem, dots included: net.area is looked for as net.area.sqd and
    // then net.area.jhr. If both exist, Squish wins.
    DiskBaseDir disk(dir);
    if (disk.Find(name + ".sqd"))
        return BaseLocation{BaseFormat::Squish, dir, name};
    if (disk.Find(name + ".jhr"))
        return BaseLocation{BaseFormat::Jam, dir, name};
    return std::nullopt;
}

// The caller must pass the folder that the location names, as base.dir is not read here. Hudson
// takes no stem because its file names are fixed.
CheckSummary CheckBase(BaseDir &dir, const BaseLocation &base, const FindingSink &sink)
{
    switch (base.format) {
    case BaseFormat::Squish:
        return CheckSquishBase(dir, base.stem, sink);
    case BaseFormat::Jam:
        return CheckJamBase(dir, base.stem, sink);
    case BaseFormat::Hudson:
        return CheckHudsonBase(dir, sink);
    }
    return {};
}
