// Finding a file whatever the case of its name.
#include "kw-text/support/file-find.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "kw-text/support/path.h"

namespace {

// Looks for the exact name first and reads the folder only when that is not a regular file. The
// scan compares names with ASCII letters folded and keeps the smallest match in byte order. Both
// steps build paths with the same join and accept regular files only, links to them included,
// since stat follows links.
char FoldAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

bool IsRegularFile(const std::string &szPath)
{
    struct stat st {};
    return ::stat(szPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string JoinDir(const std::string &szDir, std::string_view svName)
{
    // An empty folder must give the bare name: a "/" in front would move the search to the root.
    if (szDir.empty())
        return std::string(svName);
    return IsPathSeparator(szDir.back()) ? szDir + std::string(svName) : szDir + "/" + std::string(svName);
}

struct DirCloser {
    void operator()(DIR *pdir) const { ::closedir(pdir); }
};

}  // namespace

bool EqualNoCaseAscii(std::string_view sv1, std::string_view sv2)
{
    return sv1.size() == sv2.size() && std::equal(sv1.begin(), sv1.end(), sv2.begin(),
                                                  [](char ch1, char ch2) { return FoldAscii(ch1) == FoldAscii(ch2); });
}

std::optional<std::string> FindFileNoCase(const std::string &szDir, std::string_view svName)
{
    const std::string szExact = JoinDir(szDir, svName);
    if (IsRegularFile(szExact))
        return szExact;
    const std::unique_ptr<DIR, DirCloser> pdir(::opendir(szDir.empty() ? "." : szDir.c_str()));
    if (!pdir)
        return std::nullopt;
    std::optional<std::string> szFound;
    while (const dirent *pde = ::readdir(pdir.get())) {
        const std::string szEntry = pde->d_name;
        // The cheap name tests come first, so stat runs only for a better candidate. With "README"
        // and "Readme" on disk, "readme" finds "README", as 'E' sorts before 'e'.
        if (EqualNoCaseAscii(szEntry, svName) && (!szFound || szEntry < *szFound) &&
            IsRegularFile(JoinDir(szDir, szEntry)))
            szFound = szEntry;
    }
    if (!szFound)
        return std::nullopt;
    return JoinDir(szDir, *szFound);
}
