// The names of the checks, as `orx --check` prints them and the inspectors look them up.
#include "bases/readers/findings.h"

#include <array>
#include <cstdlib>

namespace {

// Maps each check to its printed name and inspector control through a table indexed by the enum's
// value. For example, FileChanged has the value 2 and its row is kChecks[2], "file.changed". The
// rows must therefore follow the enum and not the control numbers, which is why 1204 stands before
// 1203. Two compile-time assertions guard the order and the length, so InfoOf can index without
// searching. A 0 in the last column means that no single control belongs to the check.
constexpr CheckInfo kChecks[] = {
    {Check::FileMissing, "file.missing", 0},
    {Check::FileSize, "file.size", 0},
    {Check::FileChanged, "file.changed", 0},

    {Check::SqdHeaderLength, "sqd.base.length", 1201},
    {Check::SqdReserved, "sqd.base.reserved", 1202},
    {Check::SqdHighestMsg, "sqd.base.high-msg", 1204},
    {Check::SqdMessageCount, "sqd.base.num-msg", 1203},
    {Check::SqdFirstFrame, "sqd.base.begin-frame", 1208},
    {Check::SqdLastFrame, "sqd.base.last-frame", 1209},
    {Check::SqdFirstFree, "sqd.base.free-frame", 1210},
    {Check::SqdLastFree, "sqd.base.last-free", 1211},
    {Check::SqdFrameEnd, "sqd.base.end-frame", 1212},
    {Check::SqdFrameHeaderSize, "sqd.base.frame-size", 1215},

    {Check::SqdFrameId, "sqd.frame.id", 1221},
    {Check::SqdFrameNext, "sqd.frame.next", 1222},
    {Check::SqdFramePrev, "sqd.frame.prev", 1223},
    {Check::SqdFrameLength, "sqd.frame.length", 1224},
    {Check::SqdMsgLength, "sqd.frame.msg-length", 1225},
    {Check::SqdCtrlLength, "sqd.frame.ctrl-length", 1226},
    {Check::SqdFrameType, "sqd.frame.type", 1227},
    {Check::SqdFrameReserved, "sqd.frame.reserved", 1228},
    {Check::SqdTextZero, "sqd.frame.text-zero", 1229},
    {Check::SqdUmsgid, "sqd.msg.umsgid", 1243},
    {Check::SqdChainLoop, "sqd.chain", 0},

    {Check::SqiFrame, "sqi.frame", 0},
    {Check::SqiMissing, "sqi.missing", 0},
    {Check::SqiOrder, "sqi.order", 0},
    {Check::SqiUmsgid, "sqi.umsgid", 0},
    {Check::SqiCount, "sqi.count", 0},

    {Check::JhrSignature, "jhr.base.signature", 1301},
    {Check::JhrCreated, "jhr.base.created", 1302},
    {Check::JhrPasswordCrc, "jhr.base.password", 1305},
    {Check::JhrBaseMsgNum, "jhr.base.base-msg", 1306},
    {Check::JhrActive, "jhr.base.active", 1304},

    {Check::JhrMsgSignature, "jhr.msg.signature", 1311},
    {Check::JhrMsgRevision, "jhr.msg.revision", 1312},
    {Check::JhrMsgSubfieldLength, "jhr.msg.subfield-length", 1314},
    {Check::JhrMsgSubfield, "jhr.msg.subfield", 1340},
    {Check::JhrMsgDateWritten, "jhr.msg.date-written", 1321},
    {Check::JhrMsgDateReceived, "jhr.msg.date-received", 1322},
    {Check::JhrMsgDateProcessed, "jhr.msg.date-processed", 1323},
    {Check::JhrMsgNumber, "jhr.msg.number", 1324},
    {Check::JhrMsgAttribute2, "jhr.msg.attribute2", 1327},
    {Check::JhrMsgTextLength, "jhr.msg.text-length", 1329},
    {Check::JhrMsgPasswordCrc, "jhr.msg.password", 1330},
    {Check::JhrMsgPastEnd, "jhr.msg.past-end", 0},

    {Check::JdxOffset, "jdx.offset", 0},
    {Check::JdxMissing, "jdx.missing", 0},
    {Check::JdxOrder, "jdx.order", 0},

    {Check::HudsonTotal, "msginfo.total", 1403},
    {Check::HudsonBoardCount, "msginfo.board", 1404},
    {Check::HudsonPrevReply, "msghdr.prev-reply", 1412},
    {Check::HudsonNextReply, "msghdr.next-reply", 1413},
    {Check::HudsonTimesRead, "msghdr.times-read", 1414},
    {Check::HudsonTextStart, "msghdr.start-rec", 1416},
    {Check::HudsonTextRecords, "msghdr.num-recs", 1418},
    {Check::HudsonBoard, "msghdr.board", 1424},

    {Check::HudsonIdxNumber, "msgidx.number", 0},
    {Check::HudsonIdxBoard, "msgidx.board", 0},
    {Check::HudsonToIdxName, "msgtoidx.name", 0},
    {Check::HudsonIdxCount, "msgidx.count", 0},
};

// The table is in the enum's order, so a check's entry is found by its value.
constexpr bool InEnumOrder()
{
    // Each row's own check value is compared with its index, so a swapped, repeated or skipped row
    // breaks the build instead of giving a check another one's name.
    for (size_t i = 0; i < std::size(kChecks); ++i)
        if (size_t(kChecks[i].check) != i)
            return false;
    return true;
}
static_assert(InEnumOrder());
// The order test can't see rows missing at the end, so the length is tied to the last enumerator.
// A check appended after HudsonIdxCount needs its own row, and its name must replace
// HudsonIdxCount here.
static_assert(std::size(kChecks) == size_t(Check::HudsonIdxCount) + 1);

}  // namespace

// There is no range test: check must be one of the enumerators, not a number cast to the type. The
// reference is to a constant table and stays valid for the whole run.
const CheckInfo &InfoOf(Check check) { return kChecks[size_t(check)]; }
