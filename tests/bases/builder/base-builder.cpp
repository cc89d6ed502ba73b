// Builds bases byte by byte in their on-disk layouts.
#include "tests/bases/builder/base-builder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <stdlib.h>

namespace {

constexpr uint32_t kFrameId = 0xAFAE4453;
// Stored low byte first, this gives the bytes 'J', 'A', 'M' and 0.
constexpr uint32_t kJamSig = 0x004D414A;
// The time sits in the high word and the date in the low one; the year counts from 1980, so 46
// stands for 2026.
constexpr uint32_t kDosDate =
    (uint32_t((14 << 11) | (30 << 5)) << 16) | ((46 << 9) | (3 << 5) | 15);  // 15 Mar 2026 14:30
constexpr uint32_t kUnixDate = 1773585000;                                   // March 2026

void Append(std::vector<uint8_t> &ab, std::string_view sv) { ab.insert(ab.end(), sv.begin(), sv.end()); }

// Copies at most cbField - 1 bytes and writes no terminator: the zeros already in the buffer end
// the text. The field must therefore be sized and zeroed beforehand, and cbField must be at least
// 1.
void PutText(std::vector<uint8_t> &ab, size_t off, std::string_view sv, size_t cbField)
{
    std::copy_n(sv.begin(), std::min(sv.size(), cbField - 1), ab.begin() + ptrdiff_t(off));
}

// The field takes cbMax + 1 bytes, because the length byte comes first: a 35-character name at
// offset 42 ends just before offset 78. Longer text is cut, and cbMax must fit in the length byte.
void PutPascal(std::vector<uint8_t> &ab, size_t off, std::string_view sv, size_t cbMax)
{
    const size_t cb = std::min(sv.size(), cbMax);
    ab[off] = uint8_t(cb);
    std::copy_n(sv.begin(), cb, ab.begin() + ptrdiff_t(off + 1));
}

// The kludge lines as the control information holds them: each begins with 0x01, and
// a zero byte ends them.
std::string ControlInfo(const TestMessage &msg)
{
    // Without kludges there is no closing zero either, so the control length stored in the frame
    // is 0.
    if (msg.kludges.empty())
        return {};
    std::string s;
    for (const auto &kludge : msg.kludges)
        s += "\x01" + kludge;
    // Appending a char keeps the zero in the string's size; a "\0" literal would add nothing. One
    // six-character kludge gives 1 + 6 + 1 = 8 bytes.
    return s + '\0';
}

// Setting bit 0x20 folds the case of ASCII letters, so "All" and "ALL" agree: 97, then 97 * 31 +
// 108 = 3115, then 3115 * 31 + 108 = 96673. Overflow wraps, the top bit is cleared at the end, and
// an empty name gives 0.
uint32_t NameHash(std::string_view sv)
{
    uint32_t ul = 0;
    for (const char ch : sv)
        ul = ul * 31 + uint8_t(ch | 0x20);
    return ul & 0x7FFFFFFF;
}

}  // namespace

// The bounds-checked at() makes a write past the buffer throw, so callers must resize before they
// fill in fields.
void PutU8(std::vector<uint8_t> &ab, size_t off, uint8_t b) { ab.at(off) = b; }
// Low byte first on any host: 0x1234 is stored as 34 12.
void PutU16(std::vector<uint8_t> &ab, size_t off, uint16_t us)
{
    ab.at(off) = uint8_t(us);
    ab.at(off + 1) = uint8_t(us >> 8);
}
void PutU32(std::vector<uint8_t> &ab, size_t off, uint32_t ul)
{
    PutU16(ab, off, uint16_t(ul));
    PutU16(ab, off + 2, uint16_t(ul >> 16));
}
uint32_t GetU32(const std::vector<uint8_t> &ab, size_t off)
{
    return uint32_t(ab.at(off)) | uint32_t(ab.at(off + 1)) << 8 | uint32_t(ab.at(off + 2)) << 16 |
           uint32_t(ab.at(off + 3)) << 24;
}

// With this style BuildSquish stores 0 for the message ids in frames and index, and ends the index
// with an extra record when there are deleted messages.
WriterStyle FirstLibraryStyle()
{
    WriterStyle style;
    style.fSquishEmptyIndexTail = true;
    style.fSquishNoUmsgid = true;
    return style;
}

// Squish text gets no closing zero byte, and the received date in JAM headers stays 0.
WriterStyle SecondLibraryStyle()
{
    WriterStyle style;
    style.fSquishTextZero = false;
    style.fJamDateReceived = false;
    return style;
}

