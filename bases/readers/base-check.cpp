// Where a named base lies, and the reporting shared by the three formats' checks.
#include "bases/readers/base-check.h"

#include <array>
#include <cstdio>

#include <sys/stat.h>

namespace {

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

std::string_view Extension(std::string_view svPath)
{
    const std::string_view svName = FileName(svPath);
    const size_t iDot = svName.rfind('.');
    return iDot == std::string_view::npos || iDot == 0 ? std::string_view() : svName.substr(iDot + 1);
}

}  // namespace

bool SquishIsBaseFile(const char *pszPath) { return pszPath && AnyNoCase(kSquishExtensions, Extension(pszPath)); }

bool JamIsBaseFile(const char *pszPath) { return pszPath && AnyNoCase(kJamExtensions, Extension(pszPath)); }

bool HudsonIsBaseFile(const char *pszPath) { return pszPath && AnyNoCase(kHudsonFiles, FileName(pszPath)); }

std::string Hex32(uint64_t ul)
{
    char sz[24];
    std::snprintf(sz, sizeof sz, "0x%08llx", static_cast<unsigned long long>(ul));
    return sz;
}

std::optional<BaseLocation> LocateBase(const std::string &path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::string dir = path.empty() || path.back() == '/' ? path : path + "/";
        if (DiskBaseDir(dir).Find(kHudsonFiles[0]))
            return BaseLocation{BaseFormat::Hudson, std::move(dir), {}};
        return std::nullopt;
    }
    const size_t iSlash = path.rfind('/');
    const std::string dir = iSlash == std::string::npos ? std::string() : path.substr(0, iSlash + 1);
    const std::string name = path.substr(dir.size());
    if (AnyNoCase(kHudsonFiles, name))
        return BaseLocation{BaseFormat::Hudson, dir, {}};
    const size_t iDot = name.rfind('.');
    if (iDot != std::string::npos && iDot > 0) {
        const std::string_view ext = std::string_view(name).substr(iDot + 1);
        const std::string stem = name.substr(0, iDot);
        if (AnyNoCase(kSquishExtensions, ext))
            return BaseLocation{BaseFormat::Squish, dir, stem};
        if (AnyNoCase(kJamExtensions, ext))
            return BaseLocation{BaseFormat::Jam, dir, stem};
    }
    DiskBaseDir disk(dir);
    if (disk.Find(name + ".sqd"))
        return BaseLocation{BaseFormat::Squish, dir, name};
    if (disk.Find(name + ".jhr"))
        return BaseLocation{BaseFormat::Jam, dir, name};
    return std::nullopt;
}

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

void FindingReporter::Add(Check check, const BaseFile &file, std::optional<uint32_t> msg, uint64_t off,
                          std::string what)
{
    ++count_;
    sink_(Finding{check, file.Path(), msg, off, std::move(what)});
}

void FindingReporter::AddMarks(std::vector<Mark> &&marks, const BaseFile &file, std::optional<uint32_t> msg,
                               uint64_t off)
{
    for (Mark &mark : marks)
        Add(mark.check, file, msg, off, std::move(mark.what));
}

void FindingReporter::CheckUnchanged(const BaseFile &file)
{
    const uint64_t cbNow = file.SizeNow();
    if (cbNow != file.Size())
        Add(Check::FileChanged, file, {}, 0,
            "length went from " + std::to_string(file.Size()) + " to " + std::to_string(cbNow) +
                " while it was read: check it again");
}
