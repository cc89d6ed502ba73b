// What the help tests share: help sources compiled in memory and read back through the
// toolkit's reader, and the help file the build puts beside the orx executable.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kw-text/controls/help-file.h"
#include "res/hc/hc-compile.h"

// The compiled file, failing the test with the compiler's messages on a mistake.
inline std::vector<uint8_t> CompileHelp(const std::string &szSource, bool fCompress = true)
{
    const HcResult result = HcCompile({{"test.hsrc", szSource}}, fCompress);
    std::string szErrors;
    for (const std::string &sz : result.aszErrors)
        szErrors += sz + "\n";
    EXPECT_TRUE(result.aszErrors.empty()) << szErrors;
    return result.abFile;
}

// The compiler's messages for a source that must not compile.
inline std::vector<std::string> HelpErrors(const std::string &szSource)
{
    return HcCompile({{"test.hsrc", szSource}}).aszErrors;
}

// A help file held in memory; the bytes must outlive the reader.
inline std::unique_ptr<HelpFile> ReadHelp(const std::vector<uint8_t> &ab, HelpError &err)
{
    return HelpFile::FromFile(std::make_unique<MemoryFile>("test.hlp", ab), err);
}

// orx.hlp beside the orx executable; empty outside ctest.
inline std::string BuiltHelpFile()
{
    const char *pszBinary = std::getenv("ORX_BINARY");
    if (!pszBinary)
        return "";
    return (std::filesystem::path(pszBinary).parent_path() / "orx.hlp").string();
}