// Frames are appended first with zero links. The chains, the base header and the index follow,
// since they need offsets that are known only once all frames are placed. built.offsets runs
// parallel to msgs, deleted messages included.
BuiltBase BuildSquish(std::string_view stem, const std::vector<TestMessage> &msgs, const WriterStyle &style)
{
    BuiltBase built;
    // The base header's 256 bytes are reserved now and filled last, so the first frame starts at
    // offset 256.
    std::vector<uint8_t> sqd(256), sqi;
    std::vector<size_t> active, deleted;
    for (size_t i = 0; i < msgs.size(); ++i) {
        const TestMessage &msg = msgs[i];
        const size_t off = sqd.size();
        built.offsets.push_back(off);
        (msg.fDeleted ? deleted : active).push_back(i);
        const std::string ctrl = ControlInfo(msg);
        // Counts the message header, control information and text, but not the 28-byte frame
        // header: the text "Hi" without kludges and with the closing zero gives 238 + 0 + 2 + 1 =
        // 241.
        const uint32_t cbMsg = uint32_t(238 + ctrl.size() + msg.text.size() + (style.fSquishTextZero ? 1 : 0));
        sqd.resize(off + 28 + 238);
        PutU32(sqd, off, kFrameId);
        // Frame length and message length are equal, so a frame has no slack after its message.
        PutU32(sqd, off + 12, cbMsg);
        PutU32(sqd, off + 16, cbMsg);
        PutU32(sqd, off + 20, uint32_t(ctrl.size()));
        // Frame type 1 marks a free frame, 0 a stored message.
        PutU16(sqd, off + 24, msg.fDeleted ? 1 : 0);
        const size_t h = off + 28;
        PutU32(sqd, h, style.fSquishNoUmsgid ? 0x0100 : 0x00020000 | 0x0100);  // umsgID, Local
        PutText(sqd, h + 4, msg.from, 36);
        PutText(sqd, h + 40, msg.to, 36);
        PutText(sqd, h + 76, msg.subject, 72);
        PutU16(sqd, h + 148, 2), PutU16(sqd, h + 150, 5020), PutU16(sqd, h + 152, 1);
        PutU32(sqd, h + 164, kDosDate);
        PutU32(sqd, h + 168, kDosDate);
        // The id is the place in msgs, counted from 1 with deleted messages included; the index
        // record repeats it.
        PutU32(sqd, h + 214, style.fSquishNoUmsgid ? 0 : uint32_t(i + 1));
        PutText(sqd, h + 218, "15 Mar 26  14:30:00", 20);
        Append(sqd, ctrl);
        Append(sqd, msg.text);
        if (style.fSquishTextZero)
            sqd.push_back(0);
    }
    // Both chains, each linked forwards and backwards in file order.
    const auto link = [&](const std::vector<size_t> &chain, size_t offFirstField) {
        // For frames at 256, 600 and 900 with the middle one deleted, the active chain links 256
        // forwards to 900 and 900 back to 256. Zero can end a chain because offset 0 belongs to
        // the base header.
        for (size_t k = 0; k < chain.size(); ++k) {
            const size_t off = built.offsets[chain[k]];
            PutU32(sqd, off + 4, k + 1 < chain.size() ? uint32_t(built.offsets[chain[k + 1]]) : 0);
            PutU32(sqd, off + 8, k > 0 ? uint32_t(built.offsets[chain[k - 1]]) : 0);
        }
        // First and last frame are neighbouring fields: 104 and 108 for the active chain, 112 and
        // 116 for the free one. An empty chain has 0 in both.
        PutU32(sqd, offFirstField, chain.empty() ? 0 : uint32_t(built.offsets[chain.front()]));
        PutU32(sqd, offFirstField + 4, chain.empty() ? 0 : uint32_t(built.offsets[chain.back()]));
    };
    link(active, 104);
    link(deleted, 112);
    PutU16(sqd, 0, 256);
    PutU32(sqd, 4, uint32_t(active.size()));
    PutU32(sqd, 8, uint32_t(active.size()));
    // The next id to hand out, one above the highest id a frame can have here.
    PutU32(sqd, 20, uint32_t(msgs.size() + 1));
    PutText(sqd, 24, stem, 80);
    // End of the last frame. This must follow the appending of all frames, or the header would
    // give too short a base.
    PutU32(sqd, 120, uint32_t(sqd.size()));
    PutU16(sqd, 130, 28);
    // Deleted messages get no record, so index positions close up: with the fourth of five
    // messages deleted, the fourth record describes the fifth message and carries id 5.
    for (const size_t i : active) {
        std::vector<uint8_t> rec(12);
        PutU32(rec, 0, uint32_t(built.offsets[i]));
        PutU32(rec, 4, style.fSquishNoUmsgid ? 0 : uint32_t(i + 1));
        PutU32(rec, 8, NameHash(msgs[i].to));
        sqi.insert(sqi.end(), rec.begin(), rec.end());
    }
    // One record is added however many messages are deleted; its offset and hash stay 0.
    if (style.fSquishEmptyIndexTail && !deleted.empty()) {
        std::vector<uint8_t> rec(12);
        PutU32(rec, 4, 0xFFFFFFFF);
        sqi.insert(sqi.end(), rec.begin(), rec.end());
    }
    built.files[std::string(stem) + ".SQD"] = std::move(sqd);
    built.files[std::string(stem) + ".SQI"] = std::move(sqi);
    return built;
}

