// The field tables against the decoders and the checks: each numeric or text field of a
// table, set alone in a record of zeros, must come out of the record's decoder in the
// member named for its label, and every check that marks a control must be in the row
// of that control.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bases/readers/formatters.h"
#include "bases/readers/hudson-fields.h"
#include "bases/readers/jam-fields.h"
#include "bases/readers/squish-fields.h"

namespace {

using Bytes = std::vector<uint8_t>;
// A decoded record's member as a number or a text, for the field with this label.
using Getter = std::function<std::string(const Bytes &)>;

// A value that fills the field's width and differs from the others of the record.
void Poke(Bytes &rec, const FieldDesc &f, size_t iField)
{
    // Byte i gets 0x11 * (iField + 1) + i, cut to 8 bits: a 4-byte field in row 0 becomes 11 12 13
    // 14, one in row 1 becomes 22 23 24 25. Neighbouring bytes differ, so a decoder that swaps the
    // byte order or reads one byte off gives another number.
    for (size_t i = 0; i < f.cb; ++i)
        rec[f.off + i] = uint8_t(0x11 * (iField + 1) + i);
    if (f.kind == FieldKind::Text)
        rec[f.off + f.cb - 1] = 0;  // a text ends at its zero
    // A Pascal text has its length in byte 0 and its characters after it, so the pattern above is
    // overwritten as a whole.
    if (f.kind == FieldKind::Pascal) {
        // The greatest length the field can hold, so that a decoder that drops the last character
        // is caught: a 36-byte field gets 35. The length must fit in one byte, so cb may be at
        // most 256.
        rec[f.off] = uint8_t(f.cb - 1);
        // Starts at 1 to keep the length. The first letter moves with the row: in row 2 it is 'A'
        // + 3, a D.
        for (size_t i = 1; i < f.cb; ++i)
            rec[f.off + i] = uint8_t('A' + (iField + i) % 26);
    }
}

// The text that the getter of this field must return for the same record. It reads the bytes by
// the row's offset, width and kind, while the getter goes through the decoder, so the two agree
// only if both place the field alike.
std::string Expected(const FieldDesc &f, const Bytes &rec)
{
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a kind is added.
    switch (f.kind) {
    case FieldKind::Unsigned:
    case FieldKind::Signed:
        // Plain decimal, as N() writes it. FormatField would follow the row's format instead,
        // which may be hexadecimal or a name.
        return std::to_string(FieldNumber(f, rec));
    case FieldKind::Text:
    case FieldKind::Pascal:
    case FieldKind::Address:
    case FieldKind::IdList:
        // For these kinds the shown form is also what the getters build: the string itself, an
        // address from FormatAddress, or the reply ids with a space after each.
        return FormatField(f, rec);
    // The caller skips computed rows before it asks, so the empty text below is not compared.
    case FieldKind::Computed:
        break;
    }
    return {};
}

// Compares in both directions. Each row with a stored value is poked alone into a zero record and
// read back through the getter of the same label; then the getters are held against the labels
// met, so a decoded member without a row fails too. Getters are keyed by label, so within one
// record a label can stand for one member only.
void ExpectDecoderAgrees(const char *pszRecord, FieldTable table, size_t cbRecord,
                         const std::map<std::string, Getter> &getters)
{
    // The labels of getters that some row has reached, for the last loop.
    std::set<std::string> used;
    for (size_t i = 0; i < table.size(); ++i) {
        const FieldDesc &f = table[i];
        // A computed row has no expected value, and a row without a format is left out as well. A
        // getter whose label stands only in such rows therefore fails in the last loop.
        if (f.kind == FieldKind::Computed || f.format == FieldFormat::None)
            continue;
        // The lookup takes the label's exact text. A label reworded only in the table is normally
        // reported twice: here as a row without a member and at the end as a member without a row.
        const auto it = getters.find(f.pszLabel);
        if (it == getters.end()) {
            // Attribute names share the word of the attribute value.
            EXPECT_TRUE(f.format == FieldFormat::SquishAttr || f.format == FieldFormat::JamAttr ||
                        f.format == FieldFormat::HudsonAttr)
                << pszRecord << ": no decoded member for \"" << f.pszLabel << "\"";
            // EXPECT_TRUE lets the test run on after a failure, so the row must be left here: the
            // iterator is at the end and has no getter to call.
            continue;
        }
        used.insert(it->first);
        // A fresh record for each row, or the bytes of the row before would still be set. Poke
        // does not check its range, so off + cb must stay within cbRecord.
        Bytes rec(cbRecord);
        // The index counts skipped rows too, so a field's pattern follows from its place in the
        // table.
        Poke(rec, f, i);
        EXPECT_EQ(it->second(rec), Expected(f, rec)) << pszRecord << ": " << f.pszLabel;
        // Set alone, the field leaves every other member 0 or empty.
        for (const auto &[label, get] : getters) {
            if (label == it->first)
                continue;
            const std::string other = get(rec);
            // Zero bytes read as "0" for a number, as nothing for a text or an address and as nine
            // times "0 " for the reply list. Anything else means that the decoder takes bytes of
            // the poked field into another member as well.
            EXPECT_TRUE(other == "0" || other.empty() || other == "0 0 0 0 0 0 0 0 0 ")
                << pszRecord << ": setting \"" << f.pszLabel << "\" changed \"" << label << "\" to " << other;
        }
    }
    for (const auto &[label, get] : getters)
        EXPECT_TRUE(used.contains(label)) << pszRecord << ": \"" << label << "\" is in no row of the table";
}

// Widens to 64 unsigned bits, so it suits unsigned members only: a signed -60 would come out as
// 18446744073709551556. "UTC offset" therefore calls std::to_string itself.
std::string N(uint64_t ul) { return std::to_string(ul); }
// One text compares zone, net, node and point at once. An address of zeros becomes an empty text,
// which the check of the other members accepts.
std::string Addr(const SquishAddress &a) { return FormatAddress(a.zone, a.net, a.node, a.point); }

TEST(FieldTables, SquishDecodersAgree)
{
    // Turns a function of the decoded header into a Getter over raw bytes. The decoder's result is
    // dereferenced without a test, so the decoder must accept a nearly empty record of exactly the
    // size passed below.
    const auto base = [](auto get) {
        return Getter([get](const Bytes &b) { return get(*DecodeSquishBaseHeader(b)); });
    };
    // The list becomes a map, so its order is free, but a repeated label would silently lose its
    // second getter.
    ExpectDecoderAgrees("base header", kSquishBaseHeaderFields, kSquishBaseHeaderSize,
                        {{"header length", base([](auto h) { return N(h.cbHeader); })},
                         {"reserved", base([](auto h) { return N(h.usReserved); })},
                         {"number of messages", base([](auto h) { return N(h.numMsg); })},
                         {"highest message", base([](auto h) { return N(h.highMsg); })},
                         {"messages to skip", base([](auto h) { return N(h.skipMsg); })},
                         {"high-water mark", base([](auto h) { return N(h.highWater); })},
                         {"next unique id", base([](auto h) { return N(h.uidNext); })},
                         {"base name", base([](auto h) { return h.baseName; })},
                         {"first frame", base([](auto h) { return N(h.beginFrame); })},
                         {"last frame", base([](auto h) { return N(h.lastFrame); })},
                         {"first free frame", base([](auto h) { return N(h.freeFrame); })},
                         {"last free frame", base([](auto h) { return N(h.lastFreeFrame); })},
                         {"end of frames", base([](auto h) { return N(h.endFrame); })},
                         {"maximum messages", base([](auto h) { return N(h.maxMsg); })},
                         {"days to keep", base([](auto h) { return N(h.keepDays); })},
                         {"frame header size", base([](auto h) { return N(h.cbFrameHeader); })}});
    // The frame id is zero in the runs of the other rows, so the decoder has to return a header
    // even without a valid id.
    const auto frame = [](auto get) {
        return Getter([get](const Bytes &b) { return get(*DecodeSquishFrameHeader(b)); });
    };
    ExpectDecoderAgrees("frame header", kSquishFrameHeaderFields, kSquishFrameHeaderSize,
                        {{"frame id", frame([](auto h) { return N(h.id); })},
                         {"next frame", frame([](auto h) { return N(h.next); })},
                         {"previous frame", frame([](auto h) { return N(h.prev); })},
                         {"frame length", frame([](auto h) { return N(h.cbFrame); })},
                         {"message length", frame([](auto h) { return N(h.cbMsg); })},
                         {"control length", frame([](auto h) { return N(h.cbCtrl); })},
                         {"frame type", frame([](auto h) { return N(h.type); })},
                         {"reserved", frame([](auto h) { return N(h.usReserved); })}});
    const auto msg = [](auto get) { return Getter([get](const Bytes &b) { return get(*DecodeSquishMsgHeader(b)); }); };
    // Origin and destination are one row each, so Poke fills all parts of an address together. The
    // Hudson header has a row for each part instead.
    ExpectDecoderAgrees("message header", kSquishMsgHeaderFields, kSquishMsgHeaderSize,
                        {{"attributes", msg([](auto h) { return N(h.attr); })},
                         {"from", msg([](auto h) { return h.from; })},
                         {"to", msg([](auto h) { return h.to; })},
                         {"subject", msg([](auto h) { return h.subject; })},
                         {"origin", msg([](auto h) { return Addr(h.orig); })},
                         {"destination", msg([](auto h) { return Addr(h.dest); })},
                         {"date written", msg([](auto h) { return N(h.dateWritten); })},
                         {"date arrived", msg([](auto h) { return N(h.dateArrived); })},
                         {"UTC offset", msg([](auto h) { return std::to_string(h.utcOffset); })},
                         {"reply to", msg([](auto h) { return N(h.replyTo); })},
                         {"replies", msg([](auto h) {
                              // One text for the whole array with a space after each id, the last
                              // one too, because the table's side writes the list in that form.
                              std::string s;
                              for (const uint32_t ul : h.replies)
                                  s += N(ul) + " ";
                              return s;
                          })},
                         {"unique id", msg([](auto h) { return N(h.umsgid); })},
                         {"FTS-0001 date", msg([](auto h) { return h.ftscDate; })}});
    const auto idx = [](auto get) {
        return Getter([get](const Bytes &b) { return get(*DecodeSquishIndexRecord(b)); });
    };
    ExpectDecoderAgrees("index record", kSquishIndexFields, kSquishIndexRecordSize,
                        {{"frame", idx([](auto r) { return N(r.frame); })},
                         {"unique id", idx([](auto r) { return N(r.umsgid); })},
                         {"name hash", idx([](auto r) { return N(r.hash); })}});
}

TEST(FieldTables, JamDecodersAgree)
{
    // The signature is zero in the runs of the other rows, so the decoder must hand back a header
    // whose signature is wrong.
    const auto base = [](auto get) { return Getter([get](const Bytes &b) { return get(*DecodeJamBaseHeader(b)); }); };
    ExpectDecoderAgrees("base header", kJamBaseHeaderFields, kJamBaseHeaderSize,
                        {{"signature", base([](auto h) { return N(h.signature); })},
                         {"created", base([](auto h) { return N(h.dateCreated); })},
                         {"modification counter", base([](auto h) { return N(h.modCounter); })},
                         {"active messages", base([](auto h) { return N(h.activeMsgs); })},
                         {"password CRC", base([](auto h) { return N(h.passwordCrc); })},
                         {"base message number", base([](auto h) { return N(h.baseMsgNum); })}});
    const auto msg = [](auto get) { return Getter([get](const Bytes &b) { return get(*DecodeJamMsgHeader(b)); }); };
    // "attributes" and "second attributes" are compared as numbers. A row that shows the names of
    // the bits needs no getter if its format is JamAttr.
    ExpectDecoderAgrees("message header", kJamMsgHeaderFields, kJamMsgHeaderSize,
                        {{"signature", msg([](auto h) { return N(h.signature); })},
                         {"revision", msg([](auto h) { return N(h.revision); })},
                         {"reserved", msg([](auto h) { return N(h.reservedWord); })},
                         {"subfield length", msg([](auto h) { return N(h.subfieldLen); })},
                         {"times read", msg([](auto h) { return N(h.timesRead); })},
                         {"MSGID CRC", msg([](auto h) { return N(h.msgIdCrc); })},
                         {"REPLY CRC", msg([](auto h) { return N(h.replyCrc); })},
                         {"reply to", msg([](auto h) { return N(h.replyTo); })},
                         {"first reply", msg([](auto h) { return N(h.reply1st); })},
                         {"next reply", msg([](auto h) { return N(h.replyNext); })},
                         {"date written", msg([](auto h) { return N(h.dateWritten); })},
                         {"date received", msg([](auto h) { return N(h.dateReceived); })},
                         {"date processed", msg([](auto h) { return N(h.dateProcessed); })},
                         {"message number", msg([](auto h) { return N(h.msgNum); })},
                         {"attributes", msg([](auto h) { return N(h.attribute); })},
                         {"second attributes", msg([](auto h) { return N(h.attribute2); })},
                         {"text offset", msg([](auto h) { return N(h.txtOffset); })},
                         {"text length", msg([](auto h) { return N(h.txtLen); })},
                         {"password CRC", msg([](auto h) { return N(h.passwordCrc); })},
                         {"cost", msg([](auto h) { return N(h.cost); })}});
    const auto sub = [](auto get) {
        return Getter([get](const Bytes &b) { return get(*DecodeJamSubfieldHeader(b)); });
    };
    // The two ids are poked in separate runs, so a decoder that swaps them fails twice in each
    // run: the set one reads 0 and the other does not.
    ExpectDecoderAgrees("subfield header", kJamSubfieldHeaderFields, kJamSubfieldHeaderSize,
                        {{"low id", sub([](auto h) { return N(h.loId); })},
                         {"high id", sub([](auto h) { return N(h.hiId); })},
                         {"data length", sub([](auto h) { return N(h.datLen); })}});
    const auto idx = [](auto get) { return Getter([get](const Bytes &b) { return get(*DecodeJamIndexRecord(b)); }); };
    ExpectDecoderAgrees("index record", kJamIndexFields, kJamIndexRecordSize,
                        {{"recipient CRC", idx([](auto r) { return N(r.userCrc); })},
                         {"header offset", idx([](auto r) { return N(r.hdrOffset); })}});
}

TEST(FieldTables, HudsonDecodersAgree)
{
    const auto info = [](auto get) { return Getter([get](const Bytes &b) { return get(*DecodeHudsonInfo(b)); }); };
    // The getters cover the three numbers at the head of the record, not the counts per board
    // behind them.
    ExpectDecoderAgrees("base information", kHudsonInfoFields, kHudsonInfoSize,
                        {{"total messages", info([](auto h) { return N(h.totalMsgs); })},
                         {"lowest message", info([](auto h) { return N(h.lowMsg); })},
                         {"highest message", info([](auto h) { return N(h.highMsg); })}});
    const auto hdr = [](auto get) { return Getter([get](const Bytes &b) { return get(*DecodeHudsonHeader(b)); }); };
    // Time, date, names and subject are texts with a length byte. Poke gives each its greatest
    // length, so a decoder that cuts one short differs.
    ExpectDecoderAgrees("message header", kHudsonHeaderFields, kHudsonHeaderSize,
                        {{"message number", hdr([](auto h) { return N(h.msgNum); })},
                         {"previous reply", hdr([](auto h) { return N(h.prevReply); })},
                         {"next reply", hdr([](auto h) { return N(h.nextReply); })},
                         {"times read", hdr([](auto h) { return N(h.timesRead); })},
                         {"first text record", hdr([](auto h) { return N(h.startRec); })},
                         {"text records", hdr([](auto h) { return N(h.numRecs); })},
                         {"destination net", hdr([](auto h) { return N(h.destNet); })},
                         {"destination node", hdr([](auto h) { return N(h.destNode); })},
                         {"origin net", hdr([](auto h) { return N(h.origNet); })},
                         {"origin node", hdr([](auto h) { return N(h.origNode); })},
                         {"destination zone", hdr([](auto h) { return N(h.destZone); })},
                         {"origin zone", hdr([](auto h) { return N(h.origZone); })},
                         {"cost", hdr([](auto h) { return N(h.cost); })},
                         {"attributes", hdr([](auto h) { return N(h.attribute); })},
                         {"board", hdr([](auto h) { return N(h.board); })},
                         {"time", hdr([](auto h) { return h.time; })},
                         {"date", hdr([](auto h) { return h.date; })},
                         {"to", hdr([](auto h) { return h.to; })},
                         {"from", hdr([](auto h) { return h.from; })},
                         {"subject", hdr([](auto h) { return h.subject; })}});
    const auto idx = [](auto get) { return Getter([get](const Bytes &b) { return get(*DecodeHudsonIdx(b)); }); };
    ExpectDecoderAgrees("MsgIdx record", kHudsonIdxFields, kHudsonIdxSize,
                        {{"message number", idx([](auto r) { return N(r.msgNum); })},
                         {"board", idx([](auto r) { return N(r.board); })}});
    const auto to = [](auto get) { return Getter([get](const Bytes &b) { return get(*DecodeHudsonToIdx(b)); }); };
    // There is a single getter, so no other member is compared and this run checks the name alone.
    ExpectDecoderAgrees("MsgToIdx record", kHudsonToIdxFields, kHudsonToIdxSize,
                        {{"recipient", to([](auto r) { return r.name; })}});
}

// A check marks a control exactly when the table's row of that control names it: an
// inspector that marks by field and `orx --check` that names the control agree.
TEST(FieldTables, ChecksMarkTheControlsWhoseRowsNameThem)
{
    // The tables whose controls the checks may mark. A check that marks a control of a table not
    // listed here stops the test at the ASSERT below.
    const FieldTable tables[] = {kSquishBaseHeaderFields, kSquishFrameHeaderFields, kSquishMsgHeaderFields,
                                 kJamBaseHeaderFields,    kJamMsgHeaderFields,      kHudsonInfoFields,
                                 kHudsonHeaderFields};
    // The first row with an id wins, since emplace leaves an existing entry alone. The pointers
    // are taken through the loop's copy of each table, so FieldTable has to stay a view that does
    // not own its rows.
    std::map<uint16_t, const FieldDesc *> rows;
    for (const FieldTable table : tables)
        for (const FieldDesc &f : table)
            if (f.idControl != 0)
                rows.emplace(f.idControl, &f);
    for (const CheckInfo &info : AllChecks()) {
        for (const uint16_t id : info.aidControl) {
            // Zero stands for an unused place in the list of controls.
            if (id == 0)
                continue;
            // This has to end the test: rows[id] with a missing id would insert a null pointer,
            // and the next statement would follow it.
            ASSERT_TRUE(rows.contains(id)) << info.pszField << " marks " << id << ", which no row shows";
            EXPECT_TRUE(rows[id]->checks.Has(info.check))
                << info.pszField << " marks " << id << " but its row does not name it";
        }
    }
    // Now from the rows to the checks: a row may not name a check that leaves its control
    // unmarked.
    for (const auto &[id, pf] : rows)
        for (const Check c : pf->checks.Span())
            EXPECT_TRUE(Marks(c, id)) << pf->pszLabel << " names " << FieldName(c) << ", which does not mark " << id;
    // Each of the two Hudson text marks names both its controls.
    EXPECT_TRUE(Marks(Check::HudsonTextStart, 1415) && Marks(Check::HudsonTextStart, 1416));
    // The loops above compare two tables with each other and would still pass if both had lost a
    // control; these fixed ids would not.
    EXPECT_TRUE(Marks(Check::HudsonTextRecords, 1417) && Marks(Check::HudsonTextRecords, 1418));
}

// One control, picked by its table and id, with the bytes to set and the text it must then show.
struct FormatCase {
    FieldTable table;
    uint16_t idControl;
    // Pairs of offset and value in a record of zeros. A case may set none, as the date of 0
    // seconds does.
    std::vector<std::pair<size_t, uint8_t>> bytes;
    const char *pszText;
};

// Numbers have their low byte first: 00 01 at offset 0 is 0x0100, shown as 256, and C4 FF is
// 0xFFC4, which as a signed 16-bit number is 65476 - 65536 = -60. In the address, 9C 13 is 0x139C
// = 5020, and the point stays 0 and is not shown.
TEST(FieldTables, FormatFieldShowsWhatTheControlShows)
{
    // Control 1227 appears twice: type 1 has a name, while 9 has none and falls back to its
    // number. At 1428 the length byte says 3, but the text also ends at a zero, so "B" comes out
    // and the 'x' behind it does not.
    const FormatCase kCases[] = {
        {kSquishBaseHeaderFields, 1201, {{0, 0x00}, {1, 0x01}}, "256"},
        {kSquishBaseHeaderFields, 1202, {{2, 0x0A}}, "000a"},
        {kSquishBaseHeaderFields, 1212, {{120, 0x34}, {121, 0x12}}, "00001234"},
        {kSquishFrameHeaderFields, 1227, {{24, 1}}, "FREE"},
        {kSquishFrameHeaderFields, 1227, {{24, 9}}, "9"},
        {kSquishMsgHeaderFields, 1240, {{172, 0xC4}, {173, 0xFF}}, "-60"},
        {kSquishMsgHeaderFields, 1232, {{0, 0x01}, {1, 0x01}}, "Local Pvt "},
        {kSquishMsgHeaderFields, 1236, {{148, 2}, {150, 0x9C}, {151, 0x13}, {152, 1}}, "2:5020/1"},
        {kJamMsgHeaderFields, 1321, {}, "01/Jan/70 00:00"},
        {kHudsonHeaderFields, 1428, {{78, 3}, {79, 'B'}, {80, 0}, {81, 'x'}}, "B"},
        {kHudsonHeaderFields, 1414, {{6, 1}}, "0001"},
    };
    for (const auto &c : kCases) {
        const FieldDesc *pf = FieldOfControl(c.table, c.idControl);
        // A missing row ends the test here, before the pointer is followed.
        ASSERT_TRUE(pf) << c.idControl;
        // Larger than the highest offset set above, 173, and the same for each table, so a case
        // needs no record size.
        Bytes rec(1024);
        for (const auto &[off, b] : c.bytes)
            rec[off] = b;
        EXPECT_EQ(FormatField(*pf, rec), c.pszText) << c.idControl;
    }
}

}  // namespace
