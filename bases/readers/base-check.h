// Checking whole bases: where a named base's files are, and the walk of each format
// that reads every message, runs every check and reconciles the index with the walk.
#pragma once

#include <cstdint>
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

struct CheckSummary {
    bool fReadable = true;
    std::string error;  // why the base could not be read
    uint32_t cMessages = 0;
    uint32_t cFindings = 0;
};

CheckSummary CheckSquishBase(BaseDir &dir, std::string_view stem, const FindingSink &sink);
CheckSummary CheckJamBase(BaseDir &dir, std::string_view stem, const FindingSink &sink);
CheckSummary CheckHudsonBase(BaseDir &dir, const FindingSink &sink);
CheckSummary CheckBase(BaseDir &dir, const BaseLocation &base, const FindingSink &sink);

// Counts the findings a check hands on and fills in their file and message.
class FindingReporter {
public:
    explicit FindingReporter(const FindingSink &sink) : sink_(sink) {}
    void Add(Check check, const BaseFile &file, std::optional<uint32_t> msg, uint64_t off, std::string what);
    void AddMarks(std::vector<Mark> &&marks, const BaseFile &file, std::optional<uint32_t> msg, uint64_t off);
    // A file whose length moved while it was read is reported, not trusted.
    void CheckUnchanged(const BaseFile &file);
    uint32_t Count() const { return count_; }

private:
    const FindingSink &sink_;
    uint32_t count_ = 0;
};

std::string Hex32(uint64_t ul);
