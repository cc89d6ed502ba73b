// The checks: their names as `orx --check` prints them, their severities, the controls
// they mark, and the reporter that hands findings on.
#include "bases/readers/findings.h"

#include <algorithm>

#include "bases/readers/base-file.h"

namespace {

// Keeps one table with the printed name, severity, marked controls and rule of each check, and
// passes findings on to a sink. InfoOf indexes that table by the enum's value, and the severity it
// finds decides which of a reporter's two counters goes up. AddMarks gives verdicts on a record
// their file, message and offset, and CheckUnchanged compares a file's length before and now; both
// go through Add, so their findings are counted like those added directly.
constexpr Severity D = Severity::Damage;
constexpr Severity N = Severity::Note;

// A row's place is its key, so a new check needs its row at the same place here as in the enum.
// Empty braces leave both control ids 0, a single id such as {1201} leaves the second 0, and
// {1328, 1329} marks two controls.
constexpr CheckInfo kChecks[] = {
    {Check::FileMissing, "file.missing", D, {}, "a file of the base is missing"},
    {Check::FileSize, "file.size", D, {}, "a file is shorter than its header or not whole records"},
    {Check::FileChanged, "file.changed", D, {}, "a file's length changed while it was read"},

    {Check::SqdHeaderLength, "sqd.base.length", D, {1201}, "base header length not 256"},
    {Check::SqdReserved, "sqd.base.reserved", N, {1202}, "reserved word not 0"},
    {Check::SqdHighestMsg, "sqd.base.high-msg", N, {1204}, "highest message number not the message count"},
    {Check::SqdMessageCount, "sqd.base.num-msg", D, {}, "message count not what the message chain holds"},
    {Check::SqdFirstFrame, "sqd.base.begin-frame", N, {1208}, "first message frame outside the frame area"},
    {Check::SqdLastFrame, "sqd.base.last-frame", N, {1209}, "last message frame outside the frame area"},
    {Check::SqdFirstFree, "sqd.base.free-frame", N, {1210}, "first free frame outside the frame area"},
    {Check::SqdLastFree, "sqd.base.last-free", N, {1211}, "last free frame outside the frame area"},
    {Check::SqdFrameEnd, "sqd.base.end-frame", D, {1212}, "end of the frame area not the file's length"},
    {Check::SqdFrameHeaderSize, "sqd.base.frame-size", D, {1215}, "frame header size not 28"},

    {Check::SqdFrameId, "sqd.frame.id", D, {1221}, "frame id not 0xafae4453"},
    {Check::SqdFrameNext, "sqd.frame.next", D, {1222}, "next link outside the frame area or 0 too early"},
    {Check::SqdFramePrev, "sqd.frame.prev", D, {1223}, "previous link outside the frame area or 0 too early"},
    {Check::SqdFrameLength, "sqd.frame.length", D, {1224}, "frame length smaller than what it holds"},
    {Check::SqdMsgLength, "sqd.frame.msg-length", D, {1225}, "message length does not fit frame and header"},
    {Check::SqdCtrlLength, "sqd.frame.ctrl-length", D, {1226}, "control information longer than the message"},
    {Check::SqdFrameType, "sqd.frame.type", D, {1227}, "frame type unknown or of the other chain"},
    {Check::SqdFrameReserved, "sqd.frame.reserved", N, {1228}, "frame's reserved word not 0"},
    {Check::SqdTextZero,
     "sqd.frame.text-zero",
     N,
     {1229},
     "text's terminating zero not the message's last byte (compared in full width)"},
    {Check::SqdUmsgid, "sqd.msg.umsgid", N, {1243}, "unique id above the base's next id, or set without umsgID"},

    {Check::SqdChainLoop, "sqd.chain", D, {}, "a chain comes back to a frame it passed"},
    {Check::SqdChainBreak, "sqd.chain.break", D, {}, "a chain link leads outside the frame area or the file"},
    {Check::SqdLastFrameEnd, "sqd.chain.last-frame", D, {}, "last message frame not where the chain ends"},
    {Check::SqdLastFreeEnd, "sqd.chain.last-free", D, {}, "last free frame not where the free chain ends"},
    {Check::SqdFramePrevBack, "sqd.chain.prev", D, {}, "previous link not the frame the chain came from"},
    {Check::SqdFramePastEnd, "sqd.frame.past-end", D, {}, "frame runs past the end of the frame area"},
    {Check::SqdMsgHeaderPastEnd, "sqd.msg.past-end", D, {}, "message header lies past the end of the file"},
    {Check::SqdFrameUnchained, "sqd.frame.unchained", N, {}, "a frame that no chain reaches"},

    {Check::SqiFrame, "sqi.frame", D, {}, "index entry names no frame of the message chain"},
    {Check::SqiMissing, "sqi.missing", D, {}, "a message with no index entry"},
    {Check::SqiOrder, "sqi.order", D, {}, "index entries out of chain order or repeated"},
    {Check::SqiUmsgid, "sqi.umsgid", D, {}, "index unique id not the message header's"},
    {Check::SqiCount, "sqi.count", D, {}, "index entries not the message count"},

    {Check::JhrSignature, "jhr.base.signature", D, {1301}, "base signature not \"JAM\\0\""},
    {Check::JhrCreated, "jhr.base.created", N, {1302}, "creation date 0"},
    {Check::JhrPasswordCrc, "jhr.base.password", N, {1305}, "password CRC not 0xffffffff"},
    {Check::JhrBaseMsgNum, "jhr.base.base-msg", N, {1306}, "base message number below 1"},
    {Check::JhrActive, "jhr.base.active", D, {}, "active count not what the headers hold"},

    {Check::JhrMsgSignature, "jhr.msg.signature", D, {1311}, "header signature not \"JAM\\0\""},
    {Check::JhrMsgRevision, "jhr.msg.revision", N, {1312}, "revision not 1"},
    {Check::JhrMsgSubfieldLength, "jhr.msg.subfield-length", N, {1314}, "subfield length 0"},
    {Check::JhrMsgDateWritten, "jhr.msg.date-written", N, {1321}, "date written 0"},
    {Check::JhrMsgDateReceived, "jhr.msg.date-received", N, {1322}, "date received 0"},
    {Check::JhrMsgDateProcessed, "jhr.msg.date-processed", N, {1323}, "date processed 0"},
    {Check::JhrMsgNumber, "jhr.msg.number", N, {1324}, "message number below 1"},
    {Check::JhrMsgAttribute2, "jhr.msg.attribute2", N, {1327}, "second attribute word not 0"},
    {Check::JhrMsgPasswordCrc, "jhr.msg.password", N, {1330}, "header password CRC not 0xffffffff"},

    {Check::JhrMsgSubfield, "jhr.msg.subfield", D, {}, "a subfield runs past its area or the file"},
    {Check::JhrMsgTextLength, "jhr.msg.text-length", D, {1328, 1329}, "text runs past the end of the .JDT"},
    {Check::JhrMsgPastEnd, "jhr.msg.past-end", D, {}, "a header runs past the file or has no signature"},
    {Check::JhrSkipped, "jhr.skipped", D, {}, "bytes skipped to the next header signature"},

    {Check::JdxOffset, "jdx.offset", D, {}, "index entry points where no header starts"},
    {Check::JdxMissing, "jdx.missing", D, {}, "an active message with no index entry"},
    {Check::JdxOrder, "jdx.order", D, {}, "index entry points to another message's header"},

    {Check::HudsonTotal, "msginfo.total", D, {1403}, "total not the sum of the board counts"},
    {Check::HudsonPrevReply, "msghdr.prev-reply", N, {1412}, "previous reply outside the base's numbers"},
    {Check::HudsonNextReply, "msghdr.next-reply", N, {1413}, "next reply outside the base's numbers"},
    {Check::HudsonTimesRead, "msghdr.times-read", N, {1414}, "times read not 0"},
    {Check::HudsonTextStart, "msghdr.start-rec", D, {1415, 1416}, "first text record past MsgTxt.bbs"},
    {Check::HudsonTextRecords, "msghdr.num-recs", D, {1417, 1418}, "no text records, or they end past MsgTxt.bbs"},
    {Check::HudsonBoard, "msghdr.board", D, {1424}, "board not 1 to 200"},

    {Check::HudsonTotalHeaders, "msginfo.total-headers", D, {}, "total not the active headers' count"},
    {Check::HudsonBoardCount, "msginfo.board", D, {}, "a board's count not its active headers' count"},

    {Check::HudsonIdxNumber, "msgidx.number", D, {}, "MsgIdx number not the header's"},
    {Check::HudsonIdxBoard, "msgidx.board", D, {}, "MsgIdx board not the header's"},
    {Check::HudsonToIdxName, "msgtoidx.name", D, {}, "MsgToIdx name neither the recipient nor \"* Received *\""},
    {Check::HudsonIdxCount, "msgidx.count", D, {}, "index records not the header count"},
};

// The table is in the enum's order, so a check's entry is found by its value.
constexpr bool InEnumOrder()
{
    // Each row must carry its own index as its check: if rows 3 and 4 were swapped, row 3 would
    // hold the value 4 and the result would be false.
    for (size_t i = 0; i < std::size(kChecks); ++i)
        if (size_t(kChecks[i].check) != i)
            return false;
    return true;
}
// Without this a misplaced row would still compile, and two checks would be reported under each
// other's name and severity.
static_assert(InEnumOrder());
// The order test passes on a table that is cut short at its end, so the length is compared too.
// HudsonIdxCount stands here as the last check; one added after it has to take its place in this
// line as well as get a row.
static_assert(std::size(kChecks) == size_t(Check::HudsonIdxCount) + 1);

}  // namespace

