// The resource file the build puts beside the orx executable, as start-up looks for
// it: the program's name + ".RES". Empty when ORX_BINARY is not set (outside ctest).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string BuiltResourceFile()
{
    const char *pszBinary = std::getenv("ORX_BINARY");
    if (!pszBinary)
        return "";
    const std::filesystem::path pathBinary(pszBinary);
    return (pathBinary.parent_path() / (pathBinary.filename().string() + ".RES")).string();
}
