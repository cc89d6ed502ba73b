// The fuzz targets' input cut into a base's files: each file but the last is a 32-bit
// little-endian length and that many bytes; the last file takes what remains.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <vector>

#include "bases/readers/base-check.h"

// What the readers may hold at once for an input: a fixed allowance (the bounded lists
// and blocks) and a few times the input's own size. A length field from the input that
// sized an allocation would pass it by far.
inline size_t AllocationBound(size_t cbInput) { return (8u << 20) + 16 * cbInput; }

// Counts the bytes allocated while a guard is alive, through the sanitizer's hooks,
// and traps when what is live at once passes the bound.
class AllocationGuard {
public:
    explicit AllocationGuard(size_t cbBound)
    {
        Bound() = cbBound;
        Live() = 0;
        Active() = true;
    }
    ~AllocationGuard() { Active() = false; }
    AllocationGuard(const AllocationGuard &) = delete;
    AllocationGuard &operator=(const AllocationGuard &) = delete;

    static void Install() { __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree); }

private:
    static bool &Active()
    {
        static bool f = false;
        return f;
    }
    static size_t &Live()
    {
        static size_t cb = 0;
        return cb;
    }
    static size_t &Bound()
    {
        static size_t cb = 0;
        return cb;
    }
    static void OnMalloc(const volatile void *, size_t cb)
    {
        if (!Active())
            return;
        Live() += cb;
        if (Live() > Bound())
            __builtin_trap();
    }
    static void OnFree(const volatile void *p)
    {
        if (!Active() || !p)
            return;
        const size_t cb = __sanitizer_get_allocated_size(const_cast<const void *>(p));
        Live() -= std::min(cb, Live());
    }
};

inline const bool kAllocationHooksInstalled = (AllocationGuard::Install(), true);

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
        size_t cbInput = 0;
        for (const auto &[name, ab] : files)
            cbInput += ab.size();
        // The findings are the check's output, kept by this harness: only their count
        // is bounded by the input, so they are counted, not kept, under the guard.
        uint32_t cSeen = 0;
        {
            const AllocationGuard guard(AllocationBound(cbInput));
            summary = CheckBase(dir, location, [&](Finding &&) { ++cSeen; });
        }
        if (cSeen != summary.cFindings || summary.cDamage + summary.cNotes != summary.cFindings)
            __builtin_trap();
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
