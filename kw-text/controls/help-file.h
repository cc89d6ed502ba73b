// The help file: its header block, the topic table, the context table searched by the
// keys of context strings, and the topic bodies, stored or compressed. Every read is
// bounded by the file's length; the file stays open while it is the current one.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kw-text/support/offset-file.h"

// The header's flags.
inline constexpr uint16_t HLF_FILETITLE = 0x10;   // the help-file title goes into the window title
inline constexpr uint16_t HLF_TOPICTITLE = 0x20;  // the topic title does
inline constexpr char kHelpSignature[] = "KWTH";
inline constexpr uint16_t kHelpMinHeader = 64;
inline constexpr uint16_t kHelpTitleOffset = 63;
inline constexpr uint32_t kHelpContextRecord = 11;
inline constexpr uint32_t kHelpTopicRecord = 8;
inline constexpr unsigned kHelpTopicSlots = 8192;  // topic n's record is slot n mod this
// A title for the dialogs comes from the first bytes of a body.
inline constexpr size_t kHelpTitleWindow = 254;

// Paragraph and run flags of a topic body.
inline constexpr uint8_t HPF_WRAP = 0x80;
inline constexpr uint8_t HRF_COLOR1 = 0x01;
inline constexpr uint8_t HRF_COLOR2 = 0x02;
inline constexpr uint8_t HRF_COLOR3 = 0x04;
inline constexpr uint8_t HRF_HIDDEN = 0x08;
inline constexpr uint8_t HRF_LINK = 0x10;
inline constexpr uint8_t HRF_TEXTLINK = 0x20;

// What went wrong; each has the message the control shows.
enum class HelpError {
    None,
    CantOpen,
    CantRead,
    Invalid,
    NoMemory,
    CantPosition,
    BadTopic,
    Uncompress,
};
const char *HelpErrorText(HelpError err);

struct HelpTopicRecord {
    uint16_t cbBody = 0;
    uint16_t cbStored = 0;  // 0: stored as it is
    uint32_t offBody = 0;
};

// The key a context string is found by: CRC-32 over its letters upper-cased through
// code page 866, no final inversion, the top bit cleared.
uint32_t HelpContextKey(std::string_view sz);

// A topic body's title: from byte 2 to the first zero, within its header; empty when
// the header is not shorter than the body.
std::string HelpBodyTitle(std::span<const uint8_t> abBody);

class HelpFile {
public:
    // Reads the header of the open file: the first 8 bytes, then the whole block.
    static std::unique_ptr<HelpFile> FromFile(std::unique_ptr<OffsetFile> pfile, HelpError &err);
    static std::unique_ptr<HelpFile> Open(const std::string &szPath, HelpError &err);

    uint16_t Flags() const;
    int16_t ContextCount() const;
    uint16_t TopicCount() const;
    const std::string &Title() const { return szTitle_; }
    const std::string &Path() const { return pfile_->Path(); }

    bool ReadTopicRecord(unsigned iTopic, HelpTopicRecord &rec);
    // The decompressed body of the topic.
    HelpError ReadTopic(unsigned iTopic, std::vector<uint8_t> &abBody);
    // The topic's title as the dialogs show it; empty when it cannot be read.
    std::string TopicTitle(unsigned iTopic);

    enum class Lookup { Found, NotFound, ReadError };
    // The topic of a context string by binary search of the context table.
    Lookup FindContext(std::string_view szContext, uint16_t &iTopic);

private:
    HelpFile(std::unique_ptr<OffsetFile> pfile, std::vector<uint8_t> abHeader);
    uint16_t Word(size_t off) const;
    uint32_t Long(size_t off) const;
    // The stored bytes of a body, bounded by the file; fEnds when the file ends inside.
    bool ReadStored(const HelpTopicRecord &rec, size_t cbWanted, std::vector<uint8_t> &ab, bool &fEnds);

    std::unique_ptr<OffsetFile> pfile_;
    std::vector<uint8_t> abHeader_;
    std::string szTitle_;
};
