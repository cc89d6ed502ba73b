// What the resource compiler tests share: compiling a script held in the test, and a
// scratch resource file that the loaders read.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "res/rc/rc-compile.h"
#include "tests/core/resource-fixture.h"

// The compiled bytes, failing the test (with the compiler's message) on a mistake.
inline Bytes Compile(const std::string &szScript)
{
    const RcSource src{"test.rcs", szScript};
    Bytes ab;
    RcDiagnostic diag;
    EXPECT_TRUE(CompileResourceScript({&src, 1}, ab, diag)) << diag.Text();
    return ab;
}

// The message for a script that must not compile ("" when it compiles).
inline std::string CompileError(const std::string &szScript)
{
    const RcSource src{"test.rcs", szScript};
    Bytes ab;
    RcDiagnostic diag;
    return CompileResourceScript({&src, 1}, ab, diag) ? std::string() : diag.Text();
}

// A script compiled into a file of its own that the loaders read.
class CompiledFile {
public:
    explicit CompiledFile(const std::string &szScript)
        : program_(dir_.Path("no-such-program")), szPath_(dir_.Write("TEST.RES", Compile(szScript)))
    {
    }
    const char *Path() const { return szPath_.c_str(); }

private:
    ScratchDir dir_;
    ProgramPathScope program_;
    std::string szPath_;
};