// There is no range test, so the value must be one of the enum's named checks.
const CheckInfo &InfoOf(Check check) { return kChecks[size_t(check)]; }

std::span<const CheckInfo> AllChecks() { return kChecks; }

bool Marks(Check check, uint16_t idControl)
{
    const auto &ids = InfoOf(check).aidControl;
    // Unused control slots hold 0, so without the first test id 0 would match every check that
    // marks fewer than two controls.
    return idControl != 0 && std::find(ids.begin(), ids.end(), idControl) != ids.end();
}

std::string Hex32(uint64_t ul)
{
    // Written by hand: a base with a finding on every message formats millions of these.
    constexpr char kDigits[] = "0123456789abcdef";
    // Sixteen digits are the most a 64-bit value needs. There is no place for a terminating zero
    // because the string is built from a pointer and a length.
    char sz[2 + 16];
    size_t cch = 8;
    // Eight digits are the least, and one is added while anything is left above them, so
    // 0x123456789 gets nine. The limit is tested first because at 16 the shift would be by 64
    // bits, which is undefined.
    while (cch < 16 && (ul >> (4 * cch)) != 0)
        ++cch;
    sz[0] = '0';
    sz[1] = 'x';
    // Digits are written from the highest down: for 0x1c in eight digits, the last two passes
    // shift by 4 and by 0 and write 1 and c.
    for (size_t i = 0; i < cch; ++i)
        sz[2 + i] = kDigits[(ul >> (4 * (cch - 1 - i))) & 15];
    return std::string(sz, 2 + cch);
}

