// Runs a format's check over a built base in memory and keeps what it finds.
#pragma once

#include <algorithm>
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