// Headers, texts and index records are appended together, message by message. A header's position
// must be taken before jhr grows, and its text offset before the text is added to jdt.
BuiltBase BuildJam(std::string_view stem, const std::vector<TestMessage> &msgs, const WriterStyle &style)
{
    BuiltBase built;
    std::vector<uint8_t> jhr(1024), jdt, jdx;
    uint32_t cActive = 0;
    for (size_t i = 0; i < msgs.size(); ++i) {
        const TestMessage &msg = msgs[i];
        std::vector<uint8_t> subfields;
        const auto add = [&](uint16_t id, std::string_view data) {
            // An eight-byte subfield header holds the id and the data length; the data follows
            // without a terminator. "2:5020/1" therefore takes 8 + 8 = 16 bytes.
            std::vector<uint8_t> hdr(8);
            PutU16(hdr, 0, id);
            PutU32(hdr, 4, uint32_t(data.size()));
            subfields.insert(subfields.end(), hdr.begin(), hdr.end());
            Append(subfields, data);
        };
        add(0, "2:5020/1");
        add(2, msg.from);
        add(3, msg.to);
        add(6, msg.subject);
        for (const auto &kludge : msg.kludges) {
            // These two kludges have subfield types of their own and lose their prefix; others are
            // stored whole under type 2000.
            if (kludge.starts_with("MSGID: "))
                add(4, kludge.substr(7));
            else if (kludge.starts_with("PID: "))
                add(7, kludge.substr(5));
            else
                add(2000, kludge);
        }
        const size_t off = jhr.size();
        built.offsets.push_back(off);
        jhr.resize(off + 76);
        PutU32(jhr, off, kJamSig);
        PutU16(jhr, off + 4, 1);
        // The subfields follow the 76-byte fixed header directly, so the next message header
        // starts at off + 76 + this length.
        PutU32(jhr, off + 8, uint32_t(subfields.size()));
        // Messages are a minute apart, received 30 seconds after writing and processed one second
        // later: the third has offsets of 120, 150 and 151 seconds.
        PutU32(jhr, off + 36, kUnixDate + uint32_t(i) * 60);
        PutU32(jhr, off + 40, style.fJamDateReceived ? kUnixDate + uint32_t(i) * 60 + 30 : 0);
        PutU32(jhr, off + 44, kUnixDate + uint32_t(i) * 60 + 31);
        PutU32(jhr, off + 48, uint32_t(i + 1));
        PutU32(jhr, off + 52, (1u << 24) | (msg.fDeleted ? 0x80000000u : 0));  // typeEcho
        PutU32(jhr, off + 60, uint32_t(jdt.size()));
        PutU32(jhr, off + 64, uint32_t(msg.text.size()));
        PutU32(jhr, off + 68, 0xFFFFFFFF);
        jhr.insert(jhr.end(), subfields.begin(), subfields.end());
        Append(jdt, msg.text);
        std::vector<uint8_t> rec(8);
        PutU32(rec, 0, NameHash(msg.to));
        // A deleted message keeps its index slot with an offset of all ones, so record i still
        // belongs to message i, unlike in the Squish index.
        PutU32(rec, 4, msg.fDeleted ? 0xFFFFFFFF : uint32_t(off));
        jdx.insert(jdx.end(), rec.begin(), rec.end());
        cActive += msg.fDeleted ? 0 : 1;
    }
    PutU32(jhr, 0, kJamSig);
    PutU32(jhr, 4, kUnixDate - 86400);
    PutU32(jhr, 8, uint32_t(msgs.size()));
    PutU32(jhr, 12, cActive);
    PutU32(jhr, 16, 0xFFFFFFFF);
    PutU32(jhr, 20, 1);
    built.files[std::string(stem) + ".JHR"] = std::move(jhr);
    built.files[std::string(stem) + ".JDT"] = std::move(jdt);
    built.files[std::string(stem) + ".JDX"] = std::move(jdx);
    return built;
}

