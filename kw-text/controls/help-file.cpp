// The help file's reader: header, topic and context tables and topic bodies.
#include "kw-text/controls/help-file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "kw-text/controls/help-lzh.h"
#include "kw-text/support/chartab.h"
#include "kw-text/support/le-bytes.h"

namespace {

// Reads a help file whose parts are reached through offsets: the header block is loaded once and
// kept, while topic records, context records and bodies are read from the file on request. Open
// passes the opened file to FromFile, which checks its start before making a HelpFile that owns
// it. FindContext turns a context string into a topic number, and ReadTopic goes from that number
// through the topic record to the body, unpacking it where needed. TopicTitle takes the same path
// but unpacks just the start of the body.
constexpr std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // Each step shifts out one low bit, so entry 128 is shifted down to 1 in seven steps and
        // becomes 0xEDB88320 in the eighth.
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

const char *HelpErrorText(HelpError err)
{
    switch (err) {
    case HelpError::None:
        return "";
    case HelpError::CantOpen:
        return "Can't open help file:";
    case HelpError::CantRead:
        return "Can't read help file:";
    case HelpError::Invalid:
        return "Invalid help file:";
    case HelpError::NoMemory:
        return "Not enough memory reading help file:";
    case HelpError::CantPosition:
        return "Can't position help file:";
    case HelpError::BadTopic:
        return "Invalid topic index in help file:";
    case HelpError::Uncompress:
        return "Error uncompressing topic in help file:";
    }
    return "";
}

uint32_t HelpContextKey(std::string_view sz)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : sz) {
        const uint8_t b = kUpperCaseTable866[static_cast<uint8_t>(ch)];
        crc = kCrcTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
    }
    // With the top bit clear the key stays non-negative when FindContext casts it to int32_t.
    return crc & 0x7FFFFFFFu;
}

std::string HelpBodyTitle(std::span<const uint8_t> abBody)
{
    // Byte 0 is the header's length. It must exceed 2, or the search from byte 2 would have
    // nothing to cover, and it must stay below the body's size.
    if (abBody.empty() || abBody[0] >= abBody.size() || abBody[0] <= 2)
        return {};
    const auto itEnd = abBody.begin() + abBody[0];
    const auto itZero = std::find(abBody.begin() + 2, itEnd, uint8_t{0});
    return std::string(abBody.begin() + 2, itZero);
}

HelpFile::HelpFile(std::unique_ptr<OffsetFile> pfile, std::vector<uint8_t> abHeader)
    : pfile_(std::move(pfile)), abHeader_(std::move(abHeader))
{
    // FromFile has made sure of at least kHelpMinHeader bytes, so this offset lies inside the
    // block. A title without a zero runs to the block's end.
    const auto itTitle = abHeader_.begin() + kHelpTitleOffset;
    szTitle_.assign(itTitle, std::find(itTitle, abHeader_.end(), uint8_t{0}));
}

std::unique_ptr<HelpFile> HelpFile::FromFile(std::unique_ptr<OffsetFile> pfile, HelpError &err)
{
    std::array<uint8_t, 8> abStart{};
    if (!pfile->ReadExact(0, abStart)) {
        err = HelpError::CantRead;
        return nullptr;
    }
    const uint16_t cbHeader = LoadU16(abStart, 0);
    // The first word is the length of the whole header and the signature sits at bytes 4 to 7. The
    // minimum length also covers the fixed fields that Word and Long fetch.
    if (std::memcmp(abStart.data() + 4, kHelpSignature, 4) != 0 || cbHeader < kHelpMinHeader) {
        err = HelpError::Invalid;
        return nullptr;
    }
    std::vector<uint8_t> abHeader;
    try {
        abHeader.resize(cbHeader);
    } catch (const std::bad_alloc &) {
        err = HelpError::NoMemory;
        return nullptr;
    }
    // The block is read again from offset 0, so that offsets in abHeader_ equal offsets in the
    // file.
    if (!pfile->ReadExact(0, abHeader)) {
        err = HelpError::CantRead;
        return nullptr;
    }
    err = HelpError::None;
    return std::unique_ptr<HelpFile>(new (std::nothrow) HelpFile(std::move(pfile), std::move(abHeader)));
}

std::unique_ptr<HelpFile> HelpFile::Open(const std::string &szPath, HelpError &err)
{
    int iError = 0;
    std::unique_ptr<DiskFile> pfile = DiskFile::Open(szPath, iError);
    if (!pfile) {
        err = HelpError::CantOpen;
        return nullptr;
    }
    return FromFile(std::move(pfile), err);
}

uint16_t HelpFile::Word(size_t off) const { return LoadU16(abHeader_, off); }
uint32_t HelpFile::Long(size_t off) const { return LoadU32(abHeader_, off); }
uint16_t HelpFile::Flags() const { return Word(8); }
int16_t HelpFile::ContextCount() const { return static_cast<int16_t>(Word(12)); }
uint16_t HelpFile::TopicCount() const { return Word(22); }

// The caller checks iTopic against TopicCount; here it is just reduced to a slot, so topics 1 and
// 8193 share a record. The sum is 64 bits wide and cannot wrap for a table near the 4 GB mark.
bool HelpFile::ReadTopicRecord(unsigned iTopic, HelpTopicRecord &rec)
{
    std::array<uint8_t, kHelpTopicRecord> ab{};
    const uint64_t off = uint64_t{Long(24)} + uint64_t{kHelpTopicRecord} * (iTopic % kHelpTopicSlots);
    if (!pfile_->ReadExact(off, ab))
        return false;
    rec = {LoadU16(ab, 0), LoadU16(ab, 2), LoadU32(ab, 4)};
    return true;
}

