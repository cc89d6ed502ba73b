// Checking whole bases: where a named base's files are, and the walk of each format
// that reads every message, runs every check and reconciles the index with the walk.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bases/readers/base-file.h"
#include "bases/readers/findings.h"

enum class BaseFormat { Squish, Jam, Hudson };

struct BaseLocation {
    BaseFormat format;
    std::string dir;   // empty or ending in '/'
    std::string stem;  // the base's name without extension (empty for Hudson)
};

// Whether a path names a file of a base by its name alone: a Squish or JAM extension
// in any letter case, or one of the five Hudson file names.
bool SquishIsBaseFile(const char *pszPath);
bool JamIsBaseFile(const char *pszPath);
bool HudsonIsBaseFile(const char *pszPath);

// The base a path names: any of its files in any letter case, the name without an
// extension, or for Hudson the folder that holds it.
std::optional<BaseLocation> LocateBase(const std::string &path);

// A file of the base named stem: a name in the exact case wins, and only a name with no
// exact match is looked up without regard to case, so two bases whose names differ only
// in case are never paired across. The extension is tried first in the case of the
// sibling's (the file of the base already open, when given) or else of the stem's
// letters, then in the other case.
std::unique_ptr<BaseFile> OpenBasePart(BaseDir &dir, std::string_view stem, std::string_view ext,
                                       std::string_view siblingPath = {});

struct CheckSummary {
    bool fReadable = true;
    std::string error;  // why the base could not be read
    uint32_t cMessages = 0;
    uint32_t cFindings = 0;  // damage and notes
    uint32_t cDamage = 0;
    uint32_t cNotes = 0;
};

CheckSummary CheckSquishBase(BaseDir &dir, std::string_view stem, const FindingSink &sink);
CheckSummary CheckJamBase(BaseDir &dir, std::string_view stem, const FindingSink &sink);
CheckSummary CheckHudsonBase(BaseDir &dir, const FindingSink &sink);
CheckSummary CheckBase(BaseDir &dir, const BaseLocation &base, const FindingSink &sink);