// Records in the header, index and recipient files run parallel to msgs, deleted messages
// included. Boards must lie in 1 to 200, the range the counters in the 406-byte information file
// cover, and message numbers must fit in 16 bits below the 0xFFFF deleted mark.
BuiltBase BuildHudson(const std::vector<TestMessage> &msgs)
{
    BuiltBase built;
    std::vector<uint8_t> info(406), hdrs, txt, idx, toidx;
    uint16_t cActive = 0;
    for (size_t i = 0; i < msgs.size(); ++i) {
        const TestMessage &msg = msgs[i];
        std::string body;
        // There is no separate control area: kludges become the first lines of the text, each
        // closed by a carriage return.
        for (const auto &kludge : msg.kludges)
            body += "\x01" + kludge + "\r";
        body += msg.text;
        const size_t recFirst = txt.size() / 256;
        size_t cRecs = 0;
        // Text is cut into 256-byte records of a length byte and up to 255 characters: 600
        // characters take three records of 255, 255 and 90. The test on cRecs gives an empty body
        // one record too.
        for (size_t pos = 0; pos < body.size() || cRecs == 0; pos += 255, ++cRecs) {
            std::vector<uint8_t> rec(256);
            PutPascal(rec, 0, std::string_view(body).substr(std::min(pos, body.size())), 255);
            txt.insert(txt.end(), rec.begin(), rec.end());
        }
        const size_t off = hdrs.size();
        built.offsets.push_back(off);
        hdrs.resize(off + 187);
        const uint16_t msgNum = uint16_t(i + 1);
        PutU16(hdrs, off, msgNum);
        PutU16(hdrs, off + 8, uint16_t(recFirst));
        PutU16(hdrs, off + 10, uint16_t(cRecs));
        PutU16(hdrs, off + 24, msg.fDeleted ? 0x0001 : 0x0000);
        PutU8(hdrs, off + 26, msg.board);
        PutPascal(hdrs, off + 27, "14:30", 5);
        PutPascal(hdrs, off + 33, "03-15-26", 8);
        PutPascal(hdrs, off + 42, msg.to, 35);
        PutPascal(hdrs, off + 78, msg.from, 35);
        PutPascal(hdrs, off + 114, msg.subject, 72);
        std::vector<uint8_t> idxRec(3), toRec(36);
        // The deleted message's slot stays, with its number replaced and its board kept.
        PutU16(idxRec, 0, msg.fDeleted ? 0xFFFF : msgNum);
        PutU8(idxRec, 2, msg.board);
        PutPascal(toRec, 0, msg.fDeleted ? "* Deleted *" : msg.to, 35);
        idx.insert(idx.end(), idxRec.begin(), idxRec.end());
        toidx.insert(toidx.end(), toRec.begin(), toRec.end());
        if (!msg.fDeleted) {
            ++cActive;
            // Two-byte counters for active messages start at offset 6: board 1 is counted there
            // and board 3 at 10.
            const size_t offCount = 6 + 2 * (msg.board - 1u);
            PutU16(info, offCount, uint16_t(info[offCount] | info[offCount + 1] << 8) + 1);
        }
    }
    PutU16(info, 0, msgs.empty() ? 0 : 1);
    PutU16(info, 2, uint16_t(msgs.size()));
    PutU16(info, 4, cActive);
    built.files["MSGINFO.BBS"] = std::move(info);
    built.files["MSGHDR.BBS"] = std::move(hdrs);
    built.files["MSGTXT.BBS"] = std::move(txt);
    built.files["MSGIDX.BBS"] = std::move(idx);
    built.files["MSGTOIDX.BBS"] = std::move(toidx);
    return built;
}

// Works on the last message, whose subfields end the file, so cutting there harms no other header.
// The stated length then reaches far past the end, while every eight zero bytes read as an empty
// subfield of type 0. The base needs at least one message.
void SetJamSubfieldLengthOverZeros(BuiltBase &built, std::string_view stem, size_t cbZeros)
{
    auto &jhr = built.files.at(std::string(stem) + ".JHR");
    const size_t off = built.offsets.back();
    jhr.resize(off + 76);
    PutU32(jhr, off + 8, 0xFFFFFFF0);
    jhr.resize(jhr.size() + cbZeros, 0);
}

// Shortens the stated area without moving any bytes, so the last subfield ends four bytes beyond
// it. BuildJam writes at least 40 bytes of subfields, so the subtraction does not wrap.
void CrossJamSubfieldArea(BuiltBase &built, std::string_view stem, size_t i)
{
    auto &jhr = built.files.at(std::string(stem) + ".JHR");
    const size_t off = built.offsets.at(i);
    PutU32(jhr, off + 8, GetU32(jhr, off + 8) - 4);
}