bool HelpFile::ReadStored(const HelpTopicRecord &rec, size_t cbWanted, std::vector<uint8_t> &ab, bool &fEnds)
{
    const uint64_t cbFile = pfile_->Size();
    // In a file of 1000 bytes, a body at 900 with 300 wanted yields 100 bytes and sets fEnds. An
    // offset past the end yields none, without the subtraction wrapping.
    const uint64_t cbThere = rec.offBody < cbFile ? cbFile - rec.offBody : 0;
    fEnds = cbThere < cbWanted;
    ab.resize(static_cast<size_t>(std::min<uint64_t>(cbWanted, cbThere)));
    return pfile_->ReadExact(rec.offBody, ab);
}

HelpError HelpFile::ReadTopic(unsigned iTopic, std::vector<uint8_t> &abBody)
{
    if (iTopic >= TopicCount())
        return HelpError::BadTopic;
    HelpTopicRecord rec;
    if (!ReadTopicRecord(iTopic, rec))
        return HelpError::CantRead;
    if (rec.offBody > pfile_->Size())
        return HelpError::CantPosition;
    try {
        // The buffer gets its full unpacked length before LzhDecode writes into it.
        abBody.assign(rec.cbBody, 0);
        std::vector<uint8_t> abStored;
        bool fEnds = false;
        if (rec.cbStored == 0) {
            // An uncompressed body must be there in full. A compressed one that the file cuts
            // short still goes to the decoder, along with fEnds, and the decoder's result decides.
            if (!ReadStored(rec, rec.cbBody, abStored, fEnds) || fEnds)
                return HelpError::CantRead;
            abBody = std::move(abStored);
            return HelpError::None;
        }
        if (!ReadStored(rec, rec.cbStored, abStored, fEnds))
            return HelpError::CantRead;
        return LzhDecode(abStored, fEnds, abBody) == LzhResult::Ok ? HelpError::None : HelpError::Uncompress;
    } catch (const std::bad_alloc &) {
        return HelpError::NoMemory;
    }
}

std::string HelpFile::TopicTitle(unsigned iTopic)
{
    HelpTopicRecord rec;
    if (iTopic >= TopicCount() || !ReadTopicRecord(iTopic, rec) || rec.offBody > pfile_->Size())
        return {};
    std::vector<uint8_t> abStored;
    bool fEnds = false;
    std::array<uint8_t, kHelpTitleWindow> abWindow{};
    size_t cb = 0;
    if (rec.cbStored == 0) {
        if (!ReadStored(rec, std::min<size_t>(rec.cbBody, kHelpTitleWindow), abStored, fEnds))
            return {};
        cb = abStored.size();
        std::copy(abStored.begin(), abStored.end(), abWindow.begin());
    } else {
        // Even for a short title the compressed bytes are read whole; just the output is limited
        // to the window.
        if (!ReadStored(rec, rec.cbStored, abStored, fEnds))
            return {};
        const size_t cbOut = std::min<size_t>(rec.cbBody, kHelpTitleWindow);
        // The result is not looked at: cb alone decides below how much of the window counts.
        LzhDecode(abStored, fEnds, std::span(abWindow).first(cbOut), true, &cb);
    }
    // The body's own size bounds the header, as when the topic is shown; the title
    // ends at its zero, the header's end or the window's.
    if (cb < 3 || abWindow[0] >= rec.cbBody)
        return {};
    // A length byte of 0 or 1 would put the end before byte 2; the std::max below then makes the
    // range empty, and so the title. A length of 255 is cut to cb, at most 254.
    const auto itEnd = abWindow.begin() + std::min<size_t>(abWindow[0], cb);
    return std::string(abWindow.begin() + 2,
                       std::find(abWindow.begin() + 2, std::max(itEnd, abWindow.begin() + 2), uint8_t{0}));
}

HelpFile::Lookup HelpFile::FindContext(std::string_view szContext, uint16_t &iTopic)
{
    if (szContext.empty()) {
        iTopic = 0;
        return Lookup::Found;
    }
    const auto lKey = static_cast<int32_t>(HelpContextKey(szContext));
    uint64_t offBase = Long(14);
    // The count is signed, so a negative one skips the loop and gives NotFound.
    int32_t n = ContextCount();
    while (n > 0) {
        std::array<uint8_t, kHelpContextRecord> ab{};
        // The search covers n records from offBase. With n = 7 it probes record 3, then goes on
        // with records 0 to 2, or moves offBase past the probe and keeps 7 - 3 - 1 = 3. The
        // records must therefore be in ascending key order.
        const uint64_t off = offBase + uint64_t{kHelpContextRecord} * static_cast<uint32_t>(n / 2);
        if (!pfile_->ReadExact(off, ab))
            return Lookup::ReadError;
        const auto lRecord = static_cast<int32_t>(LoadU32(ab, 1));
        // Subtracting as unsigned avoids signed overflow on odd record values; for two keys with
        // the top bit clear the sign is that of the true difference.
        const int64_t lDiff = static_cast<int32_t>(static_cast<uint32_t>(lKey) - static_cast<uint32_t>(lRecord));
        if (lDiff == 0) {
            iTopic = LoadU16(ab, 9);
            return Lookup::Found;
        }
        if (lDiff < 0) {
            n /= 2;
        } else {
            offBase = off + kHelpContextRecord;
            n = n - n / 2 - 1;
        }
    }
    return Lookup::NotFound;
}
