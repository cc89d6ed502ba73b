// Reading a Hudson base: the base information, headers at any byte offset, text
// records with their length bytes and both index files, each read bounded by what the
// file holds and answered with the record or where its read failed. Every file but
// MsgInfo.bbs may be missing: the reads of a missing file fail, its length is 0.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bases/readers/base-file.h"
#include "bases/readers/findings.h"
#include "bases/readers/hudson-records.h"
#include "bases/readers/read-status.h"

using HudsonTextRecord = std::array<uint8_t, kHudsonTextRecordSize>;

class HudsonReader {
public:
    HudsonReader(BaseFile &info, BaseFile *phdr, BaseFile *ptxt, BaseFile *pidx, BaseFile *ptoidx)
        : info_(info), phdr_(phdr), ptxt_(ptxt), pidx_(pidx), ptoidx_(ptoidx)
    {
    }

    ReadResult<HudsonInfo> ReadInfo();

    bool HasHeaderFile() const { return phdr_ != nullptr; }
    bool HasTextFile() const { return ptxt_ != nullptr; }
    // MsgHdr.bbs's length ("last" is this - 187, which need not be a multiple of 187).
    uint64_t HeaderFileSize() const { return phdr_ ? phdr_->Size() : 0; }
    uint64_t TextFileSize() const { return ptxt_ ? ptxt_->Size() : 0; }
    uint64_t HeaderCount() const { return HeaderFileSize() / kHudsonHeaderSize; }
    // The 187 bytes at any byte offset of MsgHdr.bbs.
    ReadResult<HudsonHeader> ReadHeaderAt(uint64_t off);
    ReadResult<HudsonHeader> ReadHeader(uint64_t k) { return ReadHeaderAt(k * kHudsonHeaderSize); }

    // Text record n of MsgTxt.bbs (its length byte first).
    ReadResult<HudsonTextRecord> ReadTextRecord(uint64_t n);
    // Up to ab.size() bytes of a MsgTxt.bbs range (HudsonTextRange) from pos on.
    ReadResult<size_t> ReadRange(const ByteRange &range, uint64_t pos, std::span<uint8_t> ab);
    // The text: of each record the characters its length byte counts, joined without a
    // break; the first record that cannot be read ends it with its error.
    ReadResult<std::string> ReadText(const HudsonHeader &hdr);

    uint64_t IdxCount() const { return pidx_ ? pidx_->Size() / kHudsonIdxSize : 0; }
    uint64_t ToIdxCount() const { return ptoidx_ ? ptoidx_->Size() / kHudsonToIdxSize : 0; }
    uint64_t IdxFileSize() const { return pidx_ ? pidx_->Size() : 0; }
    uint64_t ToIdxFileSize() const { return ptoidx_ ? ptoidx_->Size() : 0; }
    ReadResult<HudsonIdx> ReadIdx(uint64_t k);
    ReadResult<HudsonToIdx> ReadToIdx(uint64_t k);

private:
    BaseFile &info_;
    BaseFile *phdr_;
    BaseFile *ptxt_;
    BaseFile *pidx_;
    BaseFile *ptoidx_;
};

// The 20 lines of the boards list (title "Boards:"): line n holds "%03u-%03u" with
// boards 10n + 1 to 10n + 10, then their ten counts, each " %5u".
std::vector<std::string> HudsonBoardLines(const HudsonInfo &info);

// The sum of the 200 board counts in 16 bits against the total.
std::vector<Mark> CheckHudsonInfo(const HudsonInfo &info);
std::vector<Mark> CheckHudsonHeader(const HudsonInfo &info, const HudsonHeader &hdr, uint64_t cbTxt);
