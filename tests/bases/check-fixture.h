// Runs a format's check over a built base in memory and keeps what it finds.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bases/readers/base-check.h"
#include "tests/bases/builder/base-builder.h"

struct CheckRun {
    CheckSummary summary;
    std::vector<Finding> findings;

    bool Has(Check check) const
    {
        return std::any_of(findings.begin(), findings.end(), [&](const Finding &f) { return f.check == check; });
    }
    // Every finding as "field: what", for a failure message that says what was found.
    std::string Text() const
    {
        std::string s;
        for (const auto &f : findings)
            s += std::string(FieldName(f.check)) + " @" + std::to_string(f.off) + ": " + f.what + "\n";
        return s;
    }
};

inline CheckRun RunCheck(BaseFormat format, MemoryBaseDir::Files files, std::string_view stem = "ECHO")
{
    CheckRun run;
    MemoryBaseDir dir(std::move(files));
    const FindingSink sink = [&](Finding &&f) { run.findings.push_back(std::move(f)); };
    run.summary = CheckBase(dir, BaseLocation{format, "", std::string(stem)}, sink);
    return run;
}

// A whole range read through a range reader in blocks, as a string ("" on a failed read).
inline std::string ReadWhole(const std::function<ReadResult<size_t>(uint64_t, std::span<uint8_t>)> &read, uint64_t cb)
{
    std::string s;
    std::array<uint8_t, 512> ab;
    for (uint64_t pos = 0; pos < cb;) {
        const auto got = read(pos, ab);
        if (!got || *got == 0)
            return {};
        s.append(ab.begin(), ab.begin() + ptrdiff_t(*got));
        pos += *got;
    }
    return s;
}

// A base damaged in one way, and the check that must report it.
struct DefectCase {
    const char *pszName;
    std::function<void(BuiltBase &)> damage;
    Check expected;
};

// Builds a sound base for each case, damages it and checks that the defect is found.
inline void ExpectEachDefectFound(BaseFormat format, const std::function<BuiltBase()> &build,
                                  std::span<const DefectCase> cases)
{
    for (const auto &c : cases) {
        BuiltBase built = build();
        c.damage(built);
        const auto run = RunCheck(format, built.files);
        EXPECT_TRUE(run.Has(c.expected)) << c.pszName << " not reported as " << FieldName(c.expected) << ":\n"
                                         << run.Text();
        EXPECT_EQ(run.summary.cFindings, run.findings.size());
    }
}