void FindingReporter::Add(Check check, const BaseFile &file, std::optional<uint32_t> msg, uint64_t off,
                          std::string what, std::vector<QuotedValue> values)
{
    // The conditional yields the counter itself, not a copy, so exactly one of the two goes up.
    // This comes before the sink is called, so a sink that reads the counts finds the current
    // finding included.
    ++(SeverityOf(check) == Severity::Damage ? cDamage_ : cNotes_);
    // The sink is held by reference, so the FindingSink given to the constructor must outlive the
    // reporter. An empty one throws std::bad_function_call here.
    sink_(Finding{check, file.Path(), msg, off, std::move(what), std::move(values)});
}

void FindingReporter::AddMarks(std::vector<Mark> &&marks, const BaseFile &file, std::optional<uint32_t> msg,
                               uint64_t off)
{
    // The texts and values are moved out, so the caller's vector keeps its length but its marks
    // are spent. They share one message and offset, since a Mark carries neither.
    for (Mark &mark : marks)
        Add(mark.check, file, msg, off, std::move(mark.what), std::move(mark.values));
}

// Belongs after the last read of the file, since a change that comes later goes unnoticed. Only
// lengths are compared, so a rewrite of the same length gives no finding. The finding concerns the
// file as a whole and therefore has no message and offset 0.
void FindingReporter::CheckUnchanged(const BaseFile &file)
{
    const uint64_t cbNow = file.SizeNow();
    if (cbNow != file.Size())
        Add(Check::FileChanged, file, {}, 0,
            "length went from " + std::to_string(file.Size()) + " to " + std::to_string(cbNow) +
                " while it was read: check it again");
}
