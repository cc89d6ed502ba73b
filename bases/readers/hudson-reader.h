// Reading a Hudson base: the base information, headers, text assembled from 256-byte
// records and both index files, each read bounded by what the file holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bases/readers/base-file.h"
#include "bases/readers/findings.h"
#include "bases/readers/hudson-records.h"

class HudsonReader {
public:
    HudsonReader(BaseFile &info, BaseFile &hdr, BaseFile &txt, BaseFile *pidx, BaseFile *ptoidx)
        : info_(info), hdr_(hdr), txt_(txt), pidx_(pidx), ptoidx_(ptoidx)
    {
    }

    std::optional<HudsonInfo> ReadInfo();
    uint64_t HeaderCount() const { return hdr_.Size() / kHudsonHeaderSize; }
    std::optional<HudsonHeader> ReadHeader(uint64_t k);
    // The text: of each record the characters its length byte counts, joined without
    // a break; nothing when a record lies past the end of the file.
    std::optional<std::string> ReadText(const HudsonHeader &hdr);

    uint64_t IdxCount() const { return pidx_ ? pidx_->Size() / kHudsonIdxSize : 0; }
    uint64_t ToIdxCount() const { return ptoidx_ ? ptoidx_->Size() / kHudsonToIdxSize : 0; }
    std::optional<HudsonIdx> ReadIdx(uint64_t k);
    std::optional<std::string> ReadToIdx(uint64_t k);

    uint64_t TextFileSize() const { return txt_.Size(); }

private:
    BaseFile &info_;
    BaseFile &hdr_;
    BaseFile &txt_;
    BaseFile *pidx_;
    BaseFile *ptoidx_;
};

// The sum of the 200 board counts in 16 bits against the total.
std::vector<Mark> CheckHudsonInfo(const HudsonInfo &info);
std::vector<Mark> CheckHudsonHeader(const HudsonInfo &info, const HudsonHeader &hdr, uint64_t cbTxt);
