// The test-base builder: small Squish, JAM and Hudson bases with chosen contents, as
// files in memory; tests give them chosen defects by changing bytes at the offsets it
// reports, and the sample bases are written from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bases/readers/base-file.h"

struct TestMessage {
    std::string from = "Sysop";
    std::string to = "All";
    std::string subject = "Hello";
    std::vector<std::string> kludges;  // "MSGID: 2:5020/1 12345678", without the 0x01
    std::string text = "Hello, world.\r";
    bool fDeleted = false;
    uint8_t board = 1;  // Hudson's board number
};

struct BuiltBase {
    MemoryBaseDir::Files files;
    // Per message, in order: the Squish frame, the JAM or Hudson header offset.
    std::vector<uint64_t> offsets;
};

// How a writer leaves what the format lets writers differ on. The defaults are the
// builder's own sound bases; the two message-base libraries each leave some of it
// otherwise, and their bases must still check clean of damage.
struct WriterStyle {
    bool fSquishTextZero = true;         // the text ends in a zero byte
    bool fSquishEmptyIndexTail = false;  // a killed message leaves an empty last index record
    bool fSquishNoUmsgid = false;        // messages carry umsgid 0 with the umsgID attribute clear
    bool fJamDateReceived = true;        // DateReceived is set (0 on mail not yet received)
};
WriterStyle FirstLibraryStyle();
WriterStyle SecondLibraryStyle();

// Files named stem + ".SQD"/".SQI", stem + ".JHR"/".JDT"/".JDX", or the five Hudson
// files. Deleted messages go on the Squish free chain, carry JAM's and Hudson's
// deleted attribute and have no index entry (JAM and Hudson mark the entry instead).
BuiltBase BuildSquish(std::string_view stem, const std::vector<TestMessage> &msgs, const WriterStyle &style = {});
BuiltBase BuildJam(std::string_view stem, const std::vector<TestMessage> &msgs, const WriterStyle &style = {});
BuiltBase BuildHudson(const std::vector<TestMessage> &msgs);

// A few dozen messages with kludges, one deleted, one in Cyrillic (code page 866).
std::vector<TestMessage> SampleMessages(size_t count);

// Damaged cases, each on a built base:
// the last JAM header's subfield length becomes 0xFFFFFFF0 and cbZeros zero bytes
// follow its fixed part to the end of the .JHR;
void SetJamSubfieldLengthOverZeros(BuiltBase &built, std::string_view stem, size_t cbZeros);
// JAM header i's subfield length is cut by 4 bytes, so its last subfield header crosses
// the end of the subfield area;
void CrossJamSubfieldArea(BuiltBase &built, std::string_view stem, size_t i);
// Squish frame i's message length (237 or 238 leave no room for a text);
void SetSquishMessageLength(BuiltBase &built, std::string_view stem, size_t i, uint32_t cbMsg);
// two Squish bases in one folder whose names differ only in case, "echo" with the
// messages given and "ECHO" with one message more.
MemoryBaseDir::Files SquishCaseTwins(const std::vector<TestMessage> &msgs);

void PutU8(std::vector<uint8_t> &ab, size_t off, uint8_t b);
void PutU16(std::vector<uint8_t> &ab, size_t off, uint16_t us);
void PutU32(std::vector<uint8_t> &ab, size_t off, uint32_t ul);
uint32_t GetU32(const std::vector<uint8_t> &ab, size_t off);

// A new folder below /tmp, removed with everything in it when the object goes.
class TempFolder {
public:
    explicit TempFolder(const char *pszPrefix = "orx-bases");
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    const std::string &Path() const { return path_; }

private:
    std::string path_;
};

// Writes the files into a folder (which must exist).
bool WriteBaseFiles(const std::string &dir, const MemoryBaseDir::Files &files);
