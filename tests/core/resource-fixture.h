// What the resource tests share: records and payloads built byte by byte, and a
// scratch folder that removes itself, with the program's own path pointed into it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "kw-text/core/resources/resource.h"

using Bytes = std::vector<uint8_t>;

inline void PutU16(Bytes &ab, uint16_t us)
{
    ab.push_back(static_cast<uint8_t>(us));
    ab.push_back(static_cast<uint8_t>(us >> 8));
}

inline void PutU32(Bytes &ab, uint32_t ul)
{
    PutU16(ab, static_cast<uint16_t>(ul));
    PutU16(ab, static_cast<uint16_t>(ul >> 16));
}

inline void PutText(Bytes &ab, const std::string &sz)
{
    ab.insert(ab.end(), sz.begin(), sz.end());
    ab.push_back(0);
}

inline Bytes Concat(std::initializer_list<Bytes> aab)
{
    Bytes ab;
    for (const Bytes &abPart : aab)
        ab.insert(ab.end(), abPart.begin(), abPart.end());
    return ab;
}

// A record with a header whose cb covers the payload (or the cb given).
inline Bytes Record(uint16_t usType, uint16_t id, const Bytes &abPayload, int cbOverride = -1)
{
    Bytes ab;
    PutU16(ab, usType);
    PutU16(ab, id);
    PutU16(ab, 0xBEEF);  // reserved, never read
    PutU16(ab, cbOverride >= 0 ? static_cast<uint16_t>(cbOverride) : static_cast<uint16_t>(abPayload.size() + 8));
    ab.insert(ab.end(), abPayload.begin(), abPayload.end());
    return ab;
}

// A string block: the given strings first, the rest of the 16 empty.
inline Bytes StringBlock(std::initializer_list<std::string> aszStrings)
{
    Bytes ab;
    size_t c = 0;
    for (const std::string &sz : aszStrings) {
        ab.push_back(static_cast<uint8_t>(sz.size() + 1));
        PutText(ab, sz);
        ++c;
    }
    for (; c < kStringsPerBlock; ++c) {
        ab.push_back(1);
        ab.push_back(0);
    }
    return ab;
}

inline Bytes Payload(const Bytes &abRecord) { return Bytes(abRecord.begin() + 8, abRecord.end()); }

class ScratchDir {
public:
    ScratchDir()
    {
        char szTemplate[] = "/tmp/orx-res-XXXXXX";
        path_ = mkdtemp(szTemplate);
    }
    ~ScratchDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    std::string Path(const std::string &szRelative = "") const
    {
        return szRelative.empty() ? path_.string() : (path_ / szRelative).string();
    }

    std::string Write(const std::string &szRelative, const Bytes &ab) const
    {
        const std::filesystem::path path = path_ / szRelative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char *>(ab.data()), static_cast<std::streamsize>(ab.size()));
        return path.string();
    }

private:
    std::filesystem::path path_;
};

// Points the program's own path at a file of the scratch folder for one test.
class ProgramPathScope {
public:
    explicit ProgramPathScope(const std::string &szPath) { ResSetProgramPath(szPath.c_str()); }
    ~ProgramPathScope() { ResSetProgramPath(nullptr); }
};