// Changes the message length but not the frame length at offset 12, so the two can disagree. The
// control length becomes 0, which makes all bytes after the message header count as text.
void SetSquishMessageLength(BuiltBase &built, std::string_view stem, size_t i, uint32_t cbMsg)
{
    auto &sqd = built.files.at(std::string(stem) + ".SQD");
    const size_t off = built.offsets.at(i);
    PutU32(sqd, off + 16, cbMsg);
    PutU32(sqd, off + 20, 0);
}

MemoryBaseDir::Files SquishCaseTwins(const std::vector<TestMessage> &msgs)
{
    MemoryBaseDir::Files files;
    // Lowers the name piece by piece, which relies on a four-letter stem and a three-letter
    // extension: "ECHO.SQD" becomes "echo.sqd".
    for (auto &[name, ab] : BuildSquish("ECHO", msgs).files)
        files["echo" + name.substr(4, 1) + char(std::tolower(name[5])) + char(std::tolower(name[6])) +
              char(std::tolower(name[7]))] = ab;
    auto more = msgs;
    // The upper-case base holds one message more, so a reader's choice between the twins shows in
    // what it reads.
    more.push_back(TestMessage{});
    for (auto &[name, ab] : BuildSquish("ECHO", more).files)
        files[name] = ab;
    return files;
}

// The content depends on the index alone, so repeated calls give equal messages and a longer list
// begins with the shorter one's names and ids.
std::vector<TestMessage> SampleMessages(size_t count)
{
    constexpr const char *kNames[] = {"Sysop", "Ivan Petrov", "Anna Schmidt", "John Smith", "Point Two"};
    constexpr const char *kSubjects[] = {"Welcome", "Re: Squish links", "Nodelist update", "Re: Welcome",
                                         "Test, please ignore"};
    std::vector<TestMessage> msgs;
    for (size_t i = 0; i < count; ++i) {
        TestMessage msg;
        msg.from = kNames[i % 5];
        // The shift by two within five names keeps a message from being addressed to its own
        // sender.
        msg.to = i % 3 == 0 ? "All" : kNames[(i + 2) % 5];
        msg.subject = kSubjects[i % 5];
        char szId[64];
        // For i = 8 this gives "MSGID: 2:5020/101.2 5a000088"; the growing last number keeps the
        // ids distinct.
        std::snprintf(szId, sizeof szId, "MSGID: 2:5020/%zu.%zu %08zx", 100 + i % 7, i % 3, 0x5A000000 + i * 17);
        msg.kludges = {szId, "PID: ORX-samples 1.0", "TZUTC: 0300"};
        msg.text = "Line one of message " + std::to_string(i + 1) +
                   ".\rSecond line, with a longer sentence "
                   "that goes on for a while.\r\r--- sample\r * Origin: Sample station (2:5020/100)\r";
        msg.board = uint8_t(1 + i % 3);
        msgs.push_back(std::move(msg));
    }
    // Lists of four or more messages contain one deleted message, lists of six or more also one
    // with non-ASCII text.
    if (count > 3)
        msgs[3].fDeleted = true;
    if (count > 5) {
        // "Привет, мир!" and "Проверка связи" in code page 866.
        TestMessage &msg = msgs[5];
        msg.subject = "\x8F\xE0\xAE\xA2\xA5\xE0\xAA\xA0 \xE1\xA2\xEF\xA7\xA8";
        msg.kludges.push_back("CHRS: CP866 2");
        msg.text = "\x8F\xE0\xA8\xA2\xA5\xE2, \xAC\xA8\xE0!\r--- sample\r";
    }
    return msgs;
}

TempFolder::TempFolder(const char *pszPrefix)
{
    std::string sz = std::string("/tmp/") + pszPrefix + "-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer. If
    // it fails, path_ stays empty.
    if (::mkdtemp(sz.data()))
        path_ = sz;
}

TempFolder::~TempFolder()
{
    // An empty path means no folder was created, so there is nothing to remove.
    if (!path_.empty())
        std::filesystem::remove_all(path_);
}

// The folder must already exist. Files of the same name are replaced, and the first failure stops
// the loop, leaving the files written before it in place.
bool WriteBaseFiles(const std::string &dir, const MemoryBaseDir::Files &files)
{
    for (const auto &[name, ab] : files) {
        std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(ab.data()), std::streamsize(ab.size()));
        // A failed open shows here too, because the stream stays in its failed state through the
        // write.
        if (!out)
            return false;
    }
    return true;
}
