// The fuzz targets' input cut into a base's files: each file but the last is a 32-bit
// little-endian length and that many bytes; the last file takes what remains.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "bases/readers/base-check.h"

inline MemoryBaseDir::Files SplitIntoFiles(const uint8_t *pb, size_t cb, std::initializer_list<const char *> names)
{
    MemoryBaseDir::Files files;
    size_t i = 0;
    size_t iName = 0;
    for (const char *pszName : names) {
        size_t cbFile = cb - i;
        if (++iName < names.size()) {
            if (cb - i < 4)
                break;
            const uint32_t cbWant =
                uint32_t(pb[i]) | uint32_t(pb[i + 1]) << 8 | uint32_t(pb[i + 2]) << 16 | uint32_t(pb[i + 3]) << 24;
            i += 4;
            cbFile = std::min<size_t>(cbWant, cb - i);
        }
        files[pszName].assign(pb + i, pb + i + cbFile);
        i += cbFile;
    }
    return files;
}

// Runs a check, keeping the findings, and traps when a finding is not counted or names
// a file that is not the base's.
struct FuzzCheck {
    CheckSummary summary;
    std::vector<Finding> findings;

    FuzzCheck(const MemoryBaseDir::Files &files, const BaseLocation &location)
    {
        MemoryBaseDir dir(files);
        summary = CheckBase(dir, location, [&](Finding &&f) { findings.push_back(std::move(f)); });
        if (summary.cFindings != findings.size())
            __builtin_trap();
        for (const Finding &f : findings)
            if (!files.contains(f.path) || FieldName(f.check).empty() || f.what.empty())
                __builtin_trap();
    }
};

// A second run over the same bytes must find the same: nothing may depend on memory
// that was never written.
inline void ExpectSameFindings(const FuzzCheck &a, const FuzzCheck &b)
{
    if (a.findings.size() != b.findings.size())
        __builtin_trap();
    for (size_t i = 0; i < a.findings.size(); ++i)
        if (a.findings[i].check != b.findings[i].check || a.findings[i].off != b.findings[i].off ||
            a.findings[i].what != b.findings[i].what)
            __builtin_trap();
}
