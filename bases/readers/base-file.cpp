// The folders of base files on disk and in memory.
#include "bases/readers/base-file.h"

#include "kw-text/support/file-find.h"

// Resolves a base file's name without regard to letter case, on disk or in a map in memory, and
// opens the file that lookup settled on, so that Open and Find agree on which file is meant.
std::optional<std::string> DiskBaseDir::Find(std::string_view name) { return FindFileNoCase(dir_, name); }

std::unique_ptr<BaseFile> DiskBaseDir::Open(std::string_view name)
{
    const auto path = Find(name);
    if (!path)
        return nullptr;
    int iError = 0;
    // The error code stays here, so a caller of Open does not learn why a file failed to open.
    return DiskFile::Open(*path, iError);
}

const MemoryBaseDir::Files::value_type *MemoryBaseDir::Lookup(std::string_view name) const
{
    // An exact match wins over one in another case.
    if (const auto it = files_.find(std::string(name)); it != files_.end())
        return &*it;
    // Among names that differ only in case, map order decides: "A.SQD" is met before "A.sqd".
    for (const auto &entry : files_)
        if (EqualNoCaseAscii(entry.first, name))
            return &entry;
    return nullptr;
}

std::optional<std::string> MemoryBaseDir::Find(std::string_view name)
{
    if (const auto *pentry = Lookup(name))
        return pentry->first;
    return std::nullopt;
}

std::unique_ptr<BaseFile> MemoryBaseDir::Open(std::string_view name)
{
    if (const auto *pentry = Lookup(name))
        return std::make_unique<MemoryFile>(pentry->first, pentry->second);
    return nullptr;
}
